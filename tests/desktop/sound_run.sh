#!/bin/sh
# The real program's sound, heard through SDL's disk audio driver (a file of the samples the
# device would have played): music and effects play, and the saved switches and the pause
# popup's music switch silence them.
# A cross build's emulator (TEVALON_EMULATOR) starts the program.
#   sound_run.sh PROGRAM WORK
set -eu
program=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

# RUN NAME HARDWARE SCRIPT: stage 1 with the given device settings ("" for none), the script,
# then 1.5 s of real time so the driver writes what plays.
run() {
  name=$1 hardware=$2 script=$3
  mkdir -p "$work/$name"
  [ -z "$hardware" ] || printf '%s' "$hardware" >"$work/$name/hardwareInfo.json"
  printf 'wait 30\n%s\npace 90\n' "$script" >"$work/$name.txt"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" \
    ${TEVALON_EMULATOR:-} "$program" --headless --audio --seed 7 --stage 1 \
    --writable "$work/$name" --script "$work/$name.txt" >"$work/$name.log" 2>&1
}

# CHECK NAME WHAT: "sound" (loud samples somewhere), "silence" (no sample but 0) or
# "ends-silent" (sound, then the last half second silent). Samples are 16-bit stereo.
check() {
  python3 - "$work/$1.raw" "$2" <<'PY'
import array, sys
path, want = sys.argv[1], sys.argv[2]
samples = array.array("h", open(path, "rb").read())
if sys.byteorder == "big":
    samples.byteswap()
tail = samples[-2 * 22050:]
loud = sum(1 for s in samples if abs(s) > 1000)
quiet_tail = all(s == 0 for s in tail)
ok = {"sound": loud > 1000, "silence": loud == 0 and all(s == 0 for s in samples),
      "ends-silent": loud > 1000 and quiet_tail}[want]
print(f"{path}: {len(samples) // 2} frames, {loud} loud samples, tail silent: {quiet_tail}")
sys.exit(0 if ok and len(samples) > 44100 else 1)
PY
}

run music "" ""
check music sound
run effects '{"control":1,"sound_bgm":false,"sound_eff":true}' "key right"
check effects sound
run muted '{"control":1,"sound_bgm":false,"sound_eff":false}' "key right"
check muted silence
# The pause popup's music switch: the music stops (its click ends well before the tail).
run switched "" "key back
wait 40
tap 278 436
pace 30"
check switched ends-silent
echo "sound heard; the switches silence it"
