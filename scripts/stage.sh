# What the stage scripts share; each sources it after `cd` to the top of the
# repository. A stage is a list of steps: `step` names the one that follows,
# and whatever fails says in one line on standard error which step and why.

STAGE=$(basename "$0")
STEP="starting"

say() { printf '== %s\n' "$*"; }

step() {
  STEP=$1
  say "$1"
}

fail() {
  printf '%s: %s: %s\n' "$STAGE" "$STEP" "$*" >&2
  exit 1
}

on_error() {
  local status=$1 command=$2 where=""
  [ "$BASH_SUBSHELL" -eq 0 ] || exit "$status"
  [ "${FUNCNAME[1]:-main}" = main ] || where=" (in ${FUNCNAME[1]})"
  printf '%s: %s: `%s`%s failed with status %s\n' "$STAGE" "$STEP" "$command" "$where" \
    "$status" >&2
  exit "$status"
}
set -E
trap 'on_error $? "$BASH_COMMAND"' ERR

# The native build, in build/ unless named, configured alike by every stage
# that uses it, so that the demo and the tests never rebuild each other's
# objects.
configure_native() {
  cmake -S . -B "${1:-build}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    >/dev/null
}

# The programs a package ships beside the marker and the guide, one a line;
# on Windows each is NAME.exe. A program added to the packages (its install()
# in CMakeLists.txt) is added here, and the checks of the release and the
# Windows stage take it up from this list.
# shellcheck disable=SC2034 # read by the stages that source this file
readonly SHIPPED_PROGRAMS=(
  kdx-cvar-editor
  kdx-cvar-status
  kdx-cvar-fix
)

# Every time a release records: SOURCE_DATE_EPOCH when it is set, else the
# time of the last commit; exported for the compilers and the archive tools.
source_date() {
  SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
  [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] ||
    fail "SOURCE_DATE_EPOCH is no count of seconds: \"$SOURCE_DATE_EPOCH\""
  export SOURCE_DATE_EPOCH
}

# The packages of the release in dist/, as absolute paths in ZIP and TGZ;
# there must be exactly one of each kind.
find_packages() {
  local zips tgzs
  zips=("$PWD"/dist/kdx-cvar-editor-*-win32.zip)
  tgzs=("$PWD"/dist/kdx-cvar-editor-*-Linux.tar.gz)
  [ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "dist/ holds no single Windows package"
  [ ${#tgzs[@]} -eq 1 ] && [ -f "${tgzs[0]}" ] || fail "dist/ holds no single Linux package"
  # shellcheck disable=SC2034 # read by the stages that call this
  ZIP=${zips[0]} TGZ=${tgzs[0]}
}

# `unpack ARCHIVE DIR`: the package as a player unpacks it, into an emptied DIR.
unpack() {
  rm -rf "$2"
  mkdir -p "$2"
  (cd "$2" && cmake -E tar xf "$1")
}
