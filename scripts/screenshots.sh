#!/usr/bin/env bash
# Shows each dialog of TQ.EXE inside a Wine virtual desktop on a private
# display and saves a PNG of it in docs/screenshots, at 100 % (96 DPI) and
# at 150 % (144 DPI, in the DPI tests' own prefix); then checks that each
# picture has the expected size, is not blank, and was drawn in the
# dialogs' own face.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${TQ_BUILD_DIR:-$root/build/win64}
if [ -z "${TQ_BUILD_DIR:-}" ]; then
  bash scripts/bootstrap.sh
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target tq show_dialog >/dev/null
fi
source scripts/wine-env.sh
source scripts/display.sh
unset DISPLAY
tq_start_display

out=${TQ_SCREENSHOT_DIR:-$root/docs/screenshots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'tq_stop_display; rm -rf "$work"' EXIT

# shoot SCALE DPI SIZE: each dialog on a copy of the demo settings file, on a
# fixed day, in a Wine prefix at that DPI.
shoot() {
  local scale=$1 dpi=$2 size=$3 suffix=""
  [ "$scale" = 100 ] || suffix="-$scale"
  if [ "$dpi" != 96 ]; then
    # Wine reads the DPI when its server starts.
    export TQ_WINEPREFIX="$root/build/wineprefix-dpi"
    source scripts/wine-env.sh
    tq_init_prefix
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
  fi
  tq_init_prefix
  # The prefix must be up to date before anything runs under a fake clock.
  wine cmd /c exit >/dev/null 2>&1 || true
  # The last shot is the editor with the help pop-up of its Remind box (F1).
  for shot in "about 1 1" "message 100 2" "editor 101 3" "help 101 3 505"; do
    set -- $shot
    local name=$1 id=$2 entry=$3 help=${4:-}
    cp "$root/demo/TQ.INI" "$work/TQ.INI"
    tq_wine_at '2026-12-21 09:30:00' explorer /desktop=tq-$name,$size "$build/show_dialog.exe" \
      "Z:${work//\//\\}\\TQ.INI" "$id" "$entry" 6 "Z:${work//\//\\}\\$name$suffix.face" $help >/dev/null 2>&1 &
    local viewer=$!
    sleep 4
    import -window root -crop "$size+0+0" +repage "$out/$name$suffix.png"
    wait "$viewer" || true
    echo "saved $out/$name$suffix.png"
    check_picture "$out/$name$suffix.png" "$size"
    if [ "$name" != about ]; then
      local face
      face=$(cat "$work/$name$suffix.face" 2>/dev/null || echo none)
      [ "$face" = Tahoma ] || { echo "$name at $scale %: drawn in $face, expected Tahoma"; status=1; }
    fi
  done
  if [ "$dpi" != 96 ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
  fi
}

status=0
check_picture() {
  local dimensions colours
  dimensions=$(identify -format '%wx%h' "$1")
  colours=$(identify -format '%k' "$1")
  if [ "$dimensions" != "$2" ]; then
    echo "$1: $dimensions, expected $2"; status=1
  elif [ "$colours" -lt 4 ]; then
    echo "$1: blank ($colours colours)"; status=1
  fi
}

shoot 100 96 460x340
shoot 150 144 690x510

# The icons: the hand-drawn 16 and 32 pixel images four times their size,
# and the drawing at 256 pixels.
icons="$build/resources/tq_app.ico"
for size in 16 32; do
  icotool -x -w "$size" -o "$work/icon-$size.png" "$icons"
  convert "$work/icon-$size.png" -scale 400% "$out/icon-$size.png"
done
icotool -x -w 256 -o "$out/icon-256.png" "$icons"
for name in icon-16 icon-32 icon-256; do
  [ "$(identify -format '%k' "$out/$name.png")" -ge 4 ] || { echo "$out/$name.png: blank"; status=1; }
done
exit $status
