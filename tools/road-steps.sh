#!/usr/bin/env bash
# Runs the roads twice, at the machine's present load and again with busy
# loops on three times its cores, each run writing every road's log of steps
# (ROAD_STEP_LOG: the frames in which messages moved, the names the stand-ins
# read, every wait with its place, result and frames), then compares the logs
# road by road. A road whose steps differ between the two loads is named, with
# the first lines that differ; the exit code is 1 when any differs or a road
# failed in one run only.
# Usage: tools/road-steps.sh [build-dir] [regex of test names]
# (ROAD_STEPS_JOBS: how many roads run side by side, by default one a core)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
regex=${2:-RoadTest|RoadsTest}
[ -d "$build" ] || { echo "road-steps: no build folder $build"; exit 2; }
out="$(pwd)/$build/road-steps"
rm -rf "$out"
mkdir -p "$out/quiet" "$out/busy"
cores=$(nproc)
jobs=${ROAD_STEPS_JOBS:-$cores}

run() {  # folder of the logs
  ROAD_STEP_LOG="$1" ctest --test-dir "$build" -R "$regex" --parallel "$jobs" --output-on-failure \
    >"$1.log" 2>&1 || true
  grep -E "tests passed|tests failed" "$1.log" | tail -1 || true
}

busy=()
stop_busy() {
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done
  busy=()
}
trap stop_busy EXIT

echo "road-steps: at the present load ($(cut -d' ' -f1 /proc/loadavg))"
run "$out/quiet"
for _ in $(seq $((cores * 3))); do
  (while :; do :; done) &
  busy+=($!)
done
echo "road-steps: with $((cores * 3)) busy loops"
run "$out/busy"
echo "road-steps: the load was $(cut -d' ' -f1 /proc/loadavg)"
stop_busy

same=0 differ=0 failed=0
failures() { grep -oE "^[[:space:]]*[0-9]+ - [^ ]+ \((Failed|Timeout|Exception)\)" "$1.log" | awk '{ print $3 }' | sort -u || true; }
only=$(comm -3 <(failures "$out/quiet") <(failures "$out/busy") | tr -d '\t' || true)
for road in $only; do
  echo "road-steps: $road failed at one load only"
  failed=$((failed + 1))
done
while read -r name; do
  a="$out/quiet/$name" b="$out/busy/$name"
  if [ ! -f "$a" ] || [ ! -f "$b" ]; then
    echo "road-steps: ${name%.steps} wrote a log at one load only"
    differ=$((differ + 1))
  elif cmp -s "$a" "$b"; then
    same=$((same + 1))
  else
    echo "road-steps: ${name%.steps} took other steps under load:"
    { diff "$a" "$b" || true; } | head -6 | sed 's/^/    /' || true
    differ=$((differ + 1))
  fi
done < <( (ls "$out/quiet"; ls "$out/busy") | sort -u)
echo "road-steps: $same roads took the same steps at both loads, $differ differ, $failed failed at one load only"
echo "road-steps: logs in $out"
[ "$differ" -eq 0 ] && [ "$failed" -eq 0 ]
