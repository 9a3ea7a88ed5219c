#!/bin/sh
# Times `korvel-cli check`, `format` and `convert` beside
# `xmllint --noout --stream` on generated linear scripts of 1, 10 and 100 MB
# (or the sizes given), whole processes, median of several runs each. Prints
# per size the time of each command (the commands take turns run after
# run), its ratio to xmllint, and its peak memory over the file size; then, per command, what ten times the file
# costs in time.
#
# Usage: bench/compare-xmllint.sh BUILD_DIR [RUNS] [SIZE_MB...]
# KORVEL_CLI=path runs another korvel-cli (an older build, say) on the same
# samples. xmllint comes with Debian's libxml2-utils package
# (apt-get install libxml2-utils); the peak memory needs GNU time
# (/usr/bin/time, Debian's time package).
set -eu

build=${1:?usage: compare-xmllint.sh BUILD_DIR [RUNS] [SIZE_MB...]}
shift
runs=${1:-5}
[ $# -gt 0 ] && shift
sizes=${*:-1 10 100}
bin="$build/bin"
cli=${KORVEL_CLI:-$bin/korvel-cli}
for program in "$bin/bench_xalo" "$cli"; do
    [ -x "$program" ] || { echo "missing $program: build the bench_xalo and korvel-cli targets" >&2; exit 2; }
done
command -v xmllint >/dev/null || { echo "xmllint is missing: apt-get install libxml2-utils" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wall time in milliseconds of one run of the command.
wall_ms() {
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

# Median of the numbers in FILE (one per line).
median_of() {
    sort -n "$1" | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : int((t[NR / 2] + t[NR / 2 + 1]) / 2) }'
}

# Runs COMMAND on SAMPLE, under the program given first (none, or
# /usr/bin/time with its options).
run_command() {
    command=$1 sample=$2
    shift 2
    case $command in
        check) "$@" "$cli" check "$sample" ;;
        format) "$@" "$cli" format "$sample" -o "$work/formatted.xlo" ;;
        convert) "$@" "$cli" convert "$sample" -o "$work/XALO.html" ;;
        xmllint) "$@" xmllint --noout --stream "$sample" ;;
    esac
}

# Peak resident memory of one run of COMMAND on SAMPLE, in kB.
peak_kb() {
    run_command "$1" "$2" /usr/bin/time -f "%M" -o "$work/peak" > /dev/null 2>&1 || true
    tail -1 "$work/peak"
}

results="$work/results"
: > "$results"
printf '%-8s %-8s %10s %10s %12s\n' "size_MB" "command" "median_ms" "/xmllint" "peak/file"
for size in $sizes; do
    sample="$work/sample-$size.xlo"
    "$bin/bench_xalo" --write-sample "$sample" "$size"
    bytes=$(wc -c < "$sample")
    # A check that finds problems would make the comparison meaningless.
    "$cli" check "$sample" > "$work/report.txt" || {
        echo "korvel-cli check reported problems on the sample:" >&2
        head -5 "$work/report.txt" >&2
        exit 1
    }
    xmllint --noout --stream "$sample"
    # The commands take turns, run after run, so that a slower spell of the
    # machine weighs on all of them alike rather than on whichever ran then.
    for command in xmllint check format convert; do : > "$work/times-$command"; done
    i=0
    while [ "$i" -lt "$runs" ]; do
        for command in xmllint check format convert; do
            wall_ms run_command "$command" "$sample" >> "$work/times-$command"
        done
        i=$((i + 1))
    done
    reference=$(median_of "$work/times-xmllint")
    for command in xmllint check format convert; do
        ms=$(median_of "$work/times-$command")
        kb=$(peak_kb "$command" "$sample")
        echo "$size $command $ms" >> "$results"
        awk -v s="$size" -v c="$command" -v ms="$ms" -v ref="$reference" -v kb="$kb" -v bytes="$bytes" \
            'BEGIN { printf "%-8s %-8s %10d %10.2f %12.2f\n", s, c, ms, (ref > 0 ? ms / ref : 0), kb * 1024 / bytes }'
    done
    rm -f "$sample" "$work/formatted.xlo" "$work/XALO.html"
done

echo
echo "ten times the file costs (time ratio between consecutive sizes):"
for command in xmllint check format convert; do
    awk -v c="$command" '$2 == c { size[++n] = $1; ms[n] = $3 }
        END {
            line = sprintf("%-8s", c)
            for (i = 2; i <= n; ++i)
                line = line sprintf("  %s->%s MB: %.2f", size[i - 1], size[i], (ms[i - 1] > 0 ? ms[i] / ms[i - 1] : 0))
            print line
        }' "$results"
done
