#!/bin/sh
# Makes the .debs as a release does (cpack), has lintian review them, checks the service's
# systemd unit, unpacks both into a fresh root and runs what is installed there: the game plays
# a seeded script exactly as the build's program does (so it found all its assets by itself),
# and the service, started with its unit's command line as an unprivileged user, listens.
#   debian_packages.sh SOURCE BUILD WORK
set -eu
source=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work/debs" "$work/root"
work=$(cd "$work" && pwd)

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/debs" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
# No error or warning, and no override: the project has none.
status=0
lintian --fail-on error,warning,override "$work"/debs/*.deb >"$work/lintian.log" 2>&1 || status=$?
grep -v 'root privileges' "$work/lintian.log" || true
[ "$status" = 0 ]
echo "lintian: no error or warning in $(cd "$work/debs" && echo *.deb)"

root=$work/root
for deb in "$work"/debs/*.deb; do
  dpkg-deb -x "$deb" "$root"
done
desktop-file-validate "$root/usr/share/applications/tevalon.desktop"
# Each copyright file ends with the project's licence as LICENSE words it (less its copyright
# line): the stand-alone Expat paragraph, read back.
tail -n +3 "$source/LICENSE" >"$work/licence"
for package in tevalon tevalon-matchd; do
  awk 'prev == "" && /^License: Expat$/ { inside = 1; prev = $0; next }
       inside && !/^ / { inside = 0 }
       inside { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }
       { prev = $0 }' "$root/usr/share/doc/$package/copyright" >"$work/licence.$package"
  cmp "$work/licence" "$work/licence.$package"
done

# The unit as installed, its program looked up in the unpacked root instead of /usr.
unit=$root/usr/lib/systemd/system/tevalon-matchd.service
grep -q '^ExecStart=/usr/games/tevalon-matchd --bind 127.0.0.1 --port 7777 $TEVALON_MATCHD_OPTIONS$' \
  "$unit"
grep -q '^EnvironmentFile=-/etc/default/tevalon-matchd$' "$unit"
grep -q '^DynamicUser=yes$' "$unit"
grep -q '^User=tevalon-matchd$' "$unit"
sed "s#^ExecStart=/usr/#ExecStart=$root/usr/#" "$unit" >"$work/tevalon-matchd.service"
MANPATH=$root/usr/share/man systemd-analyze verify "$work/tevalon-matchd.service"
# Exposure at most 2.0 of 10 (the threshold counts tenths).
systemd-analyze security --offline=true --threshold=20 "$work/tevalon-matchd.service" |
  tail -n 1

sh "$source/tests/desktop/compare_runs.sh" "$source/tests/desktop/seeded_run.txt" "$work/runs" \
  "$build/bin/tevalon" "$root/usr/games/tevalon"

# The service's command line, on a port of the system's choosing (a later --port wins), as an
# unprivileged user when the test runs as root; readable by that user from a folder of its own.
# Without an environment file its options are none.
service=$(mktemp -d)
pid=""
trap 'rm -rf "$service"; [ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT
chmod 755 "$service"
cp "$root/usr/games/tevalon-matchd" "$service/"
command=$(sed -n "s#^ExecStart=/usr/games/tevalon-matchd\(.*\) \$TEVALON_MATCHD_OPTIONS\$#$service/tevalon-matchd\1#p" \
  "$unit")
test -n "$command"
unprivileged=""
if [ "$(id -u)" = 0 ]; then
  unprivileged="setpriv --reuid=65534 --regid=65534 --clear-groups --no-new-privs"
fi
# shellcheck disable=SC2086 # the unit's words, split as systemd splits them
$unprivileged $command --port 0 >"$work/matchd.out" 2>"$work/matchd.err" &
pid=$!
for _ in $(seq 200); do
  grep -q 'listening on' "$work/matchd.out" && break
  sleep 0.05
done
grep 'listening on 127\.0\.0\.1:[1-9]' "$work/matchd.out"
kill -TERM "$pid"
wait "$pid"
pid=""
grep -q 'stopped' "$work/matchd.err"
