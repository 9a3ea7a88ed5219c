#!/bin/sh
# Builds the fuzzers with clang into BUILD_DIR and runs each of them for
# SECONDS on a copy of its seed corpus (the corpus in the tree stays as it
# is). Inputs that crash, hang or leak are kept in BUILD_DIR/fuzz-artifacts.
# Usage: fuzz/run-short.sh BUILD_DIR [SECONDS]
set -eu

build=${1:?usage: run-short.sh BUILD_DIR [SECONDS]}
seconds=${2:-30}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

generator=
if command -v ninja >/dev/null; then generator="-G Ninja"; fi
# shellcheck disable=SC2086
CXX=${CXX:-clang++} cmake -S "$source_dir" -B "$build" $generator \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_BUILD_FUZZ=ON \
    -DKORVEL_BUILD_EDITOR=OFF -DKORVEL_BUILD_TESTS=OFF -DKORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_open fuzz_definitions fuzz_convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"

status=0
for name in open definitions convert; do
    mkdir "$work/$name"
    cp "$source_dir/fuzz/corpus/$name"/* "$work/$name/"
    echo "== fuzz_$name for $seconds s"
    if ! "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts/fuzz_$name-" \
            "$work/$name" 2>"$work/$name.log"; then
        tail -60 "$work/$name.log"
        echo "fuzz_$name FAILED (input kept in $artifacts)"
        status=1
    else
        grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^Done" "$work/$name.log" || true
    fi
done
exit $status
