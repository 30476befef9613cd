# shellcheck shell=bash
# Sourced by the end-to-end runs: a work folder and the processes started (`pids`), both gone at
# the end; LeakSanitizer's suppressions; the private X session's helpers; and the steps' verdicts.
# A step makes its checks, each `fail`ing with the program's last lines ($work/orrery.log) and the
# run going on, then ends with `pass`, which counts it passed if none of them failed. `stop` fails
# a check that leaves nothing to check after it (no display, no window, a program that did not
# end) and ends the run; `steps_done` ends it after the last step. Either way the run prints the
# counts and exits 1 if a check failed. Their lines start with `run_name`, which the sourcing
# script may set first.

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
failed=0
step_failed=0
fail() {
    echo "$run_name: FAILED: $*" >&2
    [[ -s $work/orrery.log ]] && tail -n 20 "$work/orrery.log" >&2
    failed=$((failed + 1))
    step_failed=1
}
pass() {
    if ((step_failed)); then
        step_failed=0
        return
    fi
    echo "$run_name: ok: $*"
    passed=$((passed + 1))
}
steps_done() {
    echo "$passed passed, $failed failed"
    ((failed == 0)) || exit 1
    exit 0
}
stop() {
    fail "$@"
    steps_done
}
