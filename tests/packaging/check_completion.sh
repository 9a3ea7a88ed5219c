#!/usr/bin/env bash
# The bash completion offers korvel-cli's commands and each command's own
# options, scripts and folders for FILE, and every command its --help lists.
#   check_completion.sh COMPLETION KORVEL_CLI
set -euo pipefail
export LC_ALL=C
completion=$1
cli=$2
source "$completion"

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir "$fixture/scenes"
touch "$fixture/tour.xlo" "$fixture/LOUD.XLO" "$fixture/notes.txt" "$fixture/fix.js"
cd "$fixture"

failures=0
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _korvel_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {
    local expected=$1
    shift
    local got
    got=$(complete_words "$@")
    if [[ $got != "$expected" ]]; then
        echo "completing [$*]: expected [$expected], got [$got]"
        failures=$((failures + 1))
    fi
}

expect '--help --version check convert format layout render run' korvel-cli ''
expect '--help --version' korvel-cli --
expect 'convert' korvel-cli conv
expect '--data-dir --help --json --lint -j' korvel-cli check -
expect '--output-dir' korvel-cli convert a.xlo b.xlo --o
expect 'scenes' korvel-cli format a.xlo --output-dir ''
expect '--force' korvel-cli format tour.xlo --f
expect '--contents' korvel-cli layout tour.xlo --c
expect '--contents --data-dir --help' korvel-cli render tour.xlo --
expect 'LOUD.XLO scenes tour.xlo' korvel-cli check ''
expect 'notes.txt' korvel-cli format tour.xlo -o no
expect 'fix.js scenes' korvel-cli run ''
expect 'scenes' korvel-cli convert --data-dir ''
expect '' korvel-cli layout tour.xlo --height ''

# Every command of the program's usage is offered.
offered=" $(complete_words korvel-cli '') "
help=$("$cli" --help)
for command in $(sed -n '/^Commands:/,/^$/p' <<<"$help" | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p'); do
    if [[ $offered != *" $command "* ]]; then
        echo "the command $command is not offered"
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
