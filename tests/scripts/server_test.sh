#!/usr/bin/env bash
# scripts/server with a pid file left behind by a crash or a reboot: status
# and stop say what they found and go on, and nothing else is signalled.
# Runs in a folder of its own; it starts no server.
set -euo pipefail
server=$1
folder=$(mktemp -d)
other=""
trap 'rm -rf "$folder"; [ -z "$other" ] || kill "$other" 2>/dev/null || true' EXIT
failures=0

check() { # WHAT EXPECTED-STATUS EXPECTED-TEXT COMMAND...
  local what=$1 want_status=$2 want_text=$3 out status=0
  shift 3
  out=$("$@" 2>&1) || status=$?
  if [ "$status" != "$want_status" ] || [[ $out != *"$want_text"* ]]; then
    echo "FAIL: $what: status $status (wanted $want_status), output: $out"
    failures=$((failures + 1))
  else
    echo "ok: $what: $out"
  fi
}

# A process that has ended: its id is free.
sleep 0 &
gone=$!
wait "$gone"
echo "$gone" >"$folder/firebird.pid"
check "status, the process gone" 1 "names process $gone, which no longer runs" \
  "$server" status "$folder"
check "stop, the process gone" 0 "names process $gone, which no longer runs: removed it" \
  "$server" stop "$folder"
[ ! -e "$folder/firebird.pid" ] || { echo "FAIL: the stale pid file stayed"; failures=$((failures + 1)); }

# A process that runs but is no server of this folder: told, and left running.
sleep 30 &
other=$!
echo "$other" >"$folder/firebird.pid"
check "status, another process" 1 "names process $other, which is not this folder's server" \
  "$server" status "$folder"
check "stop, another process" 0 "which is not this folder's server: removed it" \
  "$server" stop "$folder"
if kill -0 "$other" 2>/dev/null; then
  echo "ok: the other process still runs"
else
  echo "FAIL: stop signalled a process that is not its server"
  failures=$((failures + 1))
fi

# No pid file at all: the plain answers.
check "status, no pid file" 1 "not running" "$server" status "$folder"
check "stop, no pid file" 0 "" "$server" stop "$folder"

[ "$failures" = 0 ]
