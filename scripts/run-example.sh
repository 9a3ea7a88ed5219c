#!/usr/bin/env bash
# Builds the editor, converts an example presentation and opens it in the
# editor. The first argument picks another script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

script=${1:-examples/guide-tour/guide-tour.xlo}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target korvel korvel-cli
build/bin/korvel-cli convert "$script"
exec build/bin/korvel "$script"
