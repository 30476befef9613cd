#!/usr/bin/env bash
# orrery-sweep as a process: help and version, refusals that say what is wrong, a report that
# must reach standard output, and the signals that stop a sweep.
set -u
sweep=$1
failing_allocation=${2:-} # the shim that fails one allocation, where it can be preloaded
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

out=$("$sweep" --help) || fail "--help exited $?"
[[ $out == "Usage: orrery-sweep [FIRST_DAY [COUNT]]"* ]] || fail "--help printed: $out"
out=$("$sweep" --version) || fail "--version exited $?"
[[ $out =~ ^orrery-sweep\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"

# Refused: status 2, one line naming the problem, nothing on stdout. Each line: the arguments,
# then what the message says.
while IFS='|' read -r args words; do
    read -ra argv <<<"$args"
    run "$sweep" "${argv[@]}"
    refused "$args" "$words"
done <<'EOF'
99999999999999999999|FIRST_DAY '99999999999999999999' is out of range
2147483648|FIRST_DAY '2147483648' is out of range
0 99999999999999999999|COUNT '99999999999999999999' is out of range
0 0|COUNT '0' is out of range
0 -0|COUNT '-0' is out of range
1e3|FIRST_DAY must be a whole decimal number, not '1e3'
--frobnicate|unknown option '--frobnicate'
1 2 3|too many arguments
EOF

out=$("$sweep" -5 10) || fail "a short sweep exited $?"
[[ $out == *"checked 10 days from -5 to 4 in"*"all frames sound" ]] || fail "a short sweep printed: $out"

# Short memory at any one allocation of more than 100 bytes, each in turn from the first, at the
# start of main: the sweep is done, or ends with one line and status 2; never an abort.
if [[ -z $failing_allocation ]]; then
    echo "note: skipped the failed allocations: the shim cannot be preloaded into this build"
else
    ORRERY_FAILING_ALLOCATION=0 ORRERY_ALLOCATION_COUNT=$tmp/count LD_PRELOAD=$failing_allocation \
        "$sweep" 0 100 >/dev/null || fail "a sweep with no allocation failed exited $?"
    ended=0
    for n in $(seq "$(<"$tmp/count")"); do
        run env ORRERY_FAILING_ALLOCATION="$n" LD_PRELOAD="$failing_allocation" "$sweep" 0 100
        if ((status == 2)); then
            ((ended += 1))
            [[ $err == "orrery-sweep: not enough memory" ]] || fail "allocation $n failed: said: $err"
        else
            [[ $status -eq 0 && $out == *"all frames sound" ]] ||
                fail "allocation $n failed: status $status: $(head -c 300 <<<"$err")"
        fi
    done
    ((ended > 0)) || fail "no failed allocation ended the sweep"
fi

# The verdict must reach its reader: a full device or a closed stdout fails the run.
if [[ $(id -u) -eq 0 ]]; then
    mknod "$tmp/full" c 1 7
    err=$("$sweep" 0 1000 2>&1 >"$tmp/full")
    status=$?
    [[ $status -eq 2 && $err == *"cannot write the report to standard output: No space left on device" ]] ||
        fail "report > full device: status $status: $err"
else
    echo "note: skipped the full device: mknod needs root"
fi
err=$("$sweep" --help 2>&1 >&-)
status=$?
[[ $status -eq 2 && $err == *"Bad file descriptor" ]] || fail "--help with stdout closed: status $status: $err"

# A signal stops the sweep with its report and status 128+N.
for signal in INT:2 TERM:15 HUP:1; do
    env --default-signal "$sweep" 0 1000000000 >"$tmp/report" &
    pid=$!
    # Once the sweep catches the signal (its bit in SigCgt), not before.
    for _ in $(seq 400); do
        caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
        [[ -n $caught ]] && (((16#$caught >> (${signal#*:} - 1)) & 1)) && break
        sleep 0.025
    done
    kill -"${signal%:*}" "$pid"
    wait "$pid"
    status=$?
    [[ $status -eq $((128 + ${signal#*:})) ]] || fail "SIG${signal%:*}: exited $status"
    # Stopped after some day, or before the first (then no day is named as checked).
    grep -qE "^stopped by .* (after day [0-9]+|before day 0)$" "$tmp/report" ||
        fail "SIG${signal%:*}: printed $(cat "$tmp/report")"
    grep -q "before day" "$tmp/report" && ! grep -q "^checked no days in" "$tmp/report" &&
        fail "SIG${signal%:*}: stopped before the first day, yet printed $(cat "$tmp/report")"
done

checks_done "orrery-sweep command line: all checks passed"
