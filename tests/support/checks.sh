# shellcheck shell=bash
# Sourced by the tests written as shell scripts: a private temporary folder `tmp`, removed at the
# end whatever its modes (remove_tmp, for a script that sets a trap of its own); the project's
# `fail`, `stop` and `checks_done` (scripts/lib/checks.sh), so that a script reports every check
# that fails and not only the first; and the verdict on a run of a program that must refuse.

# shellcheck source=scripts/lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/checks.sh"

tmp=$(mktemp -d)
# What `run` keeps of a program's output, outside `tmp`, so that the folder holds only what the
# programs under test leave there.
run_output=$(mktemp -d)
remove_tmp() {
    chmod -R u+w "$tmp" 2>/dev/null
    rm -rf "$tmp" "$run_output"
}
trap remove_tmp EXIT

# run COMMAND...: runs it and keeps its exit status in `status`, its standard output in `out` and
# its standard error in `err`.
run() {
    "$@" >"$run_output/out" 2>"$run_output/err"
    status=$?
    out=$(<"$run_output/out")
    err=$(<"$run_output/err")
}

# refused WHAT WORDS: the last `run` was refused as the tools refuse: status 2, nothing on
# standard output, and one line on standard error that holds WORDS.
refused() {
    local what=$1 words=$2
    [[ $status -eq 2 ]] || fail "$what: exited $status, not 2"
    [[ -z $out ]] || fail "$what: printed $out"
    [[ $(printf '%s\n' "$err" | wc -l) -eq 1 ]] || fail "$what: not one line: $err"
    [[ $err == *"$words"* ]] || fail "$what: message lacks '$words': $err"
}
