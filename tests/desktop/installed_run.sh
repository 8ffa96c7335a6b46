#!/bin/sh
# Installs the build into a fresh prefix and checks that the installed program, started
# without --assets, plays a seeded script exactly as the build's own program does; and that a
# prefix whose assets would land in the player's own folder is refused before anything is
# installed.
# A cross build's emulator (TEVALON_EMULATOR) starts the program.
#   installed_run.sh BUILD SCRIPT WORK
set -eu
build=$1 script=$2 work=$3
rm -rf "$work"
mkdir -p "$work/home"
if HOME=$work/home XDG_DATA_HOME='' cmake --install "$build" --prefix "$work/home/.local" \
  >"$work/refused.log" 2>&1; then
  echo "--prefix ~/.local was not refused"
  exit 1
fi
grep -q "inside the player's own folder" "$work/refused.log"
test -z "$(ls -A "$work/home")"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -f "$work/prefix/share/applications/tevalon.desktop"
test -f "$work/prefix/share/icons/hicolor/scalable/apps/tevalon.svg"
${TEVALON_EMULATOR:-} "$work/prefix/games/tevalon" --version
exec sh "$(dirname "$0")/compare_runs.sh" "$script" "$work" "$build/bin/tevalon" \
  "$work/prefix/games/tevalon"
