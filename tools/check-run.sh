#!/usr/bin/env bash
# Checks of the run script and its stand-in game server against a port that
# another program holds: the server says which port and why and ends with
# exit code 1 (not an abort), and tools/run.sh stops with a message naming
# the port, before it builds anything, instead of reporting the stand-ins up.
# Usage: tools/check-run.sh [build-dir] (the suite runs it on its build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
server="$build/tools/gameserver"
[ -x "$server" ] || { echo "check-run: no $server; build first" >&2; exit 1; }

in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {  # the lowest port from $1 on that is free with the next one
  local p=$1
  while in_use "$p" || in_use $((p + 1)); do p=$((p + 2)); done
  echo "$p"
}
# Below the kernel's range of ephemeral ports (32768 up), where the suite's
# servers and clients take theirs: one of those could take the chosen port
# between the check and the bind.
port=$(free_port $((29000 + RANDOM % 1500)))
web_port=$(free_port $((31000 + RANDOM % 1500)))
out=$(mktemp -d)
holder=""
cleanup() {
  # The holder's own exit status is not the check's (a server stopped before
  # it set up its signal handling ends with the signal's).
  if [ -n "$holder" ]; then
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
  fi
  rm -rf "$out"
}
trap cleanup EXIT

# Another program on the port: here a first game server.
"$server" "$port" >"$out/holder.log" 2>&1 &
holder=$!
for _ in $(seq 100); do in_use "$port" && break; sleep 0.1; done
in_use "$port" || { echo "check-run: the holder did not come up on $port" >&2; exit 1; }

fail=0
status=0
"$server" "$port" >"$out/second.log" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! grep -q "port $port: Address already in use" "$out/second.log"; then
  echo "check-run: a second game server on port $port ended with $status, saying:" >&2
  cat "$out/second.log" >&2
  fail=1
fi

status=0
VELKARN_BUILD_DIR="$build" VELKARN_GAME_PORT="$port" VELKARN_WEB_PORT="$web_port" \
  bash tools/run.sh --headless --frames 1 >"$out/run.log" 2>&1 || status=$?
if [ "$status" -eq 0 ] || ! grep -q "port $port .* is taken" "$out/run.log" || grep -q "servers up" "$out/run.log"; then
  echo "check-run: tools/run.sh on the taken port $port ended with $status, saying:" >&2
  cat "$out/run.log" >&2
  fail=1
fi
# It stopped before building: a build in the tree the suite runs from would
# change what the other tests read (the generated art is drawn again from an
# empty folder) while they read it.
if grep -q "ninja\|Re-running CMake\|Linking\|Building" "$out/run.log"; then
  echo "check-run: tools/run.sh on the taken port $port built before it stopped:" >&2
  cat "$out/run.log" >&2
  fail=1
fi
[ "$fail" -eq 0 ] && echo "check-run: ok (port $port)"
exit "$fail"
