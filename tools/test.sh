#!/usr/bin/env bash
# Builds the client and runs the whole test suite. Usage: tools/test.sh [build-dir] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# A failed link prints its whole command, thousands of object files long:
# cut to its start, so the linker's own message after it stays in view.
cmake --build "$dir" --parallel "$(nproc)" 2>&1 | cut -c1-600
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 300
