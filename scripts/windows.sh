#!/usr/bin/env bash
# The Windows stage: cross-builds the 32-bit console executable into build-win,
# checks what it links against and the version it carries, starts that very
# file under Wine for the end-to-end cases, and checks the packages a player
# unpacks.
#
# The 32-bit Wine is itself an i386 program. Where the kernel runs no i386
# code, qemu-user runs it (scripts/i386.sh sets that up), and the stage says so.
#
# The cases are driven by the native test binary of $KDX_NATIVE_BUILD (default
# build, the folder scripts/test.sh uses), which is configured and built here
# when it is missing. All programs in one Wine prefix share one namespace of
# named mutexes, so the cases run one at a time, in a prefix of this stage's
# own, and nothing of Wine's outlives the stage.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/i386.sh

readonly NATIVE="${KDX_NATIVE_BUILD:-build}"
readonly WIN=build-win
readonly EXE="$WIN/kdx-cvar-editor.exe"
readonly WINE=wine
readonly started=$SECONDS
STEP="starting"

say() { printf '== %s\n' "$*"; }
step() {
  STEP=$1
  say "$1"
}
fail() {
  printf 'windows.sh: %s\n' "$*" >&2
  exit 1
}
# Any other failure: which step, function and command, in one line.
on_error() {
  local status=$1 command=$2 where=""
  [ "$BASH_SUBSHELL" -eq 0 ] || exit "$status"
  if [ "${FUNCNAME[1]:-main}" != main ]; then
    where=" (in ${FUNCNAME[1]})"
  fi
  printf 'windows.sh: %s: `%s`%s failed with status %s\n' "$STEP" "$command" "$where" \
    "$status" >&2
  exit "$status"
}
trap 'on_error $? "$BASH_COMMAND"' ERR

# The i386 packages can be installed only once the architecture is known.
add_i386() {
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  $SUDO dpkg --add-architecture i386
}

cross_build() {
  cmake --no-warn-unused-cli -S . -B "$WIN" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build "$WIN" -j"$(nproc)"
}

# A 32-bit console program that needs no DLL but the system's.
check_exe() {
  local headers dlls
  headers=$(i686-w64-mingw32-objdump -p "$EXE")
  grep -q "^Magic.*(PE32)" <<<"$headers" || fail "$EXE is not PE32"
  grep -q "^Subsystem.*(Windows CUI)" <<<"$headers" || fail "$EXE is no console program"
  i686-w64-mingw32-objdump -f "$EXE" | grep -q "^architecture: i386," || fail "$EXE is not for i386"
  dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -f)
  [ "$(tr 'A-Z' 'a-z' <<<"$dlls" | tr '\n' ' ')" = "kernel32.dll msvcrt.dll " ] ||
    fail "$EXE needs DLLs beyond the system's: $(tr '\n' ' ' <<<"$dlls")"
  say "$EXE: PE32 console program for i386, imports $(tr '\n' ' ' <<<"$dlls")"
}

# The version block, read back from the executable by windres.
check_version() {
  local version=$1 numbers=${1//./, } rc field
  rc=$(i686-w64-mingw32-windres -i "$EXE" -J coff -O rc)
  for field in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
    'VALUE "ProductName", "KDX CVAR Editor"' 'VALUE "FileDescription", "' \
    'VALUE "OriginalFilename", "kdx-cvar-editor.exe"'; do
    grep -qF "$field" <<<"$rc" || fail "the version block of $EXE lacks $field"
  done
  say "$EXE: version block $version"
}

native_tests() {
  configure_native "$NATIVE"
  cmake --build "$NATIVE" -j"$(nproc)" --target kdx-tests kdx-cvar-editor
}

# A fresh prefix with a server that stays up between the cases: a server
# started by a case's editor would hold that case's output pipes open for as
# long as it lingers after the editor ends.
start_wine() {
  local log
  export WINEDEBUG=-all WINEPREFIX="$PWD/$WIN/wine-prefix"
  [ -d "$WINEPREFIX" ] && { wineserver -k 2>/dev/null || true; }
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  trap stop_wine EXIT
  wineserver -p </dev/null >/dev/null 2>&1
  # Into a file: the services that wineboot starts keep its output open. A
  # Wine that cannot run here may hang rather than fail, hence the limits.
  log="$WIN/wine.log"
  timeout 300 "$WINE" wineboot -i </dev/null >"$log" 2>&1 ||
    fail "Wine made no prefix within 300 s; what it said is in $log"
  # A program that really starts: `wine --version` says nothing of that.
  timeout 60 "$WINE" cmd.exe /c echo started </dev/null >"$log" 2>&1 || true
  grep -q '^started' "$log" || fail "Wine starts no program here: $(head -n 1 "$log")"
}

stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

run_cases() {
  KDX_EDITOR="$PWD/$EXE" KDX_LAUNCHER="$WINE" "$NATIVE/tests/kdx-tests" \
    --gtest_filter='EndToEnd*:-EndToEndPackage.*' --gtest_brief=1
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
    "$NATIVE/tests/kdx-tests" --gtest_filter='EndToEndPackage.*' --gtest_brief=1 ||
    fail "the first start of $archive unpacked is no first run"
  rm -rf "$dir"
  say "$archive: the program, the marker and the README; a first run there"
}

check_packages() {
  local version=$1
  check_package "$PWD/$NATIVE/kdx-cvar-editor-$version-Linux.tar.gz" kdx-cvar-editor ""
  check_package "$PWD/$WIN/kdx-cvar-editor-$version-win32.zip" kdx-cvar-editor.exe "$WINE"
}

step "installing what is missing"
add_i386
need_packages "${BUILD_PACKAGES[@]}" g++-mingw-w64-i686-win32 wine wine32:i386

step "making this machine run 32-bit x86 programs"
ensure_i386 "$WIN/i386-probe"
say "i386 programs run $I386_RUNNER"

step "cross-building the 32-bit Windows console program in $WIN"
cross_build
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WIN/CMakeCache.txt")
check_exe
check_version "$version"
(cd "$WIN" && cpack -G ZIP >/dev/null)

step "building the native tests and package in $NATIVE"
native_tests
(cd "$NATIVE" && cpack -G TGZ >/dev/null)

step "starting Wine in a prefix of its own"
start_wine

step "the end-to-end cases against $EXE under $WINE, i386 code run $I386_RUNNER"
cases_started=$SECONDS
run_cases
say "the cases took $((SECONDS - cases_started)) s"

step "checking the packages"
check_packages "$version"

stop_wine
trap - EXIT
say "Windows stage done in $((SECONDS - started)) s"
