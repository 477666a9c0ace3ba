#!/usr/bin/env bash
# Builds the whole native suite, the editor it runs included, under
# AddressSanitizer and UndefinedBehaviorSanitizer with no recovery, and runs
# it: any finding fails the test it shows in.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
bash scripts/provision.sh build
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"
# The sanitizers link only dynamically.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DKDX_STATIC=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
