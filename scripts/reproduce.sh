#!/usr/bin/env bash
# Shows that a release is reproducible: builds it again from a copy of the
# sources in another folder, later and under another umask, and compares the
# bytes of every file in dist/ with those of this folder's release (made
# first when there is none).
#
# The copy is build-reproduce/source and its release's output goes to
# build-reproduce/release.log; the copy is removed once both releases match,
# and kept for a look when they do not. The copy sees no repository above
# it, so that it builds from its files and SOURCE_DATE_EPOCH alone.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh

source_date
readonly WORK=build-reproduce
readonly COPY="$PWD/$WORK/source" LOG="$PWD/$WORK/release.log"

step "the release in this folder"
[ -s dist/SHA256SUMS ] || bash scripts/release.sh

step "the release again from a copy in $WORK"
rm -rf "$WORK"
mkdir -p "$COPY"
git ls-files -z | xargs -0 cp --parents -t "$COPY"
(umask 077 && cd "$COPY" && GIT_CEILING_DIRECTORIES="$PWD/.." bash scripts/release.sh >"$LOG" 2>&1) ||
  fail "the second release failed; see $LOG"

step "comparing"
[ "$(cd dist && ls)" = "$(cd "$COPY/dist" && ls)" ] || fail "the two releases hold other files"
for file in dist/*; do
  cmp "$file" "$COPY/$file" || fail "$file differs between the two releases"
done
rm -rf "$COPY"
say "both releases are byte for byte the same: $(cd dist && ls | tr '\n' ' ')"
