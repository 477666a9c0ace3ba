#!/usr/bin/env bash
# Readies this machine for a stage of the build, installing what is missing
# with apt-get (as root, or through sudo):
#
#   bash scripts/provision.sh build      # CMake, g++, GoogleTest
#   bash scripts/provision.sh fuzz       # clang and its sanitizer runtime
#   bash scripts/provision.sh cross      # the MinGW-w64 cross compiler and the
#                                        # binutils that read both kinds of program
#   bash scripts/provision.sh release    # the archive tools of a release
#   bash scripts/provision.sh wine       # Wine, and a machine that runs 32-bit
#                                        # x86 code
#   bash scripts/provision.sh windows    # all the Windows stage needs: the
#                                        # native and cross builds, the cross-built
#                                        # tests' GoogleTest, and Wine
#   bash scripts/provision.sh screenshot # a virtual X display and picture tools
#
# The 32-bit Wine is itself an i386 program. Where the kernel runs no i386
# code, qemu's user-mode emulator runs it inside a 64-bit process:
# qemu-user-static is installed from the backports suite and registered with
# binfmt_misc for i386 executables. Bookworm's own qemu (7.2) must never be
# the registered one: it takes MAP_FIXED_NOREPLACE for a bare hint, and Wine
# then fails to map its shared user data. KDX_QEMU_I386=1 sets the emulator
# up even where the kernel runs i386 code, to try the emulated way.
set -euo pipefail

readonly BUILD_PACKAGES=(cmake make g++ libgtest-dev libgmock-dev)
readonly FUZZ_PACKAGES=(cmake make clang libclang-rt-14-dev)
# The programs a player gets, cross-built; objdump and windres of the cross
# binutils read the executables back, readelf the Linux programs.
readonly CROSS_PACKAGES=(cmake make g++-mingw-w64-i686-win32 binutils-mingw-w64-i686 binutils)
# The archives of a release.
readonly RELEASE_PACKAGES=(zip gzip tar)
# The 32-bit Wine; binutils assembles the probe that tells how i386 code runs.
readonly WINE_PACKAGES=(wine wine32:i386 binutils)
# The cross-built tests make their own GoogleTest from Debian's sources, with
# the compiler of the posix thread model.
readonly WINDOWS_TESTS_PACKAGES=(g++-mingw-w64-i686-posix googletest)
# Wine's console in a virtual X display, and the tools that take its picture.
readonly SCREENSHOT_PACKAGES=(fonts-wine fonts-dejavu-core xvfb x11-apps x11-utils netpbm)
# The probe's folder, in the checkout's build folders.
PROBE_DIR="$(cd "$(dirname "$0")/.." && pwd)/build-provision"
readonly PROBE_DIR
readonly QEMU=/usr/bin/qemu-i386-static
readonly QEMU_LEAST=1:10.0
readonly BINFMT=/proc/sys/fs/binfmt_misc
readonly APT_SOURCES=/etc/apt/sources.list.d/debian.sources
# An i386 executable (ELF class 32, little-endian, type EXEC or DYN, machine
# 3), and flag F: the kernel opens the interpreter once, at registration.
readonly I386_ENTRY=':qemu-i386:M:0:\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F'

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

fail() {
  printf 'provision.sh: %s\n' "$*" >&2
  exit 1
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

need_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    is_installed "$pkg" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The i386 packages can be installed only once the architecture is known.
add_i386_architecture() {
  dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
}

# A real i386 program that writes "i386", made by the host's own binutils.
build_probe() {
  PROBE=$1/i386
  mkdir -p "$1"
  cat >"$PROBE.s" <<'ASM'
        .globl _start
_start: movl $4, %eax           # write(1, msg, 5)
        movl $1, %ebx
        movl $msg, %ecx
        movl $5, %edx
        int $0x80
        movl $1, %eax           # exit(0)
        xorl %ebx, %ebx
        int $0x80
        .data
msg:    .ascii "i386\n"
ASM
  as --32 -o "$PROBE.o" "$PROBE.s"
  ld -m elf_i386 -o "$PROBE" "$PROBE.o"
}

# How the probe runs: "natively", "through qemu-user <version>", or nothing.
# qemu-user takes QEMU_VERSION as its -version option and prints its version
# instead of running the program, which tells the emulator the kernel hands
# i386 programs to, even one whose file has since been replaced.
probe_runner() {
  local out
  out=$(QEMU_VERSION=1 "$PROBE" 2>/dev/null | head -n 1) || true
  case $out in
    i386) echo natively ;;
    "qemu-i386 version "*) echo "through qemu-user ${out#qemu-i386 version }" ;;
  esac
}

# How the probe runs once the installed emulator is the registered one.
installed_runner() {
  [ -x "$QEMU" ] || return 0
  echo "through qemu-user $("$QEMU" --version | sed -n '1s/^qemu-i386 version //p')"
}

qemu_is_recent() {
  local status
  status=$(dpkg-query -W -f='${Status} ${Version}' qemu-user-static 2>/dev/null) || return 1
  [[ $status == "install ok installed "* ]] && dpkg --compare-versions "${status##* }" ge "$QEMU_LEAST"
}

# The backports suite as one more entry of the machine's Debian source: the
# archive and the key of the entry that holds the release's own suite.
add_backports() {
  local suite=$1 release=$2 entry
  grep -Eqs "^[^#]*[[:space:]]$suite([[:space:]]|$)" /etc/apt/sources.list \
    /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources && return 0
  [ -f "$APT_SOURCES" ] || fail "no $APT_SOURCES to take the Debian archive from"
  entry=$(awk -v suite="$release" '
    BEGIN { RS = ""; FS = "\n" }
    {
      found = 0; kept = ""
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^(URIs|Signed-By):/) kept = kept $i "\n"
        if ($i ~ /^Suites:/) {
          n = split($i, word, /[ \t]+/)
          for (j = 2; j <= n; j++) if (word[j] == suite) found = 1
        }
      }
      if (found) { printf "%s", kept; exit }
    }' "$APT_SOURCES")
  grep -q '^URIs:' <<<"$entry" || fail "$APT_SOURCES has no entry for $release"
  printf '\nTypes: deb\n%s\nSuites: %s\nComponents: main\n' "$entry" "$suite" |
    $SUDO tee -a "$APT_SOURCES" >/dev/null
}

# Only qemu-user-static, and what it needs of its own source, from backports.
install_qemu() {
  local release suite
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  suite=$release-backports
  add_backports "$suite" "$release"
  echo "Installing: qemu-user-static from $suite"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends \
    -t "$suite" qemu-user-static
  qemu_is_recent || fail "qemu-user-static from $suite is older than $QEMU_LEAST"
}

# Registers the emulator for i386 executables, in place of any earlier entry
# of that name, whose pinned interpreter may be another file.
register_qemu() {
  mountpoint -q "$BINFMT" || $SUDO mount -t binfmt_misc binfmt_misc "$BINFMT"
  if [ -e "$BINFMT/qemu-i386" ]; then
    echo -1 | $SUDO tee "$BINFMT/qemu-i386" >/dev/null
  fi
  printf '%s' "$I386_ENTRY" | $SUDO tee "$BINFMT/register" >/dev/null
}

# Makes i386 programs run here, and says how they do.
ensure_i386() {
  local runner
  build_probe "$PROBE_DIR"
  runner=$(probe_runner)
  if [ "$runner" != natively ] || [ -n "${KDX_QEMU_I386:-}" ]; then
    qemu_is_recent || install_qemu
    if [ "$runner" != "$(installed_runner)" ]; then
      register_qemu
      runner=$(probe_runner)
    fi
    [ "$runner" = "$(installed_runner)" ] ||
      fail "i386 programs run ${runner:-not at all}, not $(installed_runner)"
  fi
  rm -rf "$PROBE_DIR"
  echo "i386 programs run $runner"
}

# Wine, and i386 code that runs.
ensure_wine() {
  add_i386_architecture
  need_packages "${WINE_PACKAGES[@]}"
  ensure_i386
}

[ $# -gt 0 ] || fail "usage: provision.sh build|fuzz|cross|release|wine|windows|screenshot..."
for what in "$@"; do
  case $what in
    build) need_packages "${BUILD_PACKAGES[@]}" ;;
    fuzz) need_packages "${FUZZ_PACKAGES[@]}" ;;
    cross) need_packages "${CROSS_PACKAGES[@]}" ;;
    release) need_packages "${RELEASE_PACKAGES[@]}" ;;
    wine) ensure_wine ;;
    windows)
      need_packages "${BUILD_PACKAGES[@]}" "${CROSS_PACKAGES[@]}" "${WINDOWS_TESTS_PACKAGES[@]}"
      ensure_wine
      ;;
    screenshot) need_packages "${SCREENSHOT_PACKAGES[@]}" ;;
    *) fail "no such stage to provision for: $what" ;;
  esac
done
