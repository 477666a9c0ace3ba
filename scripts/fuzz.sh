#!/usr/bin/env bash
# Builds the session fuzzer with clang, replays its seed corpus, then fuzzes
# from it for a bounded time: `scripts/fuzz.sh [seconds]` (default 60).
# New inputs go to build-fuzz/found, emptied at each start; a failing one is
# kept in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
bash scripts/provision.sh fuzz
seconds="${1:-60}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=OFF -DKDX_FUZZ=ON >/dev/null
cmake --build build-fuzz --target kdx-fuzz-session -j"$(nproc)"
fuzzer=build-fuzz/fuzz/kdx-fuzz-session
"$fuzzer" -runs=0 fuzz/corpus
found=build-fuzz/found
rm -rf "$found"
mkdir -p "$found"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ "$found" fuzz/corpus
