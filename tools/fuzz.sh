#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for a short while.
# Usage: tools/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCLIENT_FUZZ=ON -DCLIENT_BENCH=OFF -DCLIENT_SDL=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=$(ninja -C "$dir" -t targets all | grep -o '^fuzz_[a-z0-9_]*' | sort -u)
cmake --build "$dir" --parallel "$(nproc)" --target $targets
mkdir -p "$dir/findings"
for t in $targets; do
  # The receive side must never allocate much more than the frame it holds.
  limit=256
  [ "$t" = fuzz_net_receive ] && limit=16
  echo "== $t (${secs}s)"
  "$dir/tests/$t" -max_total_time="$secs" -rss_limit_mb=2048 -malloc_limit_mb="$limit" \
    -artifact_prefix="$dir/findings/$t-" -print_final_stats=0 2>&1 | tail -n 3
done
