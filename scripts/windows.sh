#!/usr/bin/env bash
# The Windows stage: the shipped programs at work. It makes the release in
# dist/ (whose packages scripts/release.sh checks), cross-builds the unit
# tests into build-win-tests and runs them under Wine, runs the end-to-end
# cases against the Windows programs unpacked from the zip under Wine, and
# starts the editor of each package once where a player unpacked it: that
# must be a first run.
#
# The cases are those of the native test build in $KDX_NATIVE_BUILD (default
# build, the folder scripts/test.sh runs the suite in), built here when it is
# missing; the Linux programs in the tar.gz must be byte for byte that
# build's. All programs in one Wine prefix share one namespace of named
# mutexes, so the cases run one at a time, in a prefix of this stage's own,
# and nothing of Wine's outlives the stage.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh

readonly NATIVE="${KDX_NATIVE_BUILD:-build}"
readonly WIN=build-win
readonly WIN_TESTS=build-win-tests
readonly started=$SECONDS

# A fresh prefix with a server that stays up between the cases: a server
# started by a case's program would hold that case's output pipes open for as
# long as it lingers after the program ends.
start_wine() {
  local log="$WIN/wine.log"
  export WINEDEBUG=-all WINEPREFIX="$PWD/$WIN/wine-prefix"
  [ -d "$WINEPREFIX" ] && { wineserver -k 2>/dev/null || true; }
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  trap stop_wine EXIT
  wineserver -p </dev/null >/dev/null 2>&1
  # Into a file: the services that wineboot starts keep its output open. A
  # Wine that cannot run here may hang rather than fail, hence the limits.
  timeout 300 wine wineboot -i </dev/null >"$log" 2>&1 ||
    fail "Wine made no prefix within 300 s; what it said is in $log"
  # A program that really starts: `wine --version` says nothing of that.
  timeout 60 wine cmd.exe /c echo started </dev/null >"$log" 2>&1 || true
  grep -q '^started' "$log" || fail "Wine starts no program here: $(head -n 1 "$log")"
}

stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

# The variable in which the cases find a program: KDX_EDITOR for
# kdx-cvar-editor, KDX_STATUS for kdx-cvar-status.
program_variable() {
  local name=${1#kdx-cvar-}
  name=${name^^}
  echo "KDX_${name//-/_}"
}

# `first_start DIR SUFFIX LAUNCHER`: the editor's first start in the
# unpacked package DIR, started with the launcher words given.
first_start() {
  local dir=$1 suffix=$2 launcher=$3
  KDX_PACKAGE_DIR="$dir" KDX_EDITOR="$dir/kdx-cvar-editor$suffix" KDX_LAUNCHER="$launcher" \
    "$NATIVE/tests/kdx-end-to-end-tests" --gtest_filter='EditorPackage.*' --gtest_brief=1 ||
    fail "the first start in $dir is no first run"
  say "$dir: a first run at the first start"
}

step "readying the machine"
bash scripts/provision.sh windows

step "the release of these sources, into dist/"
bash scripts/release.sh
find_packages
readonly SHIPPED="$PWD/$WIN/shipped" UNPACKED_ZIP="$PWD/$WIN/unpacked-${ZIP##*/}" \
  UNPACKED_TGZ="$PWD/$WIN/unpacked-${TGZ##*/}"
unpack "$ZIP" "$SHIPPED"
unpack "$ZIP" "$UNPACKED_ZIP"
unpack "$TGZ" "$UNPACKED_TGZ"

step "cross-building the unit tests in $WIN_TESTS"
cmake --no-warn-unused-cli -S . -B "$WIN_TESTS" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DKDX_MINGW_THREADS=posix \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
cmake --build "$WIN_TESTS" -j"$(nproc)"

step "building the native tests in $NATIVE"
configure_native "$NATIVE"
cmake --build "$NATIVE" -j"$(nproc)"

# The native suite ran these very files. A build folder linked before the
# machine's C library changed keeps its old programs, which no longer match:
# remove it and run scripts/test.sh again.
step "the Linux programs in the tar.gz, byte for byte those of $NATIVE"
for program in "${SHIPPED_PROGRAMS[@]}"; do
  cmp -s "$UNPACKED_TGZ/$program" "$NATIVE/$program" ||
    fail "the tar.gz's $program is not $NATIVE/$program, which the native suite runs"
done

# From here on, what the programs put in TMPDIR stays in the checkout:
# Wine's server folder, the cases' game folders, the Linux editor's lock.
export TMPDIR="$PWD/$WIN/tmp"
mkdir -p "$TMPDIR"

step "starting Wine in a prefix of its own"
start_wine

step "the unit tests, cross-built, under Wine"
ctest --test-dir "$WIN_TESTS" -L unit --output-on-failure

step "the end-to-end cases against the shipped programs under Wine"
cases_started=$SECONDS
shipped=()
for program in "${SHIPPED_PROGRAMS[@]}"; do
  shipped+=("$(program_variable "$program")=$SHIPPED/$program.exe")
done
env "${shipped[@]}" KDX_LAUNCHER=wine \
  KDX_CONSOLE_ATTRIBUTE="$PWD/$WIN_TESTS/tests/kdx-console-attribute.exe" \
  ctest --test-dir "$NATIVE" -L end-to-end --output-on-failure
say "the cases took $((SECONDS - cases_started)) s"

step "the first start of each package"
first_start "$UNPACKED_ZIP" .exe wine
first_start "$UNPACKED_TGZ" "" ""

stop_wine
trap - EXIT
say "Windows stage done in $((SECONDS - started)) s"
