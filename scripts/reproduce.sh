#!/usr/bin/env bash
# Shows that a release is reproducible: builds it again from a copy of the
# sources in another folder, later and under another umask, and compares the
# bytes of every file in dist/ with those of this folder's release (made
# first when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh

source_date

step "the release in this folder"
[ -s dist/SHA256SUMS ] || bash scripts/release.sh

step "the release again from a copy elsewhere"
copy=$(mktemp -d /tmp/kdx-reproduce-XXXXXX)
trap 'rm -rf "$copy"' EXIT
git ls-files -z | xargs -0 cp --parents -t "$copy"
(umask 077 && cd "$copy" && bash scripts/release.sh >"$copy.log" 2>&1) ||
  fail "the second release failed; see $copy.log"

step "comparing"
[ "$(cd dist && ls)" = "$(cd "$copy/dist" && ls)" ] || fail "the two releases hold other files"
for file in dist/*; do
  cmp "$file" "$copy/$file" || fail "$file differs between the two releases"
done
say "both releases are byte for byte the same: $(cd dist && ls | tr '\n' ' ')"
