# shellcheck shell=sh
# Sourced by the window tests: a virtual display with a real window manager (openbox), so a
# window gets a frame and a placement as on a player's desktop.
#   start_managed_display WORK [WxH]   starts both (a 1600 x 1000 screen unless WxH), exports
#                                      DISPLAY (the display's number in WORK)
#   stop_managed_display               ends both, and the program a test started in the
#                                      background ($game, when set); safe to call from a trap
#                                      before the start
xvfb='' wm='' game=''
start_managed_display() {
  Xvfb -displayfd 3 -screen 0 "${2:-1600x1000}x24" -nolisten tcp 3>"$1/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$1/display" ] && break
    sleep 0.05
  done
  DISPLAY=":$(head -n1 "$1/display")"
  export DISPLAY
  openbox >"$1/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
}
stop_managed_display() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
