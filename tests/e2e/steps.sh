# shellcheck shell=bash
# Sourced by the end-to-end runs: a work folder and the processes started (`pids`), both gone at
# the end; LeakSanitizer's suppressions; the private X session's helpers; and the steps' verdicts:
# `pass` counts one, `fail` ends the run with the program's last lines ($work/orrery.log) and the
# count. Their lines start with `run_name`, which the sourcing script may set first.

run_name=${run_name:-e2e}
work=$(mktemp -d)
pids=()
# Under LeakSanitizer, leaks of the system libraries are not the program's.
LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

# shellcheck source=scripts/lib/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
cleanup() {
    stop_started_processes
    rm -rf "$work"
}
trap cleanup EXIT

passed=0
fail() {
    echo "$run_name: FAILED: $*" >&2
    [[ -s $work/orrery.log ]] && tail -n 20 "$work/orrery.log" >&2
    echo "$passed passed, 1 failed"
    exit 1
}
pass() {
    echo "$run_name: ok: $*"
    passed=$((passed + 1))
}
