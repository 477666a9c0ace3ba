#!/usr/bin/env bash
# Checks the form of the player's guide, never its wording: printable ASCII
# and LF line ends only (no CR, no tab), no line over 78 characters, no blank
# at a line's end, and a line end after the last line.
#
#   bash scripts/check-guide.sh [FILE]     (default: README.txt)
set -euo pipefail
export LC_ALL=C
guide=${1:-"$(dirname "$0")/../README.txt"}
fail() {
  printf 'check-guide.sh: %s: %s\n' "$guide" "$*" >&2
  exit 1
}
[ -s "$guide" ] || fail "missing or empty"
bad=$(grep -n -m1 '[^ -~]' "$guide" | cut -d: -f1 || true)
[ -z "$bad" ] || fail "line $bad holds a byte that is no printable ASCII (CR, tab, ...)"
long=$(awk 'length > 78 { print FNR ": " length " characters"; exit }' "$guide")
[ -z "$long" ] || fail "line $long, more than 78"
trailing=$(grep -n -m1 ' $' "$guide" | cut -d: -f1 || true)
[ -z "$trailing" ] || fail "line $trailing ends in a blank"
[ "$(tail -c1 "$guide" | od -An -tx1 | tr -d ' ')" = 0a ] || fail "the last line has no line end"
