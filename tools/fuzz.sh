#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for a short while.
# Prints each target's executions per second and fails when any target finds a
# fault or runs below 1000 executions per second (the whole client's target,
# server_messages, below 5).
# Each target may make inputs as large as its format allows: a frame (and the
# world messages made from one) up to the frame limit with its length prefix,
# a file up to 1 MiB. A target with a seed corpus (tests/fuzz/corpus/<name>/)
# starts from it; what a run adds goes to the build's own copy.
# An input that runs longer than the timeout is a fault too: a message whose
# handling grows with a number it carries (a count walked down one by one)
# stalls the client.
# Usage: tools/fuzz.sh [seconds-per-target] [target...]   (JOBS=n limits the build;
# FUZZ_ARGS adds libFuzzer flags to every run, e.g. FUZZ_ARGS=-len_control=0)
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}
shift || true
dir=build-fuzz
min_rate=1000
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCLIENT_FUZZ=ON -DCLIENT_BENCH=OFF -DCLIENT_SDL=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=$(ninja -C "$dir" -t targets all | grep -o '^fuzz_[a-z0-9_]*' | sort -u)
cmake --build "$dir" --target $targets -- -j "${JOBS:-12}" -l 14
[ "$#" -gt 0 ] && targets=$(printf 'fuzz_%s\n' "$@")
frame_max=$((1048576 + 4))  # the largest payload and its 4-byte length
file_max=1048576
mkdir -p "$dir/findings"
failed=0
summary=""
for t in $targets; do
  # The receive side must never allocate much more than the frame it holds.
  limit=256
  [ "$t" = fuzz_net_receive ] && limit=32
  max_len=$file_max
  case $t in fuzz_net_receive | fuzz_world_messages | fuzz_server_messages) max_len=$frame_max ;; esac
  # The world keeps every short text it has used as a key for the life of the
  # process (bounded, by design), which the per-input leak check takes for a
  # leak and answers with a full heap scan at almost every input. The world's
  # leaks are looked for by the sanitizer suite instead.
  # The whole client keeps its caches and windows for the life of the process too.
  leaks=1
  case $t in fuzz_world_messages | fuzz_server_messages) leaks=0 ;; esac
  # The server's messages run the whole client (windows, the scene, every
  # feature) for each input: far fewer runs a second, and the entropic
  # schedule's bookkeeping over the whole client's counters would take most
  # of the time.
  rate_floor=$min_rate
  extra=()
  if [ "$t" = fuzz_server_messages ]; then
    rate_floor=5
    extra=(-entropic=0)
  fi
  corpus=()
  seeds="tests/fuzz/corpus/${t#fuzz_}"
  if [ -d "$seeds" ]; then
    mkdir -p "$dir/corpus/$t"
    corpus=("$dir/corpus/$t" "$seeds")
  fi
  echo "== $t (${secs}s)"
  log="$dir/findings/$t.log"
  status=0
  "$dir/tests/$t" -max_total_time="$secs" -max_len="$max_len" -rss_limit_mb=2048 -malloc_limit_mb="$limit" -timeout=60 \
    -detect_leaks="$leaks" -artifact_prefix="$dir/findings/$t-" -print_final_stats=1 "${extra[@]}" ${FUZZ_ARGS:-} "${corpus[@]}" \
    >"$log" 2>&1 || status=$?
  grep -v '^stat::' "$log" | tail -n 3 || true
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  rate=${rate:-0}
  if [ "$status" -ne 0 ]; then
    summary+=$(printf '%-28s %8s exec/s  FAULT (exit %s)' "$t" "$rate" "$status")$'\n'
    failed=1
  elif [ "$rate" -lt "$rate_floor" ]; then
    summary+=$(printf '%-28s %8s exec/s  TOO SLOW (below %s)' "$t" "$rate" "$rate_floor")$'\n'
    failed=1
  else
    summary+=$(printf '%-28s %8s exec/s' "$t" "$rate")$'\n'
  fi
done
echo
echo "Executions per second:"
printf '%s' "$summary"
exit "$failed"
