#!/usr/bin/env bash
# The window's figures on a private X server (Xvfb at 96 dpi with openbox):
#  1. window_bench: the real main window in-process, driven through its buttons;
#  2. the real orrery from outside: CPU time from /proc while paused, at 100 ms and at 10 ms,
#     driven by xdotool clicks, and launch to the first frame seen on the screen.
# Usage: measure_window.sh BUILD_DIR [SECONDS_PER_RUNNING_PHASE [SECONDS_PAUSED]]
set -euo pipefail

build=$1
running=${2:-10}
paused=${3:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
pids=()
# shellcheck source=scripts/lib/x_session.sh
source "$root/scripts/lib/x_session.sh"
# shellcheck source=scripts/lib/measure.sh
source "$root/scripts/lib/measure.sh"
trap 'stop_started_processes; rm -rf "$work"' EXIT

start_x_session "$work"

echo "== window_bench (in-process, real TForm1)"
"$build/bench/shell/window_bench" "$running" "$paused"

echo
echo "== orrery (the program, measured from outside)"
expected=$(frame_digests "$build/tools/orrery-render" --initial)
launched=$(date +%s%N)
"$build/src/shell/orrery" &
orrery=$!
pids+=("$orrery")
first_frame() { # a raw screenshot of the paint box, hashed: about 0.1 s a try
    find_main_window 1 && [[ $(paint_box_digest) == "$expected" ]]
}
wait_for 20 first_frame
echo "launch to first frame seen on the screen: $((($(date +%s%N) - launched) / 1000000)) ms" \
    "(polled with screenshots, so up to about 0.2 s late)"
# The paused phase is measured in a steady state: the start-up's last work is left a second to end.
sleep 1

measure() {  # PHASE SECONDS
    local before after
    before=$(cpu_ns "$orrery")
    sleep "$2"
    after=$(cpu_ns "$orrery")
    awk -v phase="$1" -v s="$2" -v ns=$((after - before)) \
        'BEGIN { printf "%-16s %6.0f s   CPU %6.2f %%   CPU time %9.1f ms\n", phase, s, ns / s / 1e7, ns / 1e6 }'
}
measure "paused" "$paused"
click_button Старт
measure "running 100 ms" "$running"
for _ in 1 2 3 4 5 6 7 8 9; do click_button Быстрее; done
measure "running 10 ms" "$running"
click_button Выход
wait "$orrery"
