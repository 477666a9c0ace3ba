#!/usr/bin/env bash
# Builds the editor and the benchmark as a release and runs the benchmark:
# the editor and the floor program side by side, on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
bash scripts/provision.sh build
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DBUILD_TESTING=OFF -DKDX_BENCH=ON >/dev/null
cmake --build build-bench --target kdx-bench kdx-status-bench -j"$(nproc)"
build-bench/bench/kdx-bench
# The status program over 1 GiB of scripts, beside wc -l.
build-bench/bench/kdx-status-bench
