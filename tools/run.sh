#!/usr/bin/env bash
# The client's main job: builds what is needed, starts the stand-in servers
# on loopback and runs the client in a window (headless when there is no
# display). Extra arguments go to the client (e.g. --size 1600x900; --help
# lists them).
# Environment: VELKARN_BUILD_DIR (default build), VELKARN_GAME_PORT (11001),
# VELKARN_WEB_PORT (18001) (the client is pointed at both through a settings
# file of the run), CLIENT_WEB_KEY (the signing key; a fresh one per run),
# VELKARN_GAME_ARGS (more arguments for the stand-in game server, e.g. "--role smoke,name,11,30").
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELKARN_BUILD_DIR:-build}
game_port=${VELKARN_GAME_PORT:-11001}
web_port=${VELKARN_WEB_PORT:-18001}
for port in "$game_port" "$web_port"; do
  if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "run: a port is a number from 1 to 65535, not \"$port\"" >&2
    exit 2
  fi
done

# The stand-in servers that exist as programs: the game server and, when it
# is there, the web back end.
servers=(gameserver)
for main in tools/web*/main.cpp; do
  [ -f "$main" ] && servers+=("$(basename "$(dirname "$main")")")
done

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
cmake --build "$build" --parallel "$jobs" --target velkarn "${servers[@]}"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT INT TERM

logs="$build/run-logs"
mkdir -p "$logs"
wait_port() {  # port, seconds
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  return 1
}

# shellcheck disable=SC2086
"$build/tools/gameserver" "$game_port" ${VELKARN_GAME_ARGS:-} >"$logs/gameserver.log" 2>&1 &
pids+=($!)
if ! wait_port "$game_port" 15; then
  echo "run: the stand-in game server did not come up (see $logs/gameserver.log)" >&2
  exit 1
fi
web_note=""
if [ -x "$build/tools/webserver" ]; then
  # The web back end and the client sign with one key; a fresh one per run
  # unless one is given.
  if [ -z "${CLIENT_WEB_KEY:-}" ]; then
    CLIENT_WEB_KEY="\"$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')\""
    export CLIENT_WEB_KEY
  fi
  "$build/tools/webserver" "$web_port" "$game_port" >"$logs/webserver.log" 2>&1 &
  pids+=($!)
  if ! wait_port "$web_port" 15; then
    echo "run: the stand-in web back end did not come up (see $logs/webserver.log)" >&2
    exit 1
  fi
  web_note=", web back end on 127.0.0.1:$web_port"
fi
echo "run: stand-in servers up (game server on 127.0.0.1:$game_port$web_note); logs in $logs"

# The client's addresses follow the ports the stand-ins listen on: its
# built-in server list and its web back end come from this run's settings.
settings="$(cd "$build" && pwd)/run-settings.json"
cat >"$settings" <<JSON
{
  "WebUrl": "http://127.0.0.1:$web_port/",
  "SvrList": {
    "1": { "sid": 1, "name": "本地服", "ip": "127.0.0.1", "port": $game_port, "state": 1, "recommend": false,
           "group": 1, "update": false, "updateurl": "" }
  }
}
JSON
export CLIENT_SETTINGS_FILE="$settings"

status=0
"$build/velkarn" "$@" || status=$?
exit "$status"
