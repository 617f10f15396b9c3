#!/usr/bin/env bash
# The Debian package as a branch meets it: built, installed with apt, qalmotor-setup
# --demo run from /usr/bin by an ordinary user, the full edition started offscreen and
# stopped, the package removed, and the user's data and settings still there.
# Needs root (CI runs as root). Run twice it does the same again: it starts by
# removing an installed qalmotor and the check user's qalmotor folders.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" != 0 ]; then
  echo "package-check: needs root to install the package; skipped"
  exit 0
fi
fail() { echo "package-check: FAILED: $*" >&2; exit 1; }
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y "$@"; }

deb=$(./scripts/package.sh)
echo "package-check: built $deb"
dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Package\|Version\):/  \1:/p'
contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/qalmotor ./usr/bin/qalmotor-basic ./usr/bin/qalmotor-setup \
         ./usr/share/applications/th.co.qalmotor.Qalmotor.desktop \
         ./usr/share/applications/th.co.qalmotor.QalmotorBasic.desktop \
         ./usr/share/metainfo/th.co.qalmotor.Qalmotor.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/th.co.qalmotor.Qalmotor.svg \
         ./usr/share/man/man1/qalmotor-setup.1.gz ./usr/share/qalmotor/myinifile.ini \
         ./usr/share/doc/qalmotor/qalmotor-guide.pdf; do
  grep -q " $f\$" <<<"$contents" || fail "$f is not in the package"
done
for dep in libqt6sql6-sqlite libqt6sql6-ibase fonts-thai-tlwg firebird3.0-utils libqt6widgets6; do
  grep -q "$dep" <<<"$(dpkg-deb --field "$deb" Depends)" || fail "the package does not depend on $dep"
done

if dpkg-query -W -f='${Status}' qalmotor 2>/dev/null | grep -q "install ok installed"; then
  apt_get remove qalmotor >/dev/null
fi
apt_get install "$deb" >/dev/null 2>&1 || apt_get install "$deb"
[ -x /usr/bin/qalmotor-setup ] || fail "apt did not install /usr/bin/qalmotor-setup"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/th.co.qalmotor.*.desktop
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net /usr/share/metainfo/th.co.qalmotor.Qalmotor.metainfo.xml >/dev/null \
    || fail "the AppStream metadata does not validate"
fi
if command -v man >/dev/null; then
  man -l /usr/share/man/man1/qalmotor-setup.1.gz >/dev/null 2>&1 || fail "the manual page does not format"
fi
echo "package-check: installed $(dpkg-query -W -f='${Package} ${Version}' qalmotor)"

# A throwaway ordinary user, whose qalmotor folders start empty on every run.
user=qalmotor-check
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/sh "$user"
home=$(getent passwd "$user" | cut -d: -f6)
rm -rf "$home/.config/qalmotor" "$home/.local/share/qalmotor"
as_user() { runuser -u "$user" -- env -i HOME="$home" USER="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

out=$(cd / && as_user /usr/bin/qalmotor-setup --demo 2>&1) || fail "qalmotor-setup --demo: $out"
grep "settings file" <<<"$out" | sed "s/^/  /"
settings="$home/.config/qalmotor/myinifile.ini"
echo "$out" | grep -qF "created the settings file $settings" || fail "qalmotor-setup did not say it wrote $settings"
[ -f "$settings" ] || fail "$settings was not made"
grep -q '^Head Office=' "$settings" || fail "$settings was not made from the packaged defaults"
[ ! -e /usr/bin/myinifile.ini ] || fail "a settings file was written beside the programs"
store="$home/.local/share/qalmotor"
[ -f "$store/QALMOTOR.db" ] && [ -f "$store/QALPRB.db" ] || fail "no databases in $store"
as_user /usr/bin/qalmotor-setup --demo | grep -q "nothing was changed (settings in $settings)" \
  || fail "a second qalmotor-setup run changed something"

# The full edition runs until it is stopped; on its way up it makes the day's backup.
set +e
(cd / && as_user QT_QPA_PLATFORM=offscreen timeout -s TERM 15 /usr/bin/qalmotor) >/tmp/qalmotor-check.log 2>&1
status=$?
set -e
[ $status = 124 ] || { cat /tmp/qalmotor-check.log; fail "qalmotor ended by itself with status $status instead of running until stopped"; }
ls "$store"/backups/*/QALMOTOR.db >/dev/null 2>&1 || fail "qalmotor did not start up to its daily backup"
echo "package-check: qalmotor ran offscreen as $user until stopped"

apt_get remove qalmotor >/dev/null
[ ! -e /usr/bin/qalmotor ] || fail "/usr/bin/qalmotor is still there after the removal"
[ -f "$store/QALMOTOR.db" ] && [ -f "$settings" ] || fail "removing the package took the user's data"
echo "package-check: removed; the data in $store and $settings are still there"
