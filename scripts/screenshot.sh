#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor with an example script open, on a
# virtual X display. Builds the editor first when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KORVEL_BUILD_DIR:-build}
script=${1:-examples/guide-tour/guide-tour.xlo}
output=${2:-docs/screenshot.png}
number=${KORVEL_SCREENSHOT_DISPLAY:-97}

if [ ! -x "$build/bin/korvel" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target korvel
fi

Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
korvel=
cleanup() {
  [ -n "$korvel" ] && kill "$korvel" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
  xwd -root -display ":$number" -silent -out /dev/null 2>/dev/null && break
  sleep 0.1
done

# The editor's title is the script's file name followed by " - Korvel".
title="$(basename "$script") - Korvel"
DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$build/bin/korvel" "$script" >/dev/null 2>&1 &
korvel=$!
shot=$(mktemp --suffix=.xwd)
for _ in $(seq 100); do
  sleep 0.2
  if xwd -display ":$number" -name "$title" -silent -out "$shot" 2>/dev/null; then
    break
  fi
done
sleep 1   # let the first paint settle
xwd -display ":$number" -name "$title" -silent -out "$shot"
mkdir -p "$(dirname "$output")"
convert "xwd:$shot" "$output"
rm -f "$shot"
echo "wrote $output"
