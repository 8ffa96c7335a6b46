#!/bin/sh
# The manual page describes exactly the flags that the program's --help lists: a flag added
# to the program and not to its page (or left on the page after it went) fails here.
#   manual_lists_flags.sh PROGRAM MANUAL
set -eu
program=$1 manual=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" --help | sed -n 's/^ \{1,\}\(--[a-z][a-z-]*\).*/\1/p' | sort -u >"$work/help"
# The entries of the rendered page's OPTIONS section.
MANWIDTH=200 man -l "$manual" 2>/dev/null | col -bx |
  awk '/^[A-Z]/ { section = $0 } section == "OPTIONS" && /^       --/ { print $1 }' |
  sort -u >"$work/manual"
test -s "$work/help"
if ! cmp -s "$work/help" "$work/manual"; then
  echo "$manual and $program --help list different flags (< only --help, > only the page):"
  diff "$work/help" "$work/manual" | grep '^[<>]'
  exit 1
fi
echo "$(basename "$manual"): the same $(wc -l <"$work/help") flags as --help"
