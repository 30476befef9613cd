# shellcheck shell=bash
# Sourced by the end-to-end runs: a work folder and the processes started (`pids`), both gone at
# the end; LeakSanitizer's suppressions; the private X session's helpers; and the steps' verdicts.
# A step makes its checks, each `fail`ing with the program's last lines ($work/orrery.log) and the
# run going on, then ends with `pass`, which counts it passed if none of them failed. `stop` fails
# a check that leaves nothing to check after it (no display, no window, a program that did not
# end) and ends the run; `steps_done` ends it after the last step, with the counts. Either way the
# run exits 1 if a check failed. Their lines start with `checks_name`, which the sourcing script
# may set first (e2e unless it does).

checks_name=${checks_name:-e2e}
work=$(mktemp -d)
pids=()
fail_log=$work/orrery.log
# Under LeakSanitizer, leaks of the system libraries are not the program's.
LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

# shellcheck source=scripts/lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/checks.sh"
# shellcheck source=scripts/lib/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
cleanup() {
    stop_started_processes
    rm -rf "$work"
}
trap cleanup EXIT

passed=0
failures_before_step=0
pass() {
    if ((failures > failures_before_step)); then
        failures_before_step=$failures
        return
    fi
    echo "$checks_name: ok: $*"
    passed=$((passed + 1))
}
steps_done() {
    echo "$passed passed, $failures failed"
    checks_done
}
