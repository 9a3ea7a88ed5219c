#!/usr/bin/env bash
# Start-up to a shown window: the editor with an example script open against
# a bare Qt Widgets window, run alternately on the same virtual display.
# Both quit right after their first show (KORVEL_EXIT_AFTER_SHOW). Prints the
# mean of each and fails when the editor takes more than twice the bare window.
#   bench/startup/run.sh [runs] [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=${1:-20}
build=${2:-${KORVEL_BUILD_DIR:-build}}
script=examples/guide-tour/guide-tour.xlo
number=${KORVEL_BENCH_DISPLAY:-98}

if [ ! -x "$build/bin/korvel" ] || [ ! -x "$build/bin/bare_window" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target korvel bare_window
fi

xvfb=
if command -v Xvfb >/dev/null 2>&1; then
  Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    xwd -root -display ":$number" -silent -out /dev/null 2>/dev/null && break
    sleep 0.1
  done
  export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
else
  export QT_QPA_PLATFORM=offscreen
fi
export KORVEL_EXIT_AFTER_SHOW=1

# Milliseconds of one run of the given command.
time_once() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

# One warm-up run each, so that neither pays for a cold file cache.
time_once "$build/bin/korvel" "$script" >/dev/null
time_once "$build/bin/bare_window" >/dev/null

editor_total=0
bare_total=0
for _ in $(seq "$runs"); do
  editor_total=$((editor_total + $(time_once "$build/bin/korvel" "$script")))
  bare_total=$((bare_total + $(time_once "$build/bin/bare_window")))
done

editor_mean=$((editor_total / runs))
bare_mean=$((bare_total / runs))
echo "platform:    $QT_QPA_PLATFORM, $runs runs each"
printf 'editor:      %d.%03d ms (with %s)\n' $((editor_mean / 1000)) $((editor_mean % 1000)) "$script"
printf 'bare window: %d.%03d ms\n' $((bare_mean / 1000)) $((bare_mean % 1000))
ratio=$((editor_mean * 100 / bare_mean))
printf 'ratio:       %d.%02d (limit 2.00)\n' $((ratio / 100)) $((ratio % 100))
[ "$ratio" -le 200 ]
