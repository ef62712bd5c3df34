#!/usr/bin/env bash
# Smoke test of the desktop build on a virtual display. The client starts with
# the stand-in servers (the game server holding one role for the account
# "smoke", which the client remembers from a former run), and a scripted player
# walks the login road in the window: the login view (its notice closed), the start button, the
# role selection, the enter button. Captures of the login view and of the role
# selection are taken; each must be neither blank nor the bare background where
# its screen stands, every sound the road plays must be there, and the
# server's world entry must reach the client. In the town the world is
# captured with the main screen over it (map, player and NPCs drawn, the map
# corner at the top right), a ground point to the right of the player is
# tapped (the left of the screen is the joystick's; the town's wandering
# players keep away from it), and the server must have accepted the player's steps
# reaching the cell the client walked to. Then the joystick is dragged to the
# right with the mouse and held: the server must accept further steps ending
# further right. Then the profession skill's slot of the skill bar is tapped
# and the server must have accepted the cast (the skill bar is captured), the
# bag is opened from the main screen's bag button (captured) and closed.
# Every screen is checked for missing pictures. Last, the map corner's frame is
# clicked and the map window must open over the world (captured). From its
# teleport page the player goes to the field's camp, where the tracker's row
# of the kill quest the role holds ("清剿毒蛛", three spiders far east of the
# camp, out of sight) is tapped: automatic play must walk there, the server
# must count three kills, the experience bar must move, and the quest must be
# handed in at the camp guard. Then the teleport page takes the player to the
# wolf valley. There a stone beetle the stand-in places to stay put nine cells
# east of the arrival cell (beyond where the stand-in's own players walk) is
# tapped: the client must make it the target and fight it by automatic
# attacking until the server reports its kill. Then F6 switches automatic
# play on and nothing else is touched until the server has told the client of
# six monsters it killed and ten drops it picked up (counted from the server's
# messages; at most 14400 frames, four minutes of game time, however slow the
# machine runs: the valley's bot leaves its loot about, which automatic play
# picks up too): the server must see the role kill monsters and pick up their drops, and ground taps must switch automatic play off again (the second
# within a few seconds does; a tap may land on a drop or a monster, so the
# road taps four points, in the open band between the panel menu and the chat).
# The layout of every window the road captures is checked: nothing a player
# can touch lies over another or off the screen. Last, the login, the role
# selection, the main screen, the bag, the map window, the system menu and
# the settings are visited, checked and captured again on a tall phone's
# screens (2340x1080, 2400x1080) and a 4:3 tablet's (2048x1536).
# The stand-ins run on ports other than the defaults, so the road passes only
# when the client follows the ports the run script gives it.
# Usage: tools/smoke.sh [build-dir]; captures and logs are left in <build-dir>/smoke/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out="$(pwd)/$build/smoke"
rm -rf "$out"
mkdir -p "$out/home/velkarn"
# A user-defaults file of a former run: the account is remembered.
echo '{ "account": "smoke" }' >"$out/home/velkarn/UserDefault.json"

# The stone beetle of the valley stays on one cell, so the road can aim at it:
# the camera centres on the player standing on the arrival cell (12, 18)
# except where the map's edge stops it (the valley lies less than half a
# screen from the west edge, so the map's west edge is the screen's); a cell
# is 48 by 32 points, the design point's y counts from the bottom, and the
# body stands 10 points above the feet.
beetle_cell=(21 18) arrival_row=18
beetle_x=$(( beetle_cell[0] * 48 + 24 ))
beetle_y=$(( 360 + (arrival_row - beetle_cell[1]) * 32 + 10 ))

cat >"$out/road.txt" <<SCRIPT
wait login/startBtn
wait loginNoticeView/closeBtn2
click loginNoticeView/closeBtn2
frames 30
shot $out/login.png
layout login
click login/startBtn
wait selectRole/startbtn
frames 60
shot $out/roles.png
layout selectRole
click selectRole/startbtn
wait hudMainView/skill_view
frames 240
wait tianShenCiFu/btn_close
click tianShenCiFu/btn_close
frames 30
shot $out/world.png
layout *
tap 784 360
frames 300
drag 150 150 270 150 150
frames 60
wait skillNode_5/shortBtn_5
click skillNode_5/shortBtn_5
frames 90
shot $out/skills.png
wait bagBtn
click bagBtn
wait baseBigWin4/btnClose
frames 30
shot $out/bag.png
layout baseBigWin4 newBagView
click baseBigWin4/btnClose
frames 30
click click_expand
wait mapName
frames 30
shot $out/map.png
layout BaseMidWin mapView
click pageRBtn2
wait mapBtn2
click mapBtn2
frames 240
wait hudMainView/skill_view
wait renwu_text_100104
click renwu_text_100104
frames 60
until untracked 100104
frames 60
shot $out/quest.png
click click_expand
wait mapName
click pageRBtn2
wait mapBtn3
click mapBtn3
frames 240
wait hudMainView/skill_view
until hit $beetle_x $beetle_y
frames 30
tap $beetle_x $beetle_y
frames 360
key F6
until autoplayed 6 10 within 14400
shot $out/field.png
tap 600 280
frames 10
tap 700 260
frames 10
tap 520 300
frames 10
tap 800 250
frames 60
quit
SCRIPT

# The stand-ins listen on ports other than the defaults (free ones, so a run
# beside this one does not disturb it): the client must follow them.
in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {  # the lowest port from $1 on that is free with the next one (the cross server's)
  local p=$1
  while in_use "$p" || in_use $((p + 1)); do p=$((p + 2)); done
  echo "$p"
}
game_port=$(free_port $((21000 + RANDOM % 4000)))
web_port=$(free_port $((25000 + RANDOM % 4000)))
export VELKARN_GAME_PORT="$game_port" VELKARN_WEB_PORT="$web_port"
export VELKARN_BUILD_DIR="$build" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$out/home"
# The stand-in's calendar starts at noon of a fixed day, the day it opened on,
# whatever the date and hour the test runs at, so the same events stand open
# (or closed) at every run (the opening week's pop-up greets the role at its
# entry).
export VELKARN_GAME_ARGS="--clock 20261231120000 --role smoke,风行者,11,65 --task smoke,100104 --monster 102,1020103,${beetle_cell[0]},${beetle_cell[1]}"
# The script's waits count frames and name their step when they give up;
# the run's own limit is generous: on a loaded machine the road takes several
# times as long as alone.
# A failed run: what the script waited for, else the log's last lines.
failed_run() {  # log, what ran
  echo "smoke: $2 failed (see $1)"
  if grep -q "script: line [0-9]*: \(never held\|no visible\|no probe\)" "$1"; then
    grep -o "script: line [0-9]*: \(never held\|no visible\|no probe\).*" "$1" | head -5
  else
    tail -20 "$1"
  fi
}
status=0
timeout 2400 xvfb-run -a -s "-screen 0 1280x720x24" \
  bash tools/run.sh --script "$out/road.txt" \
  >"$out/client.log" 2>&1 || status=$?
if [ "$status" -eq 124 ]; then
  echo "smoke: the client's road did not end within 2400 s; its last play: $(grep -o "play: .*" "$out/client.log" | tail -1)"
  tail -20 "$out/client.log"; exit 1
fi
[ "$status" -eq 0 ] || { failed_run "$out/client.log" "the client"; exit 1; }

# Every picture a screen asked for was drawn: the client logs a missing one
# once, by name, when first asked for. Counted screen by screen (the
# captures divide the log).
awk '/picture missing: / { n++; names = names " " $NF }
     /desktop: capture saved to / { print "smoke: " $NF ": " n + 0 " missing pictures" names; n = 0; names = "" }
     END { if (n) print "smoke: after the last capture: " n " missing pictures" names }' "$out/client.log"
if grep -q "picture missing: " "$out/client.log"; then
  echo "smoke: pictures are missing:"; grep -o "picture missing: .*" "$out/client.log" | sort -u | head -20; exit 1
fi

bg="rgb(24,28,38)"
check() {  # capture, what it shows, crop of its screen's middle
  local shot=$1 what=$2 crop=$3
  [ -s "$shot" ] || { echo "smoke: no capture of the $what"; tail -20 "$out/client.log"; exit 1; }
  # The whole capture is not one colour.
  local spread middle
  spread=$(convert "$shot" -colorspace gray -format "%[fx:standard_deviation]" info:)
  # The middle of the screen differs from the background colour.
  middle=$(convert "$shot" -crop "$crop" +repage \( +clone -fill "$bg" -colorize 100 \) \
    -compose difference -composite -colorspace gray -format "%[fx:mean]" info:)
  echo "smoke: $what capture $shot, spread $spread, middle differs by $middle"
  awk -v s="$spread" -v m="$middle" 'BEGIN { exit !(s > 0.01 && m > 0.01) }' || {
    echo "smoke: the capture is blank where the $what should stand"; exit 1; }
}
check "$out/login.png" "login view" 640x360+320+180
check "$out/bag.png" "bag" 640x360+320+180
check "$out/roles.png" "role selection" 640x360+320+180
# The main screen stands over the world: its map corner at the top right.
check "$out/world.png" "main screen" 300x200+980+0
# The two screens are not the same picture.
diff=$(compare -metric AE "$out/login.png" "$out/roles.png" null: 2>&1 || true)
[ "${diff%% *}" != "0" ] || { echo "smoke: the role selection looks like the login view"; exit 1; }
# Every sound and music track the road asked for was there (SDL's dummy
# sound device plays them).
if grep -q "cannot be played" "$out/client.log"; then
  echo "smoke: sounds are missing:"; grep "cannot be played" "$out/client.log" | head -5; exit 1
fi
grep -q "no sound device" "$out/client.log" && { echo "smoke: the client found no sound device"; exit 1; }
# The enter button reached the server, which sent the world entry.
grep -q "role .* enters map" "$build/run-logs/gameserver.log" || {
  echo "smoke: the role never entered the world"; tail -20 "$out/client.log"; exit 1; }
# The world after the role screen: map blocks, the player and the NPCs drawn.
check "$out/world.png" "world" 640x360+320+180
diff=$(compare -metric AE "$out/roles.png" "$out/world.png" null: 2>&1 || true)
[ "${diff%% *}" != "0" ] || { echo "smoke: the world looks like the role selection"; exit 1; }
grep -q "scene view: drew map blocks" "$out/client.log" || { echo "smoke: no map blocks were drawn"; exit 1; }
grep -q "scene view: the main player is drawn" "$out/client.log" || { echo "smoke: the main player was not drawn"; exit 1; }
grep -q "scene view: drew NPC" "$out/client.log" || { echo "smoke: no NPC was drawn"; exit 1; }
# The tap walked the player: the server accepted steps, the last on the cell walked to.
# The server's log of the town (up to the teleport to the field) and of the field.
role=$(grep -o "role [0-9]* (.*) enters map" "$build/run-logs/gameserver.log" | head -1 | awk '{ print $2 }')
town_log="$out/server-town.log" field_log="$out/server-field.log"
awk -v r="role $role teleports to map" 'index($0, r) { field = 1 } { print > (field ? "'"$field_log"'" : "'"$town_log"'") }' \
  "$build/run-logs/gameserver.log"
touch "$field_log"
goal=$(grep -o "walks to cell ([0-9]*, [0-9]*)" "$out/client.log" | head -1 | grep -o "([0-9]*, [0-9]*)" || true)
[ -n "$goal" ] || { echo "smoke: the ground tap walked nowhere"; tail -20 "$out/client.log"; exit 1; }
steps=$(grep -o "stepped to ([0-9]*, [0-9]*)" "$town_log" | grep -o "([0-9]*, [0-9]*)" || true)
echo "smoke: tapped the ground: walked to $goal"
grep -qxF "$goal" <<<"$steps" || { echo "smoke: the player's steps never reached where tapped"; exit 1; }
# Then the joystick, dragged to the right and held: the server accepted steps
# after the tap's walk, ending further right.
grep -q "joystick: walking towards direction 6" "$out/client.log" || {
  echo "smoke: the joystick drag started no walk"; tail -20 "$out/client.log"; exit 1; }
mapfile -t cells <<<"$steps"
at=-1
for i in "${!cells[@]}"; do [ "${cells[$i]}" = "$goal" ] && at=$i; done
after=$((${#cells[@]} - 1 - at))
gx=$(tr -d '(),' <<<"$goal" | awk '{ print $1 }')
lx=$(tr -d '(),' <<<"${cells[${#cells[@]}-1]}" | awk '{ print $1 }')
echo "smoke: joystick walk: $after steps after the tap's walk, from x $gx to x $lx"
{ [ "${after:-0}" -ge 2 ] && [ "${lx:-0}" -gt "${gx:-0}" ]; } || { echo "smoke: the joystick did not walk the player"; exit 1; }
# The held stick keeps a tapped walk's pace: the server refused none of its
# steps as too soon, and the client sent them as far apart on its frame clock
# as the tap's steps (a refused step every other one doubles that). Counted
# in the client's own time, from its play log ("play: frame N at T s: ..."),
# so a machine slowed by other work, which draws fewer and longer frames,
# still walks both at one pace; a step leaves at a frame's start, so the two
# may differ by a frame or two.
refused=$(awk -v g="role $role stepped to $goal" -v r="step of role $role refused (too fast)" \
  'index($0, g) { n = 0; next } index($0, r) { n++ } END { print n + 0 }' "$town_log")
# The steps sent in a stretch of the play log, from a line matching $1 to one
# matching $2: "<median gap in seconds> <its frames> <mean frame length>".
step_gaps() {
  awk -v from="$1" -v to="$2" '
    $0 ~ from && !on { on = 1; next }
    on && $0 ~ to { exit }
    on && /play: frame [0-9]+ at [0-9.]+ s: step [0-9]+ sent$/ {
      sub(/.*play: frame /, ""); f = $1; t = $3
      if (seen) print t - pt, f - pf
      pt = t; pf = f; seen = 1
    }' "$out/client.log" | sort -n |
    awk '{ a[NR] = $0; split($0, g, " "); t += g[1]; f += g[2] }
         END { if (!NR) { print "0 0 0"; exit } print a[int((NR + 1) / 2)], (f ? t / f : 0) }'
}
read -r tap_gap tap_frames _ < <(step_gaps "map tap: the main player walks to cell" "joystick: walking towards")
read -r joy_gap joy_frames frame_len < <(step_gaps "joystick: walking towards" "play: .*: (entry to map|teleport to) ")
echo "smoke: the tap's steps left ${tap_gap} s apart (median, ${tap_frames} frames), the held stick's ${joy_gap} s" \
  "(${joy_frames} frames, of ${frame_len} s each), $refused refused as too soon"
awk -v j="$joy_gap" -v t="$tap_gap" -v f="$frame_len" -v r="$refused" \
  'BEGIN { exit !(r == 0 && t > 0 && j > 0 && j <= t * 1.25 + 2 * f) }' || {
  echo "smoke: the joystick walks slower than a tapped walk"; exit 1; }
# And one skill from the bar: the server accepted the cast.
grep -q "casts skill 10012" "$town_log" || {
  echo "smoke: the skill bar's cast never reached the server"; tail -20 "$out/client.log"; exit 1; }
echo "smoke: the skill bar cast skill 10012"
# The map corner opened the map window over the world.
check "$out/map.png" "map window" 640x360+320+180
diff=$(compare -metric AE "$out/world.png" "$out/map.png" null: 2>&1 || true)
[ "${diff%% *}" != "0" ] || { echo "smoke: the map window did not change the screen"; exit 1; }
# The teleport page took the player to the field, where automatic play fought
# and picked up on its own.
grep -q "role $role teleports to map 102 at (12, 18)" "$field_log" || {
  echo "smoke: the teleport page never took the player to the field"; tail -20 "$out/client.log"; exit 1; }
check "$out/field.png" "field" 640x360+320+180
# The tapped beetle: the client took it as its target (automatic attacking
# of the target, state 3, before F6's state 1), the server accepted blows at
# it and counted its kill.
beetle=$(grep -o "monster [0-9]* (type 1020103) stays at" "$build/run-logs/gameserver.log" | head -1 | awk '{ print $2 }')
[ -n "$beetle" ] || { echo "smoke: the stand-in placed no beetle"; exit 1; }
grep -o "automatic play: state [0-9]*" "$out/client.log" | awk '{ print $4 }' |
  awk '$1 == 3 && !target { target = NR } $1 == 1 && !on { on = NR } END { exit !(target && target < on) }' || {
  echo "smoke: the tap on the beetle did not make it the target"; exit 1; }
blows=$(grep -c "role $role casts skill [0-9]* at $beetle$" "$field_log" || true)
echo "smoke: the tapped beetle $beetle took $blows blows"
[ "$blows" -ge 1 ] || { echo "smoke: the client never attacked the tapped beetle"; exit 1; }
grep -q "role $role kills monster $beetle " "$field_log" || { echo "smoke: the tapped beetle never died"; exit 1; }
grep -q "automatic play: state 1$" "$out/client.log" || { echo "smoke: F6 did not switch automatic play on"; exit 1; }
valley_log="$out/server-valley.log"
awk -v r="role $role teleports to map 102 at (12, 18)" 'index($0, r) { valley = 1 } valley' "$field_log" >"$valley_log"
kills=$(grep -c "role $role kills monster" "$valley_log" || true)
picks=$(grep -c "role $role picks up drop" "$valley_log" || true)
echo "smoke: automatic play in the field: $kills monsters killed, $picks drops picked up"
# A drop walked to is taken on arrival: the walk's stop asks for it, not a
# second's wait and a request of its own. Judged on the client's frame clock
# from its play log of the valley (from the arrival at its cell on): a pick-up
# asked for more than 0.6 s after the step before it was sent is late. (One
# asked for after a blow or a kill is one where the player already stood.)
read -r late logged_picks < <(awk '
  /play: .*: (entry to map [0-9]+ at|teleport to) / {
    last = 0; n = 0; picks = 0; valley = $0 ~ /(entry to map 102 at|teleport to) \(12, 18\)$/; next }
  !valley || !/play: frame / { next }
  { line = $0; sub(/.*play: frame /, "", line); split(line, w, " "); t = w[3] }
  / step [0-9]+ sent$/ { last = t }
  / blow at | kill of / { last = 0 }
  / pick-up asked for / { picks++; if (last && t - last > 0.6) n++; last = 0 }
  END { print n + 0, picks + 0 }' "$out/client.log")
# A cell may hold two drops, of which the stop takes one: the other waits out
# the fallback, so a few late ones are the rule's own (3 of 21 have been seen
# in a sound run). A walk whose stop takes nothing makes most of them late.
echo "smoke: $late of $logged_picks pick-ups asked for more than 0.6 s (frame clock) after the walk to them"
[ "$((late * 5))" -le "$logged_picks" ] || { echo "smoke: automatic play waits at the drops it walks to"; exit 1; }
[ "$kills" -ge 3 ] || { echo "smoke: automatic play killed too few monsters"; exit 1; }
[ "$picks" -ge 1 ] || { echo "smoke: automatic play picked up nothing"; exit 1; }
# The second tap on the ground switched it off (a later tap may still land on
# a monster and attack it).
grep -o "automatic play: state [0-9]*" "$out/client.log" | awk '{ print $4 }' |
  awk '$1 == 1 { on = NR; off = 0 } $1 == 0 && on { off = NR } END { exit !(on && off) }' || {
  echo "smoke: the ground taps did not switch automatic play off"; exit 1; }
# The tracker's row ran the kill quest: a walk from the camp to the spiders,
# three kills the server counted, and the hand-in at the camp guard.
grep -q "role $role task 100104 at 3 of 3" "$field_log" || {
  echo "smoke: the quest run did not kill its three spiders"; grep "task 100104" "$field_log" | tail -3; exit 1; }
grep -q "role $role hands in task 100104" "$field_log" || { echo "smoke: the quest was not handed in"; exit 1; }
echo "smoke: the tracker's row ran the kill quest to its end"
# The experience bar followed the kills.
first=$(grep -o "experience bar:[[:space:]]*[0-9]*" "$out/client.log" | head -1 | grep -o "[0-9]*$" || true)
last=$(grep -o "experience bar:[[:space:]]*[0-9]*" "$out/client.log" | tail -1 | grep -o "[0-9]*$" || true)
echo "smoke: the experience bar went from ${first:-nothing} to ${last:-nothing}"
{ [ -n "$last" ] && [ "$last" -gt 0 ] && [ "$(grep -c "experience bar:" "$out/client.log")" -ge 2 ]; } || {
  echo "smoke: the experience bar did not move"; exit 1; }

# The same windows on a tall phone's screens and a 4:3 tablet's: the screen
# takes the window's proportions and the views keep to its edges. Each
# screen's road checks the layout of what it visits (nothing a player can
# touch lies over another or off the screen) and captures it.
for size in 2340x1080 2400x1080 2048x1536; do
  at="$out/$size"
  mkdir -p "$at"
  cat >"$at/road.txt" <<SCRIPT
wait login/startBtn
wait loginNoticeView/closeBtn2
click loginNoticeView/closeBtn2
frames 30
shot $at/login.png
layout login
click login/startBtn
wait selectRole/startbtn
frames 60
shot $at/roles.png
layout selectRole
click selectRole/startbtn
wait hudMainView/skill_view
frames 240
wait tianShenCiFu/btn_close
click tianShenCiFu/btn_close
frames 1800
shot $at/world.png
layout *
click bagBtn
wait baseBigWin4/btnClose
frames 30
shot $at/bag.png
layout baseBigWin4 newBagView
click baseBigWin4/btnClose
frames 30
click click_expand
wait mapName
frames 30
shot $at/map.png
layout BaseMidWin mapView
click btnClose
frames 30
click change_menu
frames 30
shot $at/menu.png
layout *
click sysBtn6
wait baseBigWin4/btnClose
frames 30
shot $at/settings.png
layout baseBigWin4 setBaohuView setPublicView
quit
SCRIPT
  w=${size%x*} h=${size#*x}
  timeout 1800 xvfb-run -a -s "-screen 0 ${w}x${h}x24" \
    bash tools/run.sh --size "$size" --script "$at/road.txt" \
    >"$at/client.log" 2>&1 || {
    echo "smoke: at $size the road failed or did not end within 1800 s (see $at/client.log)"
    grep "script: " "$at/client.log" | grep -v "is sound" | head -20; exit 1; }
  for shot in login roles world bag map menu settings; do
    [ -s "$at/$shot.png" ] || { echo "smoke: at $size no capture of the $shot"; exit 1; }
  done
  echo "smoke: at $size every window visited fits the screen: $(grep -c "is sound" "$at/client.log") layouts sound"
done
echo "smoke: ok"
