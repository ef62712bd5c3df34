#!/usr/bin/env bash
# Smoke test of the desktop build on a virtual display: the client starts with
# the stand-in servers, reaches its first screen, a capture of the window is
# taken, and the capture must be neither blank nor the bare background where
# the login view stands (the middle of the window).
# Usage: tools/smoke.sh [build-dir]; the capture is left in <build-dir>/smoke/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out="$build/smoke"
rm -rf "$out"
mkdir -p "$out"
shot="$out/login.png"

export VELKARN_BUILD_DIR="$build" SDL_AUDIODRIVER=dummy
timeout 300 xvfb-run -a -s "-screen 0 1280x720x24" \
  bash tools/run.sh --no-audio --frames 300 --screenshot "$shot" --screenshot-frame 240 \
  >"$out/client.log" 2>&1 || { echo "smoke: the client failed"; tail -20 "$out/client.log"; exit 1; }
[ -s "$shot" ] || { echo "smoke: no capture was taken"; tail -20 "$out/client.log"; exit 1; }

# The whole capture is not one colour.
spread=$(convert "$shot" -colorspace gray -format "%[fx:standard_deviation]" info:)
# The middle of the window differs from the background colour.
bg="rgb(24,28,38)"
middle=$(convert "$shot" -crop 640x360+320+180 +repage \( +clone -fill "$bg" -colorize 100 \) \
  -compose difference -composite -colorspace gray -format "%[fx:mean]" info:)
echo "smoke: capture $shot, spread $spread, middle differs by $middle"
awk -v s="$spread" -v m="$middle" 'BEGIN { exit !(s > 0.01 && m > 0.01) }' || {
  echo "smoke: the capture is blank where the login view should stand"; exit 1; }
echo "smoke: ok"
