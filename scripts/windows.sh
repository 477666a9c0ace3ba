#!/usr/bin/env bash
# The Windows stage: makes the release in dist/, takes the 32-bit console
# programs from its zip, checks what they link
# against and the version they carry, cross-builds the unit tests into
# build-win-tests and runs them under Wine, starts the shipped programs under
# Wine for the end-to-end cases, and checks both packages as a player unpacks
# them.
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
readonly SHIPPED="$WIN/shipped"
readonly DIST=dist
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

# `unpack ARCHIVE DIR`: the package as a player unpacks it, into an empty DIR.
unpack() {
  rm -rf "$2"
  mkdir -p "$2"
  (cd "$2" && cmake -E tar xf "$1")
}

# What a player unpacks: exactly the four files, the marker saying "yes",
# and the guide as the repository has it, with `eol` line ends.
check_contents() {
  local dir=$1 suffix=$2 eol=$3 expected
  expected="README.txt firstruncheck.voxa kdx-cvar-editor$suffix kdx-cvar-status$suffix "
  [ "$(cd "$dir" && LC_ALL=C ls -A | tr '\n' ' ')" = "$expected" ] ||
    fail "$dir holds: $(cd "$dir" && ls -A | tr '\n' ' ')"
  [ "$(cat "$dir/firstruncheck.voxa")" = yes ] && [ "$(wc -c <"$dir/firstruncheck.voxa")" -eq 3 ] ||
    fail "the marker in $dir is not \"yes\""
  cmp -s <(sed "s/\$/$eol/" README.txt) "$dir/README.txt" ||
    fail "the guide in $dir is not the repository's with its line ends"
}

# A Linux program that needs no library of the machine it runs on, and is the
# very file the native tests ran.
check_static() {
  local program=$1
  ! readelf -lW "$program" | grep -q 'INTERP' || fail "$program is not statically linked"
  cmp -s "$program" "$NATIVE/$(basename "$program")" ||
    fail "$program is not the program the native tests ran"
}

# The first start in the unpacked folder must be a first run.
check_first_start() {
  local dir=$1 launcher=$2 editor=$3
  KDX_PACKAGE_DIR="$dir" KDX_EDITOR="$dir/$editor" KDX_LAUNCHER="$launcher" \
    "$NATIVE/tests/kdx-end-to-end-tests" --gtest_filter='EditorPackage.*' --gtest_brief=1 ||
    fail "the first start in $dir is no first run"
}

# `check_package ARCHIVE SUFFIX EOL LAUNCHER`: the package unpacked as a
# player does, its programs named with SUFFIX and started with the launcher
# words given.
check_package() {
  local archive=$1 suffix=$2 eol=$3 launcher=$4 dir
  dir="$PWD/$WIN/unpacked-$(basename "$archive")"
  unpack "$archive" "$dir"
  check_contents "$dir" "$suffix" "$eol"
  if [ -z "$launcher" ]; then
    check_static "$dir/kdx-cvar-editor"
    check_static "$dir/kdx-cvar-status"
  fi
  check_first_start "$dir" "$launcher" "kdx-cvar-editor$suffix"
  say "$(basename "$archive"): the programs, the marker and the guide; a first run there"
}

step "readying the machine"
bash scripts/provision.sh windows

step "the release of these sources, into $DIST"
bash scripts/release.sh

step "the shipped programs, from the packages in $DIST"
(cd "$DIST" && sha256sum --quiet -c SHA256SUMS) || fail "the packages do not match SHA256SUMS"
zip=$(echo "$PWD/$DIST"/kdx-cvar-editor-*-win32.zip)
tgz=$(echo "$PWD/$DIST"/kdx-cvar-editor-*-Linux.tar.gz)
version=${zip##*/kdx-cvar-editor-}
version=${version%-win32.zip}
unpack "$zip" "$SHIPPED"
for program in kdx-cvar-editor.exe kdx-cvar-status.exe; do
  check_exe "$SHIPPED/$program"
  check_version "$SHIPPED/$program" "$version"
done

step "cross-building the unit tests in $WIN_TESTS"
cross_build "$WIN_TESTS" -DKDX_MINGW_THREADS=posix -DCMAKE_CROSSCOMPILING_EMULATOR=wine

step "building the native tests in $NATIVE"
configure_native "$NATIVE"
cmake --build "$NATIVE" -j"$(nproc)"

step "starting Wine in a prefix of its own"
start_wine

step "the unit tests, cross-built, under Wine"
ctest --test-dir "$WIN_TESTS" -L unit --output-on-failure

step "the end-to-end cases against the shipped programs under Wine"
cases_started=$SECONDS
KDX_EDITOR="$PWD/$SHIPPED/kdx-cvar-editor.exe" KDX_STATUS="$PWD/$SHIPPED/kdx-cvar-status.exe" \
  KDX_LAUNCHER=wine \
  KDX_CONSOLE_ATTRIBUTE="$PWD/$WIN_TESTS/tests/kdx-console-attribute.exe" \
  ctest --test-dir "$NATIVE" -L end-to-end --output-on-failure
say "the cases took $((SECONDS - cases_started)) s"

step "checking the packages"
check_package "$zip" .exe $'\r' wine
check_package "$tgz" "" "" ""

stop_wine
trap - EXIT
say "Windows stage done in $((SECONDS - started)) s"
