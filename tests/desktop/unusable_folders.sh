#!/bin/sh
# Folders the program cannot play with: it stops before its first frame with one line on
# stderr and an exit code of its own, and writes nothing.
# A cross build's emulator (TEVALON_EMULATOR) starts the program.
#   unusable_folders.sh PROGRAM ASSETS WORK
set -eu
program=$1 assets=$(cd "$2" && pwd) work=$3
rm -rf "$work"
mkdir -p "$work/broken-assets/GameData"
for entry in "$assets"/*; do
  [ "$(basename "$entry")" = GameData ] || ln -s "$entry" "$work/broken-assets/"
done
printf 'the player wrote this' >"$work/a-file"

# CASE CODE TEXT ARGS...: the exit code, and the one line on stderr containing TEXT.
case_() {
  code=$1 text=$2
  shift 2
  status=0
  ${TEVALON_EMULATOR:-} "$program" --headless "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
  if [ "$status" -ne "$code" ] || [ "$(wc -l <"$work/err.txt")" -ne 1 ] ||
    ! grep -q -- "$text" "$work/err.txt"; then
    echo "$*: exit $status (want $code), stderr:"
    cat "$work/err.txt"
    exit 1
  fi
  echo "$*: $(cat "$work/err.txt")"
}

case_ 73 "writable folder $work/a-file is not a folder" --writable "$work/a-file"
case_ 73 "cannot make the writable folder $work/a-file/saves" --writable "$work/a-file/saves"
[ "$(cat "$work/a-file")" = "the player wrote this" ]
case_ 66 "assets folder $work/none is not a folder" --assets "$work/none" \
  --writable "$work/never"
case_ 66 "GameData/text.json is missing or unreadable" --assets "$work/broken-assets" \
  --writable "$work/never"
[ ! -e "$work/never" ]
# A usable writable folder keeps no trace of the check.
${TEVALON_EMULATOR:-} "$program" --headless --writable "$work/fine" --frames 1 >/dev/null 2>&1
[ ! -e "$work/fine/.tevalon-write-check" ]
echo "unusable folders stop the program; nothing written"
