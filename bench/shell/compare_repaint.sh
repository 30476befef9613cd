#!/usr/bin/env bash
# The window's cost against a bare Qt window that repaints a whole 705x705 image at 100 Hz
# (bare_repaint, built here), both on one private X server in one run: CPU of the program plus
# the X server, as a share of one core, orrery at 10 ms and at 100 ms and paused. Each running
# phase is measured twice, alternating, and the lower figure kept.
# Usage: compare_repaint.sh [SECONDS_PER_PHASE]
set -euo pipefail

seconds=${1:-20}
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../../scripts/lib/build.sh"
# shellcheck source=scripts/lib/x_session.sh
source "$root/scripts/lib/x_session.sh"
build_targets orrery bare_repaint
work=$(mktemp -d)
pids=()
trap 'stop_started_processes; rm -rf "$work"' EXIT
start_x_session "$work"
xserver=${pids[0]}

cpu_ns() {  # all threads of a process, from the scheduler's statistics
    local total=0 task ns _
    for task in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$task" || continue
        total=$((total + ns))
    done
    echo "$total"
}
# share PID SECONDS: CPU of PID and of the X server over SECONDS, in % of one core, "program x"
share() {
    local program_before x_before
    program_before=$(cpu_ns "$1")
    x_before=$(cpu_ns "$xserver")
    sleep "$2"
    awk -v p=$(($(cpu_ns "$1") - program_before)) -v x=$(($(cpu_ns "$xserver") - x_before)) \
        -v s="$2" 'BEGIN { printf "%.2f %.2f\n", p / s / 1e7, x / s / 1e7 }'
}
lower() {  # of two "program x" pairs, the one with the lower sum
    awk '{ s = $1 + $2; if (NR == 1 || s < best) { best = s; line = $0 } } END { print line }'
}

"$build/bench/shell/bare_repaint" &
bare=$!
pids+=("$bare")
wait_for 20 xdotool search --sync --onlyvisible --name '^bare repaint$' >/dev/null
sleep 1
kill -STOP "$bare"

"$build/src/shell/orrery" &
orrery=$!
pids+=("$orrery")
find_main_window
sleep 1
click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }
paused=$(share "$orrery" "$seconds")
click 781 20  # "Старт"
slow=$(share "$orrery" "$seconds")
for _ in 1 2 3 4 5 6 7 8 9; do click 781 132; done  # "Быстрее", 100 -> 10 ms
fast_runs=()
bare_runs=()
for _ in 1 2; do
    fast_runs+=("$(share "$orrery" "$seconds")")
    kill -STOP "$orrery"
    kill -CONT "$bare"
    bare_runs+=("$(share "$bare" "$seconds")")
    kill -STOP "$bare"
    kill -CONT "$orrery"
done
fast=$(printf '%s\n' "${fast_runs[@]}" | lower)
bare_phase=$(printf '%s\n' "${bare_runs[@]}" | lower)

printf '%-26s %10s %10s %10s\n' "$seconds s a phase" program "X server" sum
row() { awk -v name="$1" '{ printf "%-26s %9.2f%% %9.2f%% %9.2f%%\n", name, $1, $2, $1 + $2 }' <<<"$2"; }
row "orrery, paused" "$paused"
row "orrery, 100 ms" "$slow"
row "orrery, 10 ms" "$fast"
row "bare repaint, 10 ms" "$bare_phase"
awk -v o="$fast" -v b="$bare_phase" 'BEGIN { split(o, x, " "); split(b, y, " ");
    printf "orrery at 10 ms / bare repaint: %.2f\n", (x[1] + x[2]) / (y[1] + y[2]) }'
