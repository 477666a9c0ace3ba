#!/usr/bin/env bash
# Builds the editor and the benchmark as a release and runs the benchmark:
# the editor and the floor program side by side, on this machine, then the
# status program over 1 GiB of scripts beside wc -l.
#
#   bash scripts/bench.sh [editor|status]   one of the two alone
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
which=${1:-all}
case $which in
  all | editor | status) ;;
  *) fail "unknown benchmark '$which': editor or status, or none for both" ;;
esac
bash scripts/provision.sh build
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DBUILD_TESTING=OFF -DKDX_BENCH=ON >/dev/null
cmake --build build-bench --target kdx-bench kdx-status-bench -j"$(nproc)"
if [ "$which" != status ]; then
  build-bench/bench/kdx-bench
fi
if [ "$which" != editor ]; then
  build-bench/bench/kdx-status-bench
fi
