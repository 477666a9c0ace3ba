#!/usr/bin/env bash
# The Windows stage: cross-builds the 32-bit console program into build-win
# and its unit tests into build-win-tests, checks what the program links against and the version
# it carries, runs the unit tests under Wine, starts that very program under
# Wine for the end-to-end cases, and checks the packages a player unpacks.
#
# The end-to-end cases are driven by the native test build in
# $KDX_NATIVE_BUILD (default build, the folder scripts/test.sh uses), built
# here when it is missing. All programs in one Wine prefix share one
# namespace of named mutexes, so the cases run one at a time, in a prefix of
# this stage's own, and nothing of Wine's outlives the stage.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh

readonly NATIVE="${KDX_NATIVE_BUILD:-build}"
readonly WIN=build-win
readonly WIN_TESTS=build-win-tests
readonly EXE="$WIN/kdx-cvar-editor.exe"
readonly started=$SECONDS

# `cross_build DIR [CMake settings]`
cross_build() {
  local dir=$1
  shift
  cmake --no-warn-unused-cli -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

# A 32-bit console program that needs no DLL but the system's.
check_exe() {
  local headers dlls
  headers=$(i686-w64-mingw32-objdump -p "$1")
  grep -q "^Magic.*(PE32)" <<<"$headers" || fail "$1 is not PE32"
  grep -q "^Subsystem.*(Windows CUI)" <<<"$headers" || fail "$1 is no console program"
  i686-w64-mingw32-objdump -f "$1" | grep -q "^architecture: i386," || fail "$1 is not for i386"
  dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  [ "$dlls" = "kernel32.dll msvcrt.dll " ] || fail "$1 needs DLLs beyond the system's: $dlls"
  say "$1: PE32 console program for i386, imports $dlls"
}

# The version block, read back from the executable by windres.
check_version() {
  local exe=$1 version=$2 rc field
  rc=$(i686-w64-mingw32-windres -i "$exe" -J coff -O rc)
  for field in "FILEVERSION ${version//./, }" "PRODUCTVERSION ${version//./, }" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
    'VALUE "ProductName", "KDX CVAR Editor"' 'VALUE "FileDescription", "' \
    "VALUE \"OriginalFilename\", \"$(basename "$exe")\""; do
    grep -qF "$field" <<<"$rc" || fail "the version block of $exe lacks $field"
  done
  say "$exe: version block $version"
}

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

# Unpacks the archive into an empty folder, which must then hold exactly the
# program, the marker and the README, and starts the program there with the
# launcher words given: the package case checks that the marker makes that a
# first run.
check_package() {
  local archive=$1 program=$2 launcher=$3 dir
  dir=$(mktemp -d)
  (cd "$dir" && cmake -E tar xf "$archive")
  [ "$(cd "$dir" && find . -mindepth 1 | sort | tr '\n' ' ')" = \
    "./README.md ./firstruncheck.voxa ./$program " ] ||
    fail "$archive holds: $(cd "$dir" && find . -mindepth 1 | tr '\n' ' ')"
  [ "$(cat "$dir/firstruncheck.voxa")" = yes ] && [ "$(wc -c <"$dir/firstruncheck.voxa")" -eq 3 ] ||
    fail "the marker in $archive is not \"yes\""
  cmp -s README.md "$dir/README.md" || fail "the README in $archive is not the repository's"
  KDX_PACKAGE_DIR="$dir" KDX_EDITOR="$dir/$program" KDX_LAUNCHER="$launcher" \
    "$NATIVE/tests/kdx-end-to-end-tests" --gtest_filter='EditorPackage.*' --gtest_brief=1 ||
    fail "the first start of $archive unpacked is no first run"
  rm -rf "$dir"
  say "$archive: the program, the marker and the README; a first run there"
}

step "readying the machine"
bash scripts/provision.sh windows

step "cross-building the 32-bit Windows console program in $WIN"
cross_build "$WIN" -DBUILD_TESTING=OFF
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WIN/CMakeCache.txt")
check_exe "$EXE"
check_version "$EXE" "$version"
(cd "$WIN" && cpack -G ZIP >/dev/null)

step "cross-building the unit tests in $WIN_TESTS"
cross_build "$WIN_TESTS" -DKDX_MINGW_THREADS=posix -DCMAKE_CROSSCOMPILING_EMULATOR=wine

step "building the native tests and package in $NATIVE"
configure_native "$NATIVE"
cmake --build "$NATIVE" -j"$(nproc)"
(cd "$NATIVE" && cpack -G TGZ >/dev/null)

step "starting Wine in a prefix of its own"
start_wine

step "the unit tests, cross-built, under Wine"
ctest --test-dir "$WIN_TESTS" -L unit --output-on-failure

step "the end-to-end cases against $EXE under Wine"
cases_started=$SECONDS
KDX_EDITOR="$PWD/$EXE" KDX_LAUNCHER=wine ctest --test-dir "$NATIVE" -L end-to-end \
  --output-on-failure
say "the cases took $((SECONDS - cases_started)) s"

step "checking the packages"
check_package "$PWD/$NATIVE/kdx-cvar-editor-$version-Linux.tar.gz" kdx-cvar-editor ""
check_package "$PWD/$WIN/kdx-cvar-editor-$version-win32.zip" kdx-cvar-editor.exe wine

stop_wine
trap - EXIT
say "Windows stage done in $((SECONDS - started)) s"
