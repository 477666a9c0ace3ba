#!/usr/bin/env bash
# Builds the programs and the benchmarks as a release and runs them, on this
# machine: the editor and the floor program side by side, the status program
# over 1 GiB of scripts beside wc -l, and the fixer's tidy of 1 GiB beside cp
# and sync.
#
#   bash scripts/bench.sh [editor|status|fix]   one of them alone
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
which=${1:-all}
case $which in
  all | editor | status | fix) ;;
  *) fail "unknown benchmark '$which': editor, status or fix, or none for all" ;;
esac
bash scripts/provision.sh build
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DBUILD_TESTING=OFF -DKDX_BENCH=ON >/dev/null
cmake --build build-bench --target kdx-bench kdx-status-bench kdx-fix-bench -j"$(nproc)"
if [ "$which" = all ] || [ "$which" = editor ]; then
  build-bench/bench/kdx-bench
fi
if [ "$which" = all ] || [ "$which" = status ]; then
  build-bench/bench/kdx-status-bench
fi
if [ "$which" = all ] || [ "$which" = fix ]; then
  build-bench/bench/kdx-fix-bench
fi
