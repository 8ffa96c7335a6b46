#!/bin/sh
# The manual page describes exactly what the program's --help lists: its flags, and with
# --notes also its environment variables and exit codes. Something added to the program and not
# to its page (or left on the page after it went) fails here.
# A cross build's emulator (TEVALON_EMULATOR) starts the program.
#   manual_matches_help.sh PROGRAM MANUAL [--notes]
set -eu
program=$1 manual=$2 notes=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
${TEVALON_EMULATOR:-} "$program" --help >"$work/help.txt"
MANWIDTH=200 man -l "$manual" 2>/dev/null | col -bx >"$work/manual.txt"

# The help's lines of one part: flags come first, the notes under "environment:" and "exit
# codes:". The page's entries of one section start 7 columns in.
help_part() {
  awk -v part="$1" '/^[a-z][a-z ]*:$/ { current = $0; next }
    { if (current == "" && /^usage:/) next; if ((current == "" ? "flags" : current) == part) print }' \
    "$work/help.txt"
}
manual_section() {
  awk -v section="$1" '/^[A-Z]/ { current = $0; next }
    current == section && /^       [^ ]/ { print }' "$work/manual.txt"
}
compare() {
  what=$1
  sort -u "$work/help.$what" >"$work/help.sorted"
  sort -u "$work/manual.$what" >"$work/manual.sorted"
  if ! test -s "$work/help.sorted" || ! cmp -s "$work/help.sorted" "$work/manual.sorted"; then
    echo "$manual and $program --help list different $what (< only --help, > only the page):"
    diff "$work/help.sorted" "$work/manual.sorted" | grep '^[<>]' || echo "< (none)"
    failed=1
  else
    echo "$(basename "$manual"): the same $(wc -l <"$work/help.sorted") $what as --help"
  fi
}

failed=0
help_part flags | sed -n 's/^ \{1,\}\(--[a-z][a-z-]*\).*/\1/p' >"$work/help.flags"
manual_section OPTIONS | sed -n 's/^ *\(--[a-z][a-z-]*\).*/\1/p' >"$work/manual.flags"
compare flags
if [ "$notes" = --notes ]; then
  # The names before the explanation, one or more a line ("XDG_DATA_HOME, HOME").
  help_part environment: | sed 's/^ *//; s/  .*//; s/, */\n/g' >"$work/help.variables"
  manual_section ENVIRONMENT | sed 's/^ *//; s/  .*//; s/, */\n/g' >"$work/manual.variables"
  compare variables
  help_part 'exit codes:' | awk '$1 ~ /^[0-9]+$/ { print $1 }' >"$work/help.codes"
  manual_section 'EXIT STATUS' | awk '$1 ~ /^[0-9]+$/ { print $1 }' >"$work/manual.codes"
  compare codes
fi
exit "$failed"
