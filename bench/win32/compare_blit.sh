#!/usr/bin/env bash
# orrery.exe's cost under Wine against a bare Win32 window that blits a whole 705x705 picture on
# every 10 ms window timer (bare_blit, built beside it), both in one Wine prefix on one private X
# server in one run: the CPU of the program, of wineserver and of the X server, as shares of one
# core, for orrery at 10 ms, at 100 ms and paused, with the tick rate that Label2 shows. The two
# at 10 ms take turns, ROUNDS times (the one not measured is stopped), and the medians are kept.
# Usage: compare_blit.sh [SECONDS_PER_PHASE [ROUNDS]]
# WINDOWS_BUILD names the cross build (build-windows/ unless set), which must hold orrery.exe,
# bare_blit.exe and the probe; WINEPREFIX a prefix to use (one is made here without it).
set -euo pipefail

seconds=${1:-10}
rounds=${2:-3}
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/lib/x_session.sh
source "$root/scripts/lib/x_session.sh"
# shellcheck source=scripts/lib/measure.sh
source "$root/scripts/lib/measure.sh"
windows_build=${WINDOWS_BUILD:-$root/build-windows}
orrery_exe=$windows_build/src/win32/orrery.exe
bare_exe=$windows_build/bench/win32/bare_blit.exe
probe_exe=$windows_build/tests/win32/orrery_probe.exe
for program in "$orrery_exe" "$bare_exe" "$probe_exe"; do
    [[ -f $program ]] || {
        echo "compare_blit: no $program: build the cross build's orrery, bare_blit, orrery_probe" >&2
        exit 1
    }
done
work=$(mktemp -d)
pids=()
# A stopped process would not end on SIGTERM: let them all run again first.
trap 'kill -CONT "${pids[@]}" 2>/dev/null; stop_started_processes; rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=
if [[ -z ${WINEPREFIX:-} ]]; then
    export WINEPREFIX=$work/prefix
    wineboot -i >/dev/null 2>&1
fi
start_x_session "$work"
xserver=${pids[0]}

wine "$bare_exe" &
bare=$!
pids+=("$bare")
bare_window=$(timeout 30 xdotool search --sync --onlyvisible --name '^bare blit$' | head -n 1)
wine "$orrery_exe" 2>"$work/orrery.log" &
orrery=$!
pids+=("$orrery")
orrery_window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
[[ -n $orrery_window && -n $bare_window ]] || {
    echo "compare_blit: the windows did not show: $(cat "$work/orrery.log")" >&2
    exit 1
}
# The prefix's one wineserver: the one started with this prefix in its environment.
wineserver=
for candidate in $(pgrep -x 'wineserver(64)?'); do
    if tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
        wineserver=$candidate
    fi
done
[[ -n $wineserver ]] || {
    echo "compare_blit: no wineserver of $WINEPREFIX" >&2
    exit 1
}
read -r left top < <(wine "$probe_exe" controls | awk -F '\t' 'NR == 1 { print $2 }')

# share PID SECONDS: CPU of PID, of wineserver and of the X server over SECONDS, in % of one
# core: "program wineserver x"
share() {
    local program_before server_before x_before
    program_before=$(cpu_ns "$1")
    server_before=$(cpu_ns "$wineserver")
    x_before=$(cpu_ns "$xserver")
    sleep "$2"
    awk -v p=$(($(cpu_ns "$1") - program_before)) -v w=$(($(cpu_ns "$wineserver") - server_before)) \
        -v x=$(($(cpu_ns "$xserver") - x_before)) -v s="$2" \
        'BEGIN { printf "%.2f %.2f %.2f\n", p / s / 1e7, w / s / 1e7, x / s / 1e7 }'
}
# triple_median: of "program wineserver x" lines, the one whose sum is the median.
triple_median() {
    awk '{ print $1 + $2 + $3, $0 }' | median | cut -d ' ' -f 2-
}
day() {
    wine "$probe_exe" controls | awk -F '\t' -v caption="Прошло дней со старта:" \
        'NR > 1 && $6 == caption && $8 != "-" { print $2 }'
}
# ticks_per_second SECONDS: the rate at which Label2 counts, over SECONDS.
ticks_per_second() {
    local first start
    first=$(day)
    start=$EPOCHREALTIME
    sleep "$1"
    awk -v d=$(($(day) - first)) -v a="$start" -v b="$EPOCHREALTIME" \
        'BEGIN { printf "%.1f\n", d / (b - a) }'
}
# The pointer is kept off both windows: under Wine a themed button under it has its pointer
# asked for some 80 times a second, which would be measured as the program's.
away() { xdotool mousemove 1270 1010; }
# The measured window is raised first, so that neither is measured while the other hides part
# of it, and given a second to settle.
raised_share() { # PID WINDOW
    xdotool windowraise "$2"
    sleep 1
    share "$1" "$seconds"
}

kill -STOP "$bare"
xdotool windowraise "$orrery_window"
away
sleep 2
paused=$(share "$orrery" "$seconds")
click_button Старт
away
slow=$(share "$orrery" "$seconds")
slow_rate=$(ticks_per_second "$seconds")
for _ in 1 2 3 4 5 6 7 8 9; do click_button Быстрее; done # 100 -> 10 ms
away
sleep 1
fast_rate=$(ticks_per_second "$seconds")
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
fast=$(printf '%s\n' "${fast_runs[@]}" | triple_median)
bare_phase=$(printf '%s\n' "${bare_runs[@]}" | triple_median)
kill -CONT "$bare"

printf '%-26s %10s %10s %10s %10s\n' "$seconds s a phase, $rounds rounds" program wineserver \
    "X server" sum
row() { awk -v name="$1" '{ printf "%-26s %9.2f%% %9.2f%% %9.2f%% %9.2f%%\n", name, $1, $2, $3,
    $1 + $2 + $3 }' <<<"$2"; }
row "orrery, paused" "$paused"
row "orrery, 100 ms" "$slow"
row "orrery, 10 ms" "$fast"
row "bare blit, 10 ms" "$bare_phase"
echo "ticks a second: $slow_rate at 100 ms, $fast_rate at 10 ms"
awk -v o="$fast" -v b="$bare_phase" 'BEGIN { split(o, x, " "); split(b, y, " ");
    printf "orrery at 10 ms / bare blit: %.2f\n", (x[1] + x[2] + x[3]) / (y[1] + y[2] + y[3]) }'
