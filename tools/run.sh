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

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT INT TERM

logs="$build/run-logs"
mkdir -p "$logs"
in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
# A port another program listens on would take the client to that program.
taken_port() {  # port, what listens there for this run, the variable that moves it
  if in_use "$1"; then
    echo "run: port $1 ($2) is taken by another program; stop it or choose another port with $3" >&2
    exit 1
  fi
}
ports_free() {
  taken_port "$game_port" "the stand-in game server" VELKARN_GAME_PORT
  taken_port $((game_port + 1)) "the stand-in cross server, the game port + 1" VELKARN_GAME_PORT
  if [ -x "$build/tools/webserver" ] || [ "${#servers[@]}" -gt 1 ]; then
    taken_port "$web_port" "the stand-in web back end" VELKARN_WEB_PORT
  fi
}
# A taken port stops the run before anything is built (a build would change
# the tree under whatever else uses it), and again once it is built.
ports_free
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target velkarn "${servers[@]}"
ports_free
# Until the server started by this run (pid) listens on the port: false when it
# ended (it names the reason in its log) or the time ran out.
wait_listening() {  # pid, port, seconds
  local i
  for ((i = 0; i < $3 * 10; i++)); do
    kill -0 "$1" 2>/dev/null || return 1
    if in_use "$2"; then return 0; fi
    sleep 0.1
  done
  return 1
}
came_up() {  # pid, port, name, log
  if ! wait_listening "$1" "$2" 15; then
    echo "run: the $3 did not come up on port $2:" >&2
    tail -5 "$4" >&2
    exit 1
  fi
}

# The web back end, the game server's payment door and the client sign with
# one key; a fresh one per run unless one is given.
if [ -z "${CLIENT_WEB_KEY:-}" ]; then
  CLIENT_WEB_KEY="\"$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')\""
  export CLIENT_WEB_KEY
fi
pay_port=$((game_port + 2))
taken_port "$pay_port" "the stand-in game server's payment door, the game port + 2" VELKARN_GAME_PORT
# shellcheck disable=SC2086
"$build/tools/gameserver" "$game_port" --pay-port "$pay_port" ${VELKARN_GAME_ARGS:-} >"$logs/gameserver.log" 2>&1 &
pids+=($!)
came_up $! "$game_port" "stand-in game server" "$logs/gameserver.log"
web_note=""
if [ -x "$build/tools/webserver" ]; then
  "$build/tools/webserver" "$web_port" "$game_port" --pay-notify "$pay_port" >"$logs/webserver.log" 2>&1 &
  pids+=($!)
  came_up $! "$web_port" "stand-in web back end" "$logs/webserver.log"
  web_note=", web back end on 127.0.0.1:$web_port"
fi
echo "run: stand-in servers up (game server on 127.0.0.1:$game_port$web_note); logs in $logs"

# The client's addresses follow the ports the stand-ins listen on: its
# built-in server list and its web back end (logins and payment orders alike)
# come from this run's settings. A run against the stand-ins is an internal
# build (channel "0"): the account is typed in and the server list is the
# built-in one, since the desktop has no channel SDK to log in through.
settings="$(cd "$build" && pwd)/run-settings.json"
cat >"$settings" <<JSON
{
  "channel": "0",
  "WebUrl": "http://127.0.0.1:$web_port/",
  "SdkWebUrl": "http://127.0.0.1:$web_port/",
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
