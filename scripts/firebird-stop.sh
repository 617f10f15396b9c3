#!/usr/bin/env bash
# Stops the server that firebird-start.sh started itself, by the PID it recorded:
# SIGTERM, then SIGKILL after 30 s. A server the start script found running is not
# recorded and so never stopped here; neither is a process that has taken over a
# stale PID.
set -u
PIDFILE=/tmp/qalmotor-firebird.pid
[ -f "$PIDFILE" ] || { echo "firebird: no server started by firebird-start.sh"; exit 0; }
pid=$(cat "$PIDFILE")
if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != "firebird" ]; then
  rm -f "$PIDFILE"
  echo "firebird: the recorded server (pid $pid) is gone"
  exit 0
fi
kill -TERM "$pid"
for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
rm -f "$PIDFILE"
echo "firebird: stopped (pid $pid)"
