#!/bin/sh
# --stage N whose stage file cannot be read: the program says so on stderr and opens no game
# scene; the splash runs on as without the flag.
# A cross build's emulator (TEVALON_EMULATOR) starts the program.
#   unreadable_stage.sh PROGRAM ASSETS WORK
set -eu
program=$1 assets=$(cd "$2" && pwd) work=$3
rm -rf "$work"
mkdir -p "$work/assets/mapData"
for entry in "$assets"/*; do
  [ "$(basename "$entry")" = mapData ] || ln -s "$entry" "$work/assets/"
done
printf '{"map":[' >"$work/assets/mapData/mapData5.json"
printf 'wait 10\ndump %s/tree.json\n' "$work" >"$work/script.txt"
${TEVALON_EMULATOR:-} "$program" --headless --assets "$work/assets" --writable "$work/writable" \
  --stage 5 --script "$work/script.txt" >"$work/log.txt" 2>"$work/stderr.txt"
grep -q -- "--stage 5: the stage file cannot be read" "$work/stderr.txt"
grep -q '"IntroScene"' "$work/tree.json"
# Not "! grep": set -e leaves a negated command alone, so it could never stop the script.
if grep -q '"GameScene"' "$work/tree.json"; then
  echo "a game scene opened"
  exit 1
fi
echo "--stage 5 refused, the splash runs"
