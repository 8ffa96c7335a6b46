#!/bin/sh
# Runs one script with --seed 7 twice, each time on a fresh writable folder and with the
# assets the program finds by itself, and compares host logs, screenshots, tree dumps and the
# files it saved byte for byte. A cross build's emulator (TEVALON_EMULATOR) starts the program.
#   compare_runs.sh SCRIPT WORK PROGRAM [SECOND_PROGRAM]
set -eu
script=$1 work=$2 first=$3 second=${4:-$3}
rm -rf "$work/1" "$work/2"
for run in 1 2; do
  program=$first
  [ "$run" = 2 ] && program=$second
  mkdir -p "$work/$run/shots"
  sed "s#SHOTS#$work/$run/shots#g" "$script" >"$work/$run/script.txt"
  env -u TEVALON_ASSETS ${TEVALON_EMULATOR:-} "$program" --headless --seed 7 \
    --writable "$work/$run/writable" --script "$work/$run/script.txt" \
    --host-log "$work/$run/host.jsonl" >"$work/$run/log.txt" 2>&1
done
test -s "$work/1/host.jsonl"
test -s "$work/1/shots/pause.png"
cmp "$work/1/host.jsonl" "$work/2/host.jsonl"
for file in "$work"/1/shots/*; do
  cmp "$file" "$work/2/shots/$(basename "$file")"
done
test -s "$work/1/writable/hardwareInfo.json"
for file in "$work"/1/writable/*; do
  cmp "$file" "$work/2/writable/$(basename "$file")"
done
echo "two seeded runs: same host log, same $(ls "$work/1/shots" | wc -l) screenshots and dumps," \
  "same $(ls "$work/1/writable" | wc -l) saved files"
