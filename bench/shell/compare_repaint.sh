#!/usr/bin/env bash
# The window's cost against a bare Qt window that repaints a whole 705x705 image at 100 Hz
# (bare_repaint, built here), both on one private X server in one run: CPU of the program plus
# the X server, as a share of one core, orrery at 10 ms and at 100 ms and paused. The two at
# 10 ms take turns, ROUNDS times (the one not measured is stopped), and the medians are kept: on
# a shared machine single phases move by a third.
# Usage: compare_repaint.sh [SECONDS_PER_PHASE [ROUNDS]]
# ORRERY=PATH measures another build of the program (an older one, say) against the same floor.
set -euo pipefail

seconds=${1:-10}
rounds=${2:-5}
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../../scripts/lib/build.sh"
# shellcheck source=scripts/lib/x_session.sh
source "$root/scripts/lib/x_session.sh"
# shellcheck source=scripts/lib/measure.sh
source "$root/scripts/lib/measure.sh"
build_targets orrery bare_repaint
work=$(mktemp -d)
pids=()
# A stopped process would not end on SIGTERM: let them all run again first.
trap 'kill -CONT "${pids[@]}" 2>/dev/null; stop_started_processes; rm -rf "$work"' EXIT
start_x_session "$work"
xserver=${pids[0]}

# share PID SECONDS: CPU of PID and of the X server over SECONDS, in % of one core, "program x"
share() {
    local program_before x_before
    program_before=$(cpu_ns "$1")
    x_before=$(cpu_ns "$xserver")
    sleep "$2"
    awk -v p=$(($(cpu_ns "$1") - program_before)) -v x=$(($(cpu_ns "$xserver") - x_before)) \
        -v s="$2" 'BEGIN { printf "%.2f %.2f\n", p / s / 1e7, x / s / 1e7 }'
}
# pair_median: of "program x" pairs, one a line, the one whose sum is the median.
pair_median() {
    awk '{ print $1 + $2, $0 }' | median | cut -d ' ' -f 2-
}

"$build/bench/shell/bare_repaint" &
bare=$!
pids+=("$bare")
bare_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^bare repaint$' | head -n 1)

"${ORRERY:-$build/src/shell/orrery}" 2>"$work/orrery.log" &
orrery=$!
pids+=("$orrery")
if ! find_main_window 60; then
    echo "compare_repaint: no window of orrery: $(cat "$work/orrery.log")" >&2
    exit 1
fi
orrery_window=$wid
# Measured in a steady state: the start-up's last work (the first paints, the window manager's
# placing) is left a second to end before the first phase.
sleep 1
kill -STOP "$bare"
# The two windows overlap on the screen: the one measured is raised first, so that neither is
# measured while the other hides part of it (the X server draws only what shows), and given a
# second to repaint what it uncovered.
raised_share() {  # PID WINDOW
    xdotool windowraise "$2"
    sleep 1
    share "$1" "$seconds"
}
paused=$(share "$orrery" "$seconds")
click_button Старт
slow=$(share "$orrery" "$seconds")
for _ in 1 2 3 4 5 6 7 8 9; do click_button Быстрее; done # 100 -> 10 ms
fast_runs=()
bare_runs=()
for ((round = 0; round < rounds; round++)); do
    fast_runs+=("$(raised_share "$orrery" "$orrery_window")")
    kill -STOP "$orrery"
    kill -CONT "$bare"
    bare_runs+=("$(raised_share "$bare" "$bare_window")")
    kill -STOP "$bare"
    kill -CONT "$orrery"
done
fast=$(printf '%s\n' "${fast_runs[@]}" | pair_median)
bare_phase=$(printf '%s\n' "${bare_runs[@]}" | pair_median)

printf '%-26s %10s %10s %10s\n' "$seconds s a phase, $rounds rounds" program "X server" sum
row() { awk -v name="$1" '{ printf "%-26s %9.2f%% %9.2f%% %9.2f%%\n", name, $1, $2, $1 + $2 }' <<<"$2"; }
row "orrery, paused" "$paused"
row "orrery, 100 ms" "$slow"
row "orrery, 10 ms" "$fast"
row "bare repaint, 10 ms" "$bare_phase"
awk -v o="$fast" -v b="$bare_phase" 'BEGIN { split(o, x, " "); split(b, y, " ");
    printf "orrery at 10 ms / bare repaint: %.2f\n", (x[1] + x[2]) / (y[1] + y[2]) }'
