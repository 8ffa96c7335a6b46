#!/bin/sh
# A keyboard alone, in a real window under a window manager (openbox on a virtual display, keys
# sent by xdotool): stage 1 played to its result by holding an arrow, Next taken with the
# focus, then home, and on the main scene the shop opened and closed.
#   keyboard_run.sh PROGRAM WORK
set -eu
program=$1 work=$2
rm -rf "$work"
mkdir -p "$work/writable"
. "$(dirname "$0")/managed_display.sh"
trap stop_managed_display EXIT
start_managed_display "$work"

# The script only lets real time pass and dumps the tree at each step; the keys come from
# outside, once the dump before them is there.
steps="stage result next pause confirm main gift shop closed"
: >"$work/script.txt"
for step in $steps; do
  printf 'pace 300\ndump %s/%s.json\n' "$work" "$step" >>"$work/script.txt"
done
printf '{"x":0,"y":0,"width":560,"height":960,"fullScreen":false}' >"$work/writable/window.json"
"$program" --seed 7 --writable "$work/writable" --script "$work/script.txt" \
  --frames $((300 * 10)) >"$work/log.txt" 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --name '^tevalon$' | head -n1)

# AWAIT STEP: the dump of STEP is written (at most 30 s).
await() {
  for _ in $(seq 300); do
    [ -s "$work/$1.json" ] && return 0
    sleep 0.1
  done
  echo "no $1.json"
  exit 1
}
# The screen has settled (popups open with an animation) before keys come.
keys() {
  sleep 1.5
  xdotool key --window "$window" --delay 150 "$@"
}
# HAS STEP KIND, LACKS STEP KIND: the dump of STEP holds a node of KIND, or none. (A "! has"
# would never stop the script: set -e leaves negated commands alone.)
has() {
  grep -q "\"kind\": \"$2\"" "$work/$1.json" && return 0
  echo "$1.json: no $2"
  exit 1
}
lacks() {
  grep -q "\"kind\": \"$2\"" "$work/$1.json" || return 0
  echo "$1.json: still $2"
  exit 1
}

await stage
has stage GameScene
xdotool keydown --window "$window" Right
# Held: the worker keeps walking, three cells to the goal, however slowly a busy machine runs
# the frames; the key comes up once the clear is saved (at most 20 s).
for _ in $(seq 200); do
  grep -q '"starList":\[3' "$work/writable/userInfo.json" 2>/dev/null && break
  sleep 0.1
done
xdotool keyup --window "$window" Right
await result
has result GameResultPopup
keys Right Right Return  # the first arrow shows the focus (on retry), the second moves to Next
await next
has next GameScene
lacks next GameResultPopup
grep -q '"starList":\[3' "$work/writable/userInfo.json" || { echo "stage 1 not saved with 3 stars"; exit 1; }
keys Escape
await pause
has pause GamePausePopup
keys Down Return  # the focus, shown still, goes down to the exit button
await confirm
has confirm MessagePopup
keys Return Return  # the focus shows (on yes), then taps it
await main
has main MainScene
keys Return Return  # the daily gift: shown, taken
await gift
lacks gift EveryDayEventPopup
keys Up Up Up Up Up Up Up Up Down Return  # up to the options button, the highest, from wherever the focus was, then down to the shop
await shop
has shop ShopPopup
keys Escape
await closed
lacks closed ShopPopup
has closed MainScene
wait "$game"
game=
echo "stage 1 played, Next taken, the shop opened and closed: keys alone"
