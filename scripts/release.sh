#!/usr/bin/env bash
# Builds the two packages a player downloads, from fresh build folders, into
# an emptied dist/, with their checksums:
#
#   dist/kdx-cvar-editor-<version>-win32.zip     the Windows programs
#   dist/kdx-cvar-editor-<version>-Linux.tar.gz  the Linux programs
#   dist/SHA256SUMS                              for `sha256sum -c`
#
# Each package unpacks straight into the game folder: its files side by side,
# sorted by name, with no folder entries, owned by root, mode 0755 for the
# programs and 0644 for the rest. The same sources give the same bytes from
# any folder, at any time, under any umask: every time is SOURCE_DATE_EPOCH,
# or the last commit's when that is not set, and no build path, user, time
# zone or clock reading goes into the programs or the archives.
#
# The packages are then checked as a player unpacks them, by
# scripts/check-packages.sh. Building takes the native and the cross
# compiler and the archive tools, and nothing of Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh

export TZ=UTC LC_ALL=C
source_date
readonly LINUX=build-release-linux
readonly WIN=build-release-win
readonly DIST=dist

# `build DIR [CMake settings]`: a fresh release build, laid out in DIR/package.
build() {
  local dir=$1
  shift
  rm -rf "$dir"
  cmake --no-warn-unused-cli -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=OFF "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
  cmake --install "$dir" --prefix "$dir/package" >/dev/null
}

# The files of a package as the archive records them: modes and times fixed.
settle() {
  local dir=$1 file
  for file in "$dir"/*; do
    if [ -x "$file" ]; then chmod 0755 "$file"; else chmod 0644 "$file"; fi
  done
  touch -h -d "@$SOURCE_DATE_EPOCH" "$dir"/*
}

names() { (cd "$1" && ls | sort); }

pack_tgz() {
  local dir=$1 archive=$2
  settle "$dir"
  # shellcheck disable=SC2046
  (cd "$dir" && tar --format=gnu --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 \
    --group=0 --numeric-owner -cf - $(names .)) | gzip -9 -n >"$archive"
}

# A player on Windows reads the guide with CR LF line ends.
pack_zip() {
  local dir=$1 archive=$2
  sed -i 's/$/\r/' "$dir/README.txt"
  settle "$dir"
  # shellcheck disable=SC2046
  (cd "$dir" && zip -q -X -D -9 "$archive" $(names .))
}

step "readying the machine"
bash scripts/provision.sh build cross release

step "building the Linux programs in $LINUX"
build "$LINUX"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$LINUX/CMakeCache.txt")

step "building the Windows programs in $WIN"
build "$WIN" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake

step "packing into $DIST"
rm -rf "$DIST"
mkdir -p "$DIST"
pack_tgz "$LINUX/package" "$PWD/$DIST/kdx-cvar-editor-$version-Linux.tar.gz"
pack_zip "$WIN/package" "$PWD/$DIST/kdx-cvar-editor-$version-win32.zip"
(cd "$DIST" && sha256sum -- *.tar.gz *.zip >SHA256SUMS)
say "$DIST:"
(cd "$DIST" && ls -l --time-style=+ && cat SHA256SUMS)

step "checking the packages"
bash scripts/check-packages.sh
