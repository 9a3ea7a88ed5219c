#!/usr/bin/env bash
# Writes a picture of every settings dialog into docs/dialogs/, each opened
# on an element of an example script, on a virtual X display.
#
#   scripts/screenshot-dialogs.sh [SCRIPT [FOLDER]]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KORVEL_BUILD_DIR:-build}
script=${1:-examples/guide-tour/guide-tour.xlo}
folder=${2:-docs/dialogs}
number=${KORVEL_SCREENSHOT_DISPLAY:-96}

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target korvel-dialog-gallery

Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xwd -root -display ":$number" -silent -out /dev/null 2>/dev/null && break
  sleep 0.1
done

mkdir -p "$folder"
env DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$build/bin/korvel-dialog-gallery" "$script" "$folder"
