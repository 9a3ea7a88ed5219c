#!/usr/bin/env bash
# Takes the canvas pictures of docs/: both examples on the canvas
# (docs/canvas-guide-tour.png, docs/canvas-tovik-duet.png), a drag in
# progress (docs/canvas-drag.png), the band of each mode
# (docs/canvas-band-action.png, -agent, -page, -inout), the overview strip
# (docs/overview.png) and the canvas at 50 % (docs/canvas-zoom.png). The
# editor runs on a virtual X display with a home folder of its own, driven
# by xdotool as an author would drive it; the drag is cancelled with Escape,
# so the examples stay as they are. Builds the editor first when there is
# none.
#
#   scripts/canvas-screenshots.sh [OUTPUT-FOLDER]
#
# Positions are those of an 800 x 600 window on a 1024 x 768 screen (the
# first-run size): the canvas starts 48 pixels below the window's top, under
# the menu bar and the toolbar, and the mode panel's four buttons stand in
# fixed slots, the current mode's button left out.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KORVEL_BUILD_DIR:-build}
output=${1:-docs}
number=${KORVEL_SCREENSHOT_DISPLAY:-97}

if [ ! -x "$build/bin/korvel" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target korvel
fi

Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
korvel=
home=$(mktemp -d)
shot=$(mktemp --suffix=.xwd)
cleanup() {
  [ -n "$korvel" ] && kill "$korvel" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$home" "$shot"
}
trap cleanup EXIT
export DISPLAY=":$number"
for _ in $(seq 100); do
  xwd -root -silent -out /dev/null 2>/dev/null && break
  sleep 0.1
done
mkdir -p "$output"

# Starts the editor on a script and waits for its window; sets wx, wy.
start() {
  local script=$1
  title="$(basename "$script") - Korvel"
  env QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    "$build/bin/korvel" "$script" >/dev/null 2>&1 &
  korvel=$!
  for _ in $(seq 100); do
    sleep 0.2
    xwd -name "$title" -silent -out "$shot" 2>/dev/null && break
  done
  sleep 1
  eval "$(xdotool search --name "$title" getwindowgeometry --shell | sed -n 's/^X=/wx=/p; s/^Y=/wy=/p')"
}
stop() {
  kill "$korvel" 2>/dev/null
  wait "$korvel" 2>/dev/null || true
  korvel=
}
# The window as a PNG.
take() {
  sleep 0.4
  xwd -name "$title" -silent -out "$shot"
  convert "xwd:$shot" "$output/$1"
  echo "wrote $output/$1"
}
# Canvas coordinates to the screen.
at() { echo $((wx + $1)) $((wy + 48 + $2)); }
# The mode panel's button in slot 1 to 4.
slot() { xdotool mousemove $((wx + 559 + 62 * ($1 - 1))) $((wy + 101)) click 1; sleep 0.3; }
# Moves there in small steps, as a hand does.
glide() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  for i in 1 2 3 4 5 6; do
    xdotool mousemove $((wx + x0 + (x1 - x0) * i / 6)) $((wy + 48 + y0 + (y1 - y0) * i / 6))
    sleep 0.05
  done
}

start examples/tovik-duet/tovik-duet.xlo
take canvas-tovik-duet.png
stop

start examples/guide-tour/guide-tour.xlo
take canvas-guide-tour.png

# The act (the second box) dragged beside the second par's columns; Escape
# puts it back, and a click on the empty canvas leaves nothing selected.
xdotool mousemove $(at 60 58) mousedown 1
glide 60 58 62 59
glide 62 59 227 446
take canvas-drag.png
xdotool key Escape mouseup 1
xdotool mousemove $(at 400 500) click 1

# Arrow mode: Action in slot 1. The band points at the nearest insertion point.
slot 1
glide 300 300 170 420
take canvas-band-action.png
# Action mode: Agent in slot 2; the band runs from the cursor to a speak.
slot 2
glide 300 300 100 36
take canvas-band-agent.png
# Agent mode: Page in slot 4; every element but a par takes a page.
slot 4
glide 300 300 100 186
take canvas-band-page.png
# Page mode: In/Out in slot 4.
slot 4
glide 300 300 100 126
take canvas-band-inout.png

# Arrow mode again; View > Overview by its mnemonic shows the strip, and
# the wheel scrolls the canvas, and the frame with it, down the script.
xdotool key ctrl+1 alt+v v
xdotool mousemove $(at 150 300) click 5 click 5
glide 150 300 300 200
take overview.png
# Back at the top, Ctrl with the wheel at the canvas's corner: three steps
# down to 50 %, the script's start staying where it is.
xdotool key Home
xdotool mousemove $(at 2 2) keydown ctrl
sleep 0.2
xdotool click --repeat 3 --delay 200 5
xdotool keyup ctrl
glide 2 2 300 200
take canvas-zoom.png
