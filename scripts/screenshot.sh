#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor with an example script open, on a
# virtual X display. Builds the editor first when there is none.
#
#   scripts/screenshot.sh [SCRIPT [OUTPUT]]
#   scripts/screenshot.sh --preview [SCRIPT [OUTPUT]]
#
# With --preview the editor converts a copy of the script's folder and shows
# the presentation playing in its preview; the picture (docs/preview.png by
# default) is taken KORVEL_SCREENSHOT_DELAY seconds after the window appears,
# while the first speech balloon is up. The editor is driven there by
# KORVEL_LAUNCH_AFTER_SHOW, which only this script sets.
set -euo pipefail
cd "$(dirname "$0")/.."

preview=
picture=docs/screenshot.png
if [ "${1:-}" = --preview ]; then
  preview=1
  picture=docs/preview.png
  shift
fi
build=${KORVEL_BUILD_DIR:-build}
script=${1:-examples/guide-tour/guide-tour.xlo}
output=${2:-$picture}
number=${KORVEL_SCREENSHOT_DISPLAY:-97}
delay=${KORVEL_SCREENSHOT_DELAY:-2.5}

if [ ! -x "$build/bin/korvel" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target korvel
fi

Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
korvel=
copy=
cleanup() {
  [ -n "$korvel" ] && kill "$korvel" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  if [ -n "$copy" ]; then rm -rf "$copy"; fi
}
trap cleanup EXIT
for _ in $(seq 100); do
  xwd -root -display ":$number" -silent -out /dev/null 2>/dev/null && break
  sleep 0.1
done

# The presentation page is written beside the script: work on a copy so
# that the example folder stays as it is.
launch=()
if [ -n "$preview" ]; then
  copy=$(mktemp -d)
  cp "$(dirname "$script")"/* "$copy/"
  script="$copy/$(basename "$script")"
  launch=(KORVEL_LAUNCH_AFTER_SHOW=1)
fi

# The editor's title is the script's file name followed by " - Korvel".
title="$(basename "$script") - Korvel"
env DISPLAY=":$number" QT_QPA_PLATFORM=xcb "${launch[@]}" "$build/bin/korvel" "$script" \
  >/dev/null 2>&1 &
korvel=$!
shot=$(mktemp --suffix=.xwd)
for _ in $(seq 100); do
  sleep 0.2
  if xwd -display ":$number" -name "$title" -silent -out "$shot" 2>/dev/null; then
    break
  fi
done
if [ -n "$preview" ]; then
  sleep "$delay"
else
  sleep 1   # let the first paint settle
fi
xwd -display ":$number" -name "$title" -silent -out "$shot"
mkdir -p "$(dirname "$output")"
convert "xwd:$shot" "$output"
rm -f "$shot"
echo "wrote $output"
