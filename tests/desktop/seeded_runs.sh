#!/bin/sh
# Runs one script twice with the same --seed, each time on a fresh writable folder, and
# compares host logs, screenshots and tree dumps byte for byte.
#   seeded_runs.sh PROGRAM ASSETS SCRIPT WORK
set -eu
program=$1 assets=$2 script=$3 work=$4
rm -rf "$work"
for run in 1 2; do
  mkdir -p "$work/$run/shots"
  sed "s#SHOTS#$work/$run/shots#g" "$script" >"$work/$run/script.txt"
  "$program" --headless --seed 7 --assets "$assets" --writable "$work/$run/writable" \
    --script "$work/$run/script.txt" --host-log "$work/$run/host.jsonl" >"$work/$run/log.txt" 2>&1
done
test -s "$work/1/host.jsonl"
test -s "$work/1/shots/pause.png"
cmp "$work/1/host.jsonl" "$work/2/host.jsonl"
for file in "$work"/1/shots/*; do
  cmp "$file" "$work/2/shots/$(basename "$file")"
done
echo "two seeded runs: same host log, same $(ls "$work/1/shots" | wc -l) screenshots and dumps"
