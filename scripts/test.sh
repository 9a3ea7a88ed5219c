#!/usr/bin/env bash
# Builds everything and runs every test: the full build (editor included),
# a short fuzzing pass, then the core again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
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
  -DKORVEL_BUILD_EDITOR=OFF -DKORVEL_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 600
