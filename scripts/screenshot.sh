#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor with an example script open, on a
# virtual X display. Builds the editor first when there is none.
#
#   scripts/screenshot.sh [SCRIPT [OUTPUT]]
#   scripts/screenshot.sh --preview [SCRIPT [OUTPUT]]
#   scripts/screenshot.sh --preview-alone [SCRIPT [OUTPUT]]
#   scripts/screenshot.sh --save-question [SCRIPT [OUTPUT]]
#   scripts/screenshot.sh --canvas [OUTPUT-FOLDER]
#
# With --preview the editor converts a copy of the script's folder and shows
# the presentation playing in its preview; the picture (docs/preview.png by
# default) is taken KORVEL_SCREENSHOT_DELAY seconds after the window appears,
# while the first speech balloon is up. The editor is driven there by
# KORVEL_LAUNCH_AFTER_SHOW, which only this script sets. --preview-alone does
# the same with the script copied alone into an empty folder, so the preview
# uses the editor's own launch page (docs/preview-alone.png by default).
# --save-question opens a copy of the script with one typo, closes the Error
# dialog and presses Ctrl+S: the picture shows the question asked before a
# file that opened with errors is replaced (docs/save-question.png). The
# editor runs with a home folder of its own, so every picture shows a first
# run and the user's settings stay as they are. --canvas takes the canvas
# pictures (both examples, a drag in progress, the band of each mode) with
# scripts/canvas-screenshots.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --canvas ]; then
  shift
  exec scripts/canvas-screenshots.sh "$@"
fi

preview=
alone=
question=
picture=docs/screenshot.png
if [ "${1:-}" = --preview ]; then
  preview=1
  picture=docs/preview.png
  shift
elif [ "${1:-}" = --preview-alone ]; then
  preview=1
  alone=1
  picture=docs/preview-alone.png
  shift
elif [ "${1:-}" = --save-question ]; then
  question=1
  picture=docs/save-question.png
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
home=$(mktemp -d)
copy=
cleanup() {
  [ -n "$korvel" ] && kill "$korvel" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  if [ -n "$copy" ]; then rm -rf "$copy"; fi
  rm -rf "$home"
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
  if [ -n "$alone" ]; then
    cp "$script" "$copy/"
  else
    cp "$(dirname "$script")"/* "$copy/"
  fi
  script="$copy/$(basename "$script")"
  launch=(KORVEL_LAUNCH_AFTER_SHOW=1)
fi
if [ -n "$question" ]; then
  copy=$(mktemp -d)
  damaged="$copy/damaged.xlo"
  # The first agent attribute misspelt: the reader drops it and says so.
  sed '0,/ agent="/s// agnet="/' "$script" >"$damaged"
  script=$damaged
fi

# The editor's title is the script's file name followed by " - Korvel".
title="$(basename "$script") - Korvel"
env DISPLAY=":$number" QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  "${launch[@]}" "$build/bin/korvel" "$script" >/dev/null 2>&1 &
korvel=$!
if [ -n "$question" ]; then
  # The Error dialog of the opening comes before the window.
  for _ in $(seq 100); do
    if DISPLAY=":$number" xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; then
      sleep 0.5
      DISPLAY=":$number" xdotool key --clearmodifiers Return
      break
    fi
    sleep 0.2
  done
fi
shot=$(mktemp --suffix=.xwd)
for _ in $(seq 100); do
  sleep 0.2
  if xwd -display ":$number" -name "$title" -silent -out "$shot" 2>/dev/null; then
    break
  fi
done
if [ -n "$preview" ]; then
  sleep "$delay"
elif [ -n "$question" ]; then
  DISPLAY=":$number" xdotool search --onlyvisible --name "$title" windowfocus --sync key --clearmodifiers ctrl+s
  sleep 2.5   # until the question has painted
  shot_root=1
else
  sleep 1   # let the first paint settle
fi
mkdir -p "$(dirname "$output")"
if [ -n "${shot_root:-}" ]; then
  # The question is a window of its own: take the whole screen.
  DISPLAY=":$number" import -window root "$output"
  rm -f "$shot"
  echo "wrote $output"
  exit 0
else
  xwd -display ":$number" -name "$title" -silent -out "$shot"
fi
mkdir -p "$(dirname "$output")"
convert "xwd:$shot" "$output"
rm -f "$shot"
echo "wrote $output"
