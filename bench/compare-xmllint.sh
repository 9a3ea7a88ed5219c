#!/bin/sh
# Times `korvel-cli check` against `xmllint --noout` on a generated script
# of about 10 MB and prints the best of several runs of each.
# Usage: bench/compare-xmllint.sh BUILD_DIR [SIZE_MB] [RUNS]
set -eu

build=${1:?usage: compare-xmllint.sh BUILD_DIR [SIZE_MB] [RUNS]}
size=${2:-10}
runs=${3:-7}
bin="$build/bin"
for program in "$bin/bench_xalo" "$bin/korvel-cli"; do
    [ -x "$program" ] || { echo "missing $program: build the bench_xalo and korvel-cli targets" >&2; exit 2; }
done
command -v xmllint >/dev/null || { echo "xmllint is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sample="$work/sample.xlo"
"$bin/bench_xalo" --write-sample "$sample" "$size"
bytes=$(wc -c < "$sample")

# Best wall time in milliseconds of `runs` runs of the command.
best_ms() {
    best=
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" > /dev/null
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
        i=$((i + 1))
    done
    echo "$best"
}

# A check that finds problems would make the comparison meaningless.
"$bin/korvel-cli" check "$sample" > "$work/report.txt" || {
    echo "korvel-cli check reported problems on the sample:" >&2
    head -5 "$work/report.txt" >&2
    exit 1
}
xmllint --noout "$sample"

korvel=$(best_ms "$bin/korvel-cli" check "$sample")
xmllint=$(best_ms xmllint --noout "$sample")
echo "sample: $bytes bytes"
echo "korvel-cli check: $korvel ms (best of $runs)"
echo "xmllint --noout:  $xmllint ms (best of $runs)"
