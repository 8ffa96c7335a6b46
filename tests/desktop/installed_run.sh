#!/bin/sh
# Installs the build into a fresh prefix and checks that the installed program, started
# without --assets, plays a seeded script exactly as the build's own program does.
#   installed_run.sh BUILD SCRIPT WORK
set -eu
build=$1 script=$2 work=$3
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -f "$work/prefix/share/applications/tevalon.desktop"
test -f "$work/prefix/share/icons/hicolor/scalable/apps/tevalon.svg"
"$work/prefix/bin/tevalon" --version
exec sh "$(dirname "$0")/compare_runs.sh" "$script" "$work" "$build/bin/tevalon" \
  "$work/prefix/bin/tevalon"
