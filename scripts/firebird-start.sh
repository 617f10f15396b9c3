#!/usr/bin/env bash
# Makes sure a Firebird server answers on 127.0.0.1 for the tests, and prints where
# the tests put their databases.
#
# A server that already answers (a developer's, another program's, an earlier run's)
# is used as it is and left alone. A firebird process that runs but does not answer
# is reported and left alone too: ending it could cost someone their work. Only when
# no server runs does this script start its own: it sets the SYSDBA password in the
# security database (possible only while no server holds it), starts the server as
# the firebird user, records that server's PID for firebird-stop.sh, and waits.
set -euo pipefail
PASSWORD="zovuroruv"
DBDIR="${QALMOTOR_FB_DIR:-/var/tmp/qalmotor-fb}"
PIDFILE=/tmp/qalmotor-firebird.pid
SECURITY=/var/lib/firebird/3.0/system/security3.fdb

answers() {
  fbsvcmgr 127.0.0.1:service_mgr user SYSDBA password "$PASSWORD" info_server_version >/dev/null 2>&1
}

prepare_dbdir() {
  mkdir -p "$DBDIR"
  if id firebird >/dev/null 2>&1; then
    chown firebird:firebird "$DBDIR" 2>/dev/null || true
  fi
  chmod 770 "$DBDIR" 2>/dev/null || true
}

if answers; then
  prepare_dbdir
  echo "firebird: a server answers on 127.0.0.1; using it (databases in $DBDIR)"
  exit 0
fi

running=$(pgrep -x firebird || true)
if [ -n "$running" ]; then
  echo "firebird: a firebird process runs (pid $(echo $running | tr '\n' ' ')) but does not answer on 127.0.0.1" \
       "with the test password; it is left alone. Stop it yourself or point QALMOTOR_FB_HOST elsewhere." >&2
  exit 1
fi

# No server runs: a PID file left from an earlier run names nobody now.
rm -f "$PIDFILE"
mkdir -p /tmp/firebird
chown firebird:firebird /tmp/firebird
prepare_dbdir

echo "create or alter user SYSDBA password '$PASSWORD'; commit; quit;" \
  | isql-fb -q -user SYSDBA "$SECURITY" >/dev/null

setsid setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird \
  >/tmp/qalmotor-firebird.log 2>&1 < /dev/null &
pid=$!
echo "$pid" > "$PIDFILE"

for _ in $(seq 1 150); do
  if answers; then
    echo "firebird: ready (pid $pid, databases in $DBDIR)"
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    rm -f "$PIDFILE"
    echo "firebird: the server ended at start; see /tmp/qalmotor-firebird.log" >&2
    exit 1
  fi
  sleep 0.2
done
echo "firebird: the server (pid $pid) did not answer within 30 s; it is left running for a look at" \
     "/tmp/qalmotor-firebird.log, and firebird-stop.sh ends it" >&2
exit 1
