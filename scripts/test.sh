#!/usr/bin/env bash
# Builds everything and runs every test: the full build (editor included),
# a short fuzzing pass, then everything but the benchmarks again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the editor's widget tests
# included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# QtWebEngine refuses to start as root with its sandbox on.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

if command -v clang++ >/dev/null 2>&1 && [ -x fuzz/run-short.sh ]; then
  fuzz/run-short.sh build-fuzz "${KORVEL_FUZZ_SECONDS:-20}"
fi

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON \
  -DKORVEL_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
# The tests that load the browser engine: inside its library the engine
# deletes objects through a base of another size, and keeps some until the
# process ends. For them alone those two checks are relaxed, for that
# library alone where the checker allows it.
browser_tests='^editor_test_(canvas_first_presentation|convert|playback|preview_playback|preview_plugin|preview_from_here|stage_runtime|stage_problems|stage_speech)$'
# The tests that run korvel-script: the JavaScript engine keeps its objects
# on a heap of its own that the leak checker cannot read, so whatever they
# hold looks leaked. For them the leak check is off; every other check stays.
scripting_tests='^(ScriptingCliTest|ScriptExamples)[.]'
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 600 -E "$browser_tests|$scripting_tests"
ASAN_OPTIONS=detect_leaks=0 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 600 -R "$scripting_tests"
# Each of them starts a browser engine, many times slower under the
# checkers: a few at a time keep their pages within the tests' waits.
browser_jobs=$(( jobs < 4 ? jobs : 4 ))
ASAN_OPTIONS=new_delete_type_mismatch=0 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizer-browser-engine.supp:print_suppressions=0" \
  ctest --test-dir build-sanitize --output-on-failure -j "$browser_jobs" --timeout 600 -R "$browser_tests"
