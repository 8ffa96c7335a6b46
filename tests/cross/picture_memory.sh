#!/usr/bin/env bash
# Peak memory of the headless game with a promotion catalogue whose one picture lies about its
# size: a 46-byte WebP that declares 16383 x 16383, and a PNG of about 109 KB that really is
# 30000 x 30000 (one bit a pixel), both named ".webp". Each is measured on the run that
# downloads it and on a later start that finds it on disk; a legal 2048 x 2048 picture is
# measured beside them, and a catalogue of 100 entries with a different legal 2048 x 2048
# picture each. Prints one line per run: picture, run, peak resident memory in MiB,
# exit status. The server is the demo catalogue server on 127.0.0.1.
#   [GAME=PROGRAM] tests/cross/picture_memory.sh [BUILD_DIR]   (GAME: another build of the game)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
game=${GAME:-$build/bin/tevalon}
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

mkdir -p "$work/pictures"
python3 - "$work/pictures" <<'EOF'
import struct, sys, zlib
folder = sys.argv[1]

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

# A VP8 key frame header claiming 16383 x 16383, with a few bytes of partition after it.
frame = bytes([0x50, 0x01, 0x00, 0x9d, 0x01, 0x2a]) + struct.pack("<HH", 16383, 16383) + bytes(16)
webp = b"RIFF" + struct.pack("<I", 4 + 8 + len(frame)) + b"WEBP" + b"VP8 " + struct.pack("<I", len(frame)) + frame
assert len(webp) == 46
open(folder + "/huge_webp.webp", "wb").write(webp)

def png(width, height, depth, colour, row):
    raw = zlib.compressobj(9)
    body = b"".join(raw.compress(b"\0" + row) for _ in range(height)) + raw.flush()
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", body) + chunk(b"IEND", b"")

open(folder + "/huge_png.webp", "wb").write(png(30000, 30000, 1, 0, bytes(3750)))
legal = png(2048, 2048, 8, 2, bytes(range(256)) * 24)
open(folder + "/legal.webp", "wb").write(legal)
for i in range(100):
    open(folder + "/many%d.webp" % i, "wb").write(legal)
EOF

printf 'pace 360\n' >"$work/script"

for picture in huge_webp huge_png legal many; do
  # The server answers one push catalogue: one server per picture.
  mkdir -p "$work/catalogue-$picture"
  if [ "$picture" = many ]; then
    entries=$(for i in $(seq 0 99); do
      printf '{"IMG_URL": "@BASE@/pictures/many%d", "AOS_PACKAGE": "com.example.promo%d"}\n' "$i" "$i"
    done | paste -sd,)
  else
    entries=$(printf '{"IMG_URL": "@BASE@/pictures/%s", "AOS_PACKAGE": "com.example.promo"}' "$picture")
  fi
  printf '{"PACKAGE": [%s]}' "$entries" >"$work/catalogue-$picture/push.json"
  rm -f "$work/port"
  "$build/bin/tevalon-serve-catalogue" --catalogues "$work/catalogue-$picture" \
    --pictures "$work/pictures" --port 0 --port-file "$work/port" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
  base="http://127.0.0.1:$(cat "$work/port")"
  writable="$work/writable-$picture"
  mkdir -p "$writable"
  # A player who has played before, so the main scene and its promotion follow the splash.
  printf '{"saveCount":1,"itemList":[2,2,1],"score":[0,0],"starList":[3]}' >"$writable/userInfo.json"
  printf '{"agree_kr":true}' >"$writable/hardwareInfo.json"
  for run in download later; do
    status=0
    /usr/bin/time -f %M -o "$work/rss" "$game" --headless --writable "$writable" \
      --cross-catalogue "$base/push.json" --script "$work/script" \
      >"$work/$picture-$run.log" 2>&1 || status=$?
    printf '%-10s %-8s %6d MiB  exit %d\n' "$picture" "$run" $(($(tail -1 "$work/rss") / 1024)) "$status"
  done
  kill "$server" && wait "$server" 2>/dev/null || true
  server=
done
