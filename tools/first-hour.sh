#!/usr/bin/env bash
# A new player's first minutes through the README's main command (tools/run.sh),
# headless, from a new account: the login bulletin, the server list, a new
# role, the world at level 1, the pet's opening and its window (the arrow's
# "激活" tapped), the first-day blessing, the mount's, the wing's and the
# noble rank's openings and their pages, then the main quest's run for a
# while. Captures of each step are left in <build-dir>/first-hour/. The run
# fails when any guide window opened more than once, when a picture a screen
# asked for is missing or a reward's or shortcut's box stands empty (the
# script's `filled` probe logs each), or when the script did not reach its end.
# Usage: tools/first-hour.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out="$(pwd)/$build/first-hour"
rm -rf "$out"
mkdir -p "$out/home"

cat >"$out/road.txt" <<SCRIPT
wait login/startBtn
wait loginNoticeView/closeBtn2
frames 30
shot $out/01-bulletin.png
click loginNoticeView/closeBtn2
frames 30
click login/selectServer
frames 30
shot $out/02-servers.png
click loginServerListView/closeBtn
frames 30
click login/startBtn
wait createRole/enterBtn
click createRole/head3
frames 30
shot $out/03-new-role.png
click createRole/enterBtn
wait hudMainView/skill_view
wait guide_force_pet/pro
frames 90
shot $out/04-pet-opening.png
wait pet_act
frames 30
shot $out/05-pet-window.png
click pet_act
frames 400
shot $out/06-after-pet.png
wait tianShenCiFu/btn_close
until filled tianShenCiFu within 120
frames 10
shot $out/07-blessing.png
click tianShenCiFu/btn_close
wait guide_bubble_tip/bg
frames 10
shot $out/08-mount-bubble.png
click guide_bubble_tip/bg
wait ride_act
frames 30
shot $out/09-mount-page.png
click ride_act
wait guide_bubble_tip/bg
frames 10
shot $out/10-wing-bubble.png
click guide_bubble_tip/bg
wait ride_act
frames 30
shot $out/11-wing-page.png
click ride_act
wait guide_bubble_tip/bg
frames 10
shot $out/12-noble-bubble.png
click guide_bubble_tip/bg
wait act_btn
frames 30
shot $out/13-noble-page.png
click act_btn
frames 1800
shot $out/14-quest-run.png
quit
SCRIPT

in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {
  local p=$1
  while in_use "$p" || in_use $((p + 1)) || in_use $((p + 2)); do p=$((p + 3)); done
  echo "$p"
}
export VELKARN_GAME_PORT="$(free_port $((21000 + RANDOM % 4000)))"
export VELKARN_WEB_PORT="$(free_port $((25000 + RANDOM % 4000)))"
export VELKARN_BUILD_DIR="$build" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$out/home"
status=0
timeout 1800 bash tools/run.sh --headless --script "$out/road.txt" >"$out/client.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "first-hour: the client's road failed ($status); see $out/client.log"
  grep -o "script: line .*" "$out/client.log" | head -5 || tail -20 "$out/client.log"
  grep -o "empty box: .*" "$out/client.log" | sort -u | head -20 || true
  exit 1
fi
fail=0
# Each window as often as the run's guides take it: the bubble tip once for
# each of the mount, the wing and the noble rank, the mount window for the
# mount and the wing, an arrow for each step guide (pet, mount, wing, noble).
for want in guide_force_pet:1 guide_force_open:0 guide_bubble_tip:3 petBaseView:1 rideBaseView:2 RoleBaseView:1 \
  guidearrowview:4 tianShenCiFu:1; do
  view=${want%%:*} most=${want##*:}
  n=$(grep -c "open UI : $view\$" "$out/client.log" || true)
  echo "first-hour: $view opened $n time(s)"
  if [ "$n" -gt "$most" ]; then fail=1; fi
done
if grep -q "picture missing: " "$out/client.log"; then
  echo "first-hour: pictures are missing:"; grep -o "picture missing: .*" "$out/client.log" | sort -u | head -20; fail=1
fi
if grep -q "empty box: " "$out/client.log"; then
  echo "first-hour: boxes stand empty:"; grep -o "empty box: .*" "$out/client.log" | sort -u | head -20; fail=1
fi
[ "$fail" -eq 0 ] && echo "first-hour: passed; captures in $out"
exit "$fail"
