#!/usr/bin/env bash
# Writes pictures of the agent list, the add-agent dialog, the background
# page list, the spot manager, the add-spot dialog and the question before a
# spot in use is removed into docs/dialogs/,
# taken from the editor's own dialogs on a virtual X display. Builds the
# gallery program that opens
# an example script and runs each manager from the editor's commands.
#
#   scripts/screenshot-managers.sh [SCRIPT]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KORVEL_BUILD_DIR:-build}
script=${1:-examples/tovik-duet/tovik-duet.xlo}
output=docs/dialogs
number=${KORVEL_SCREENSHOT_DISPLAY:-95}

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target korvel-manager-gallery korvel_data
shots="$build/bin/korvel-manager-gallery"

Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
copy=$(mktemp -d)
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$copy"
}
trap cleanup EXIT
for _ in $(seq 100); do
  xwd -root -display ":$number" -silent -out /dev/null 2>/dev/null && break
  sleep 0.1
done

# Settings and the recent-file list go to a private home.
cp "$(dirname "$script")"/* "$copy/"
mkdir -p "$output"
env HOME="$copy" XDG_CONFIG_HOME="$copy/config" DISPLAY=":$number" QT_QPA_PLATFORM=xcb \
  "$shots" "$build/bin" "$copy/$(basename "$script")" "$output"
