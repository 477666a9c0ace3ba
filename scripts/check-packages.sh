#!/usr/bin/env bash
# Checks the release in dist/ as a player gets it, without running anything
# of it; scripts/release.sh runs it after packing, and it runs as well beside
# downloaded packages copied into dist/:
#
# - dist/ holds the two packages of one version and SHA256SUMS, which
#   `sha256sum -c` accepts;
# - each package, unpacked into build-packages/, holds exactly the shipped
#   programs, the marker saying "yes" in three bytes, and this checkout's
#   guide with the package's line ends (CR LF in the zip, LF in the tar.gz);
# - each Windows program is a 32-bit console program for i386 that imports
#   only the system's DLLs, with a version block of the package's version;
# - each Linux program is an x86-64 program linked statically.
#
# The shipped programs are those SHIPPED_PROGRAMS in scripts/stage.sh names.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh

readonly UNPACKED=build-packages

# `check_contents DIR SUFFIX EOL`: exactly the programs named with SUFFIX,
# the marker and the guide, which has EOL before each LF.
check_contents() {
  local dir=$1 suffix=$2 eol=$3 expected held
  expected=$(printf '%s\n' README.txt firstruncheck.voxa "${SHIPPED_PROGRAMS[@]/%/$suffix}" |
    LC_ALL=C sort | tr '\n' ' ')
  held=$(cd "$dir" && LC_ALL=C ls -A | tr '\n' ' ')
  [ "$held" = "$expected" ] || fail "$dir holds $held, not $expected"
  [ "$(cat "$dir/firstruncheck.voxa")" = yes ] && [ "$(wc -c <"$dir/firstruncheck.voxa")" -eq 3 ] ||
    fail "the marker in $dir is not \"yes\""
  cmp -s <(sed "s/\$/$eol/" README.txt) "$dir/README.txt" ||
    fail "the guide in $dir is not the repository's with its line ends"
}

# A 32-bit console program that needs no DLL but the system's.
check_exe() {
  local headers dlls
  headers=$(i686-w64-mingw32-objdump -f -p "$1" 2>/dev/null) || fail "$1 is no Windows program"
  grep -q "^Magic.*(PE32)" <<<"$headers" || fail "$1 is not PE32"
  grep -q "^Subsystem.*(Windows CUI)" <<<"$headers" || fail "$1 is no console program"
  grep -q "^architecture: i386," <<<"$headers" || fail "$1 is not for i386"
  dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  [ "$dlls" = "kernel32.dll msvcrt.dll " ] || fail "$1 needs DLLs beyond the system's: $dlls"
  say "$1: PE32 console program for i386, imports $dlls"
}

# The version block, read back from the executable by windres.
check_version() {
  local exe=$1 version=$2 rc field
  rc=$(i686-w64-mingw32-windres -i "$exe" -J coff -O rc 2>/dev/null) ||
    fail "$exe has no resources to read a version block from"
  for field in "FILEVERSION ${version//./, }" "PRODUCTVERSION ${version//./, }" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
    'VALUE "ProductName", "KDX CVAR Editor"' 'VALUE "FileDescription", "' \
    "VALUE \"OriginalFilename\", \"$(basename "$exe")\""; do
    grep -qF "$field" <<<"$rc" || fail "the version block of $exe lacks $field"
  done
  say "$exe: version block $version"
}

# A Linux program for x86-64 that needs no library of the machine it runs on.
check_static() {
  local headers
  headers=$(readelf -hlW "$1" 2>/dev/null) || fail "$1 is no ELF program"
  grep -q '^ *Class: *ELF64$' <<<"$headers" || fail "$1 is no 64-bit program"
  grep -q '^ *Machine: *Advanced Micro Devices X86-64$' <<<"$headers" || fail "$1 is not for x86-64"
  ! grep -q 'INTERP' <<<"$headers" || fail "$1 is not statically linked"
  say "$1: x86-64 program, statically linked"
}

step "readying the machine"
bash scripts/provision.sh cross

step "the release in dist/"
find_packages
version=${ZIP##*/kdx-cvar-editor-}
version=${version%-win32.zip}
[ "${TGZ##*/}" = "kdx-cvar-editor-$version-Linux.tar.gz" ] ||
  fail "the packages are of two versions: ${ZIP##*/} and ${TGZ##*/}"
[ "$(cd dist && LC_ALL=C ls -A | tr '\n' ' ')" = "SHA256SUMS ${TGZ##*/} ${ZIP##*/} " ] ||
  fail "dist/ holds more than the two packages and SHA256SUMS"
[ "$(awk '{ print $2 }' dist/SHA256SUMS | LC_ALL=C sort | tr '\n' ' ')" = "${TGZ##*/} ${ZIP##*/} " ] ||
  fail "SHA256SUMS does not name the two packages alone"
failed=$(cd dist && sha256sum --quiet -c SHA256SUMS 2>/dev/null | tr '\n' ' ') ||
  fail "the packages do not match SHA256SUMS: $failed"
say "version $version, both packages as SHA256SUMS has them"

step "the Windows package, unpacked"
dir="$UNPACKED/${ZIP##*/}"
unpack "$ZIP" "$dir"
check_contents "$dir" .exe $'\r'
for program in "${SHIPPED_PROGRAMS[@]}"; do
  check_exe "$dir/$program.exe"
  check_version "$dir/$program.exe" "$version"
done

step "the Linux package, unpacked"
dir="$UNPACKED/${TGZ##*/}"
unpack "$TGZ" "$dir"
check_contents "$dir" "" ""
for program in "${SHIPPED_PROGRAMS[@]}"; do
  check_static "$dir/$program"
done
say "both packages hold the programs, the marker and the guide"
