#!/bin/sh
# Times `korvel-cli convert` over many copies of one script in a single
# call, one file at a time (-j 1) against N at once (N the smaller of the
# processors and 8), the two taking turns run after run. Prints the median
# of each and the speed-up, against the target of 0.6 x N.
#
# Usage: bench/compare-many-files.sh BUILD_DIR [RUNS] [COPIES] [SIZE_MB]
# (defaults 5 runs of 1,000 copies of a 0.1 MB script)
set -eu

build=${1:?usage: compare-many-files.sh BUILD_DIR [RUNS] [COPIES] [SIZE_MB]}
runs=${2:-5}
copies=${3:-1000}
size=${4:-0.1}
bin="$build/bin"
for program in "$bin/bench_xalo" "$bin/korvel-cli"; do
    [ -x "$program" ] || { echo "missing $program: build the bench_xalo and korvel-cli targets" >&2; exit 2; }
done
processors=$(nproc)
jobs=$(( processors < 8 ? processors : 8 ))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts" "$work/pages"
"$bin/bench_xalo" --write-sample "$work/sample.xlo" "$size"
i=0
while [ $i -lt "$copies" ]; do
    i=$((i + 1))
    cp "$work/sample.xlo" "$work/scripts/copy$i.xlo"
done

wall_ms() {
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

median_of() {
    sort -n "$1" | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : int((t[NR / 2] + t[NR / 2 + 1]) / 2) }'
}

run=0
while [ $run -lt "$runs" ]; do
    run=$((run + 1))
    for j in 1 "$jobs"; do
        wall_ms "$bin/korvel-cli" convert "$work"/scripts/*.xlo -j "$j" --output-dir "$work/pages" >> "$work/j$j"
    done
done
one=$(median_of "$work/j1")
many=$(median_of "$work/j$jobs")
echo "convert of $copies copies of $(wc -c < "$work/sample.xlo") bytes, median of $runs runs:"
echo "  -j 1: $one ms   -j $jobs: $many ms   speed-up $(awk -v a="$one" -v b="$many" 'BEGIN { printf "%.2f", a / b }')x" \
     "(target $(awk -v n="$jobs" 'BEGIN { printf "%.1f", 0.6 * n }')x)"
