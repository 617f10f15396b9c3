#!/usr/bin/env bash
# Installs, builds, starts a Firebird server, runs every test with CTest, runs the tests
# again under the sanitizers (scripts/sanitizers.sh; QALMOTOR_SANITIZERS=0 leaves them
# out), stops the server, checks the Debian package made from the build, then runs each
# fuzz target for QALMOTOR_FUZZ_SECONDS (30 by default; 0 leaves them out).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
export QALMOTOR_FB_HOST=127.0.0.1
export QALMOTOR_FB_DIR=/var/tmp/qalmotor-fb
# A server that already answers (a developer's) is used and left running.
if fbsvcmgr 127.0.0.1:service_mgr user SYSDBA password zovuroruv info_server_version >/dev/null 2>&1; then
  echo "firebird: using the server that is running"
else
  ./scripts/firebird-start.sh
  trap './scripts/firebird-stop.sh' EXIT
fi
ctest --test-dir build --output-on-failure -j2 "$@"
# The same tests built with ThreadSanitizer and with AddressSanitizer in folders of their
# own; any report fails the run.
if [ "${QALMOTOR_SANITIZERS:-1}" != 0 ]; then
  ./scripts/sanitizers.sh
fi
# The Debian package built from the same build, installed, run and removed.
./scripts/package-check.sh
fuzz_seconds="${QALMOTOR_FUZZ_SECONDS:-30}"
if [ "$fuzz_seconds" != 0 ]; then
  ./scripts/fuzz.sh "$fuzz_seconds"
fi
