#!/bin/sh
# The window under a real window manager (openbox on a virtual display): ten starts leave it
# where it was, a window squeezed below the smallest placement is not kept, and the window
# carries the desktop entry's icon.
# A cross build's emulator (TEVALON_EMULATOR) starts the program.
#   window_place.sh PROGRAM WORK
set -eu
program=$1 work=$2
rm -rf "$work"
mkdir -p "$work/writable"
. "$(dirname "$0")/managed_display.sh"
trap stop_managed_display EXIT
start_managed_display "$work"

placed='{"x":100,"y":60,"width":450,"height":800,"fullScreen":false}'
printf '%s' "$placed" >"$work/writable/window.json"
for run in 1 2 3 4 5 6 7 8 9 10; do
  timeout 60 ${TEVALON_EMULATOR:-} "$program" --writable "$work/writable" --frames 20 \
    >"$work/run.log" 2>&1
  if [ "$(cat "$work/writable/window.json")" != "$placed" ]; then
    echo "start $run moved the window: $(cat "$work/writable/window.json")"
    exit 1
  fi
done
echo "ten starts: the window stays at $placed"

# Squeezed while it runs: the place before stays. The icon is there meanwhile.
timeout 60 ${TEVALON_EMULATOR:-} "$program" --writable "$work/writable" --frames 150 \
  >"$work/run.log" 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --name '^tevalon$' | head -n1)
xprop -id "$window" _NET_WM_ICON | head -c 200 | grep -q 'Icon (128 x 128)'
xdotool windowsize "$window" 100 100
wait "$game"
[ "$(cat "$work/writable/window.json")" = "$placed" ]
echo "a squeezed window is not kept; the window has its icon"
