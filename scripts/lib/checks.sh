# shellcheck shell=bash
# Sourced by the scripts that check something (the tests written as shell scripts, the end-to-end
# runs, the long run, the cross build, the package checks): one way to report a check that fails.
#   fail MESSAGE...      a check failed: says so and goes on with the next; the script will end
#                        with status 1
#   stop MESSAGE...      a check failed that leaves nothing to check after it: ends the script now
#   checks_done [LINE]   ends the script: with status 1 if a check failed, else printing LINE
# Their lines start with `checks_name`, the script's name unless it sets one before sourcing this.
# Where `fail_log` names a file (a program's log), each failure shows its last lines too.

checks_name=${checks_name:-$(basename "$0" .sh)}
failures=0

fail() {
    echo "$checks_name: FAIL: $*" >&2
    if [[ -n ${fail_log:-} && -s $fail_log ]]; then
        tail -n 20 "$fail_log" >&2
    fi
    failures=$((failures + 1))
}

stop() {
    fail "$@"
    checks_done
}

# shellcheck disable=SC2120 # the sourcing scripts give the line
checks_done() {
    if ((failures > 0)); then
        echo "$checks_name: $failures failed" >&2
        exit 1
    fi
    if (($# > 0)); then
        echo "$*"
    fi
    exit 0
}
