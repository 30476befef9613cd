# shellcheck shell=bash
# Sourced by the tests that start orrery-render in the background and end it: waiting for it to
# watch for signals, for its frames to appear, and for it to end. The waits are guards against
# a run that never gets there, not measures: a slow machine only waits longer.

# finish PID SECONDS: waits for the process to end, for at most SECONDS; sets status.
finish() {
    local pid=$1 seconds=$2
    for _ in $(seq $((seconds * 20))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "process $pid still running after $seconds s"
        kill -KILL "$pid"
    fi
    wait "$pid"
    # shellcheck disable=SC2034 # read by the scripts that source this one
    status=$?
} 2>/dev/null # the shell's own note of a job ended by a signal ("Hangup") is noise here

# await_watch PID: waits until the run watches for signals: its main thread blocks SIGINT (bit 2)
# and leaves them to the thread that ends the run. A signal sent earlier would find the default
# action.
await_watch() {
    local pid=$1 blocked
    for _ in $(seq 400); do
        blocked=$(awk '/^SigBlk:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
        [[ -n $blocked ]] && (((16#$blocked >> 1) & 1)) && return
        sleep 0.025
    done
    fail "process $pid does not watch for signals"
}

# await_taken PID SIGNAL: waits until the signal sent to the process is no longer pending: the
# thread that ends the run has taken it.
await_taken() {
    local pid=$1 number pending
    number=$(kill -l "$2")
    for _ in $(seq 400); do
        pending=$(awk '/^ShdPnd:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
        [[ -z $pending ]] && return # ended
        (((16#$pending >> (number - 1)) & 1)) || return
        sleep 0.025
    done
    fail "process $pid does not take SIG$2"
}

# await_files DIR COUNT: waits until DIR holds at least COUNT frames.
await_files() {
    local dir=$1 count=$2
    for _ in $(seq 1200); do
        (($(find "$dir" -name 'day-*.png' | wc -l) >= count)) && return
        sleep 0.025
    done
    fail "no $count frames in $dir"
}
