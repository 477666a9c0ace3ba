#!/usr/bin/env bash
# Takes the picture docs/editor-console.png: the Windows console window of the
# editor showing its first selection menu, in its colours.
#
#   bash scripts/screenshot.sh [EXE]
#
# EXE is the Windows program to show, by default the editor a player gets: the
# one in the release's zip in dist/, the release made first when there is
# none. It runs under Wine's console in a virtual X display, in a game folder
# C:\Games\KDX of a Wine prefix of this script's own, whose marker says "no",
# as at every start after the first. Xvfb and Wine end with the script,
# whatever happens; a failure is one line on standard error.
set -euo pipefail
exe=""
[ $# -eq 0 ] || exe=$(realpath -m "$1")
cd "$(dirname "$0")/.."
source scripts/stage.sh

readonly WORK=build-shot
readonly PNG=docs/editor-console.png
readonly TITLE='C:\Games\KDX\kdx-cvar-editor.exe'
# The console's standard colours 1 to 15, as ColorTable01..15 give them (RGB).
readonly COLOURS=("0 0 128" "0 128 0" "0 128 128" "128 0 0" "128 0 128" "128 128 0"
  "192 192 192" "128 128 128" "0 0 255" "0 255 0" "0 255 255" "255 0 0" "255 0 255"
  "255 255 0" "255 255 255")
XVFB_PID=""

cleanup() {
  [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT

step "readying the machine"
bash scripts/provision.sh wine screenshot
mkdir -p "$WORK"

step "finding the program"
if [ -z "$exe" ]; then
  ls dist/kdx-cvar-editor-*-win32.zip >/dev/null 2>&1 || bash scripts/release.sh
  find_packages
  unpack "$ZIP" "$PWD/$WORK/package"
  exe="$PWD/$WORK/package/kdx-cvar-editor.exe"
fi
[ -f "$exe" ] || fail "no program at $exe"
say "$exe"
# Wine's server folder, and whatever else goes into TMPDIR, in the checkout.
export TMPDIR="$PWD/$WORK/tmp"
mkdir -p "$TMPDIR"

step "starting a virtual X display"
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb gave no display number (see $WORK/xvfb.log)"
display=$(cat "$WORK/display")
export DISPLAY=":$display"

step "making a Wine prefix"
rm -rf "$WORK/wine-prefix"
export WINEPREFIX="$PWD/$WORK/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
timeout 300 wineboot -i </dev/null >"$WORK/wine.log" 2>&1 || fail "wineboot failed (see $WORK/wine.log)"
# Wine's own fonts for the window frame: its title and the glyphs of its buttons.
cp /usr/share/wine/fonts/{tahoma,tahomabd,marlett}.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# A console as Windows opens it: light grey on black, 80 columns, and rows for
# every line of a normal start; no blinking cursor, so that the picture holds
# still; and the window frame drawn by Wine, as no window manager runs here.
console() { wine reg add 'HKCU\Console' /v "$1" /t REG_DWORD /d "$2" /f >/dev/null 2>&1; }
console ScreenColors 0x7
console WindowSize 0x1b0050
console ScreenBufferSize 0x1b0050
console CursorVisible 0
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

step "starting the editor in a game folder"
game="$WINEPREFIX/drive_c/Games/KDX"
mkdir -p "$game"
cp "$exe" "$game/kdx-cvar-editor.exe"
printf 'no' >"$game/firstruncheck.voxa"
log="$PWD/$WORK/wine.log"
(cd "$game" && exec wineconsole kdx-cvar-editor.exe </dev/null >>"$log" 2>&1) &

step "waiting for the menu"
# Drawn when the window shows every colour of the menu and has stopped changing.
shows_all_colours() {
  local colours
  colours=$(ppmhist -noheader "$1" | awk '{print $1, $2, $3}')
  for c in "${COLOURS[@]}"; do grep -qx "$c" <<<"$colours" || return 1; done
}
rm -f "$WORK/window.ppm"
before="" drawn=""
for _ in $(seq 60); do
  sleep 0.5
  window=$(xwininfo -root -tree | grep -F "\"$TITLE\":" | awk '{print $1}' || true)
  [ -n "$window" ] || continue
  xwd -id "$window" -silent | xwdtopnm 2>/dev/null >"$WORK/window.ppm" || continue
  shows_all_colours "$WORK/window.ppm" || continue
  now=$(md5sum <"$WORK/window.ppm")
  [ "$now" = "$before" ] && drawn=yes && break
  before=$now
done
[ -n "$drawn" ] || fail "the console window did not show the whole menu within 30 s"

step "writing $PNG"
mkdir -p docs
pnmtopng -compression 9 <"$WORK/window.ppm" >"$PNG" 2>/dev/null
echo "$PNG: $(stat -c %s "$PNG") bytes"
