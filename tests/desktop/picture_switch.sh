#!/bin/sh
# The picture set follows the window: a window at less than one pixel per design unit on a large
# screen (openbox on a 1440 x 2560 virtual display) shows the plain pictures, full screen the
# finer ones, and windowed again the plain ones; screenshots are drawn at the set's pixels. With
# "memory", what the program holds comes back down once it shows the plain set again: the finer
# pictures are not kept beside it.
#   picture_switch.sh PROGRAM WORK [memory]
set -eu
program=$1 work=$2 memory=${3:-}
rm -rf "$work"
mkdir -p "$work/writable"
. "$(dirname "$0")/managed_display.sh"
trap stop_managed_display EXIT
start_managed_display "$work" 1440x2560

# Each step lets real time pass for the window manager, then marks itself with a screenshot.
cat >"$work/script.txt" <<EOS
pace 150
screenshot $work/plain.png
fullscreen
pace 150
screenshot $work/finer.png
fullscreen
pace 150
screenshot $work/back.png
pace 60
EOS
printf '{"x":100,"y":60,"width":450,"height":800,"fullScreen":false}' >"$work/writable/window.json"
${TEVALON_EMULATOR:-} "$program" --seed 7 --writable "$work/writable" --script "$work/script.txt" \
  --frames 520 >"$work/log.txt" 2>&1 &
game=$!

# RESIDENT STEP: the program's resident memory (kB) once STEP's screenshot is written.
resident() {
  for _ in $(seq 600); do
    [ -s "$work/$1.png" ] && break
    sleep 0.05
  done
  awk '/^VmRSS/ { print $2 }' "/proc/$game/status"
}
finer_kb=$(resident finer)
back_kb=$(resident back)
status=0
wait "$game" || status=$?
game=
if [ "$status" -ne 0 ]; then
  echo "the program ended with $status"
  cat "$work/log.txt"
  exit 1
fi

# SIZE FILE: a PNG's width x height, from its header.
size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4,
                                              $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
for step in plain:720x1280 finer:1440x2560 back:720x1280; do
  shot=${step%%:*} want=${step#*:}
  if [ "$(size "$work/$shot.png")" != "$want" ]; then
    echo "$shot.png is $(size "$work/$shot.png"), not $want"
    exit 1
  fi
done
if [ "$(grep -c 'the window moves to the' "$work/log.txt")" -ne 2 ] ||
  ! grep -A100 'moves to the finer pictures' "$work/log.txt" | grep -q 'moves to the plain pictures'; then
  echo "the window did not move to the finer pictures and back once:"
  grep 'moves to' "$work/log.txt" || true
  exit 1
fi
echo "plain, finer in full screen, plain again; resident $finer_kb kB finer, $back_kb kB back"
if [ "$memory" = memory ] && [ "$back_kb" -gt $((finer_kb - 20 * 1024)) ]; then
  echo "back at the plain pictures the program still holds $back_kb kB (finer: $finer_kb kB)"
  exit 1
fi
