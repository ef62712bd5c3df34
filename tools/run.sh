#!/usr/bin/env bash
# Builds the client if needed and runs its main job on the embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target velkarn
exec build/velkarn "$@"
