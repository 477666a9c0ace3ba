#!/usr/bin/env bash
# Installs, with apt-get, whatever of the given Debian packages is missing.
# Sourced by the other scripts: `need_packages cmake g++ ...`.
need_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(cmake make g++ libgtest-dev libgmock-dev)

# The native build, in build/ unless named, configured alike by every script that uses it,
# so that the demo and the tests never rebuild each other's objects.
configure_native() {
  cmake -S . -B "${1:-build}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    >/dev/null
}
