#!/usr/bin/env bash
# The window with assistive technologies on a private X server (Xvfb at 96 dpi with openbox):
# window_bench (the real main window in-process: paused 1 s, then 100 ms and 10 ms) three times,
#  1. with AT-SPI off: no session bus, as where no assistive technology was ever started;
#  2. with AT-SPI on: a private session bus with accessibility switched on, as a screen reader
#     switches it on, the accessibility bus and its registry running, nobody listening;
#  3. the same with a listener that takes every object, window and focus event, as a screen
#     reader does;
# and, for 2 and 3, the CPU that the accessibility bus and the listener spent meanwhile and the
# events that the listener received.
# Usage: measure_accessibility.sh BUILD_DIR [SECONDS_PER_RUNNING_PHASE]
set -euo pipefail

build=$1
running=${2:-10}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
pids=()
# shellcheck source=scripts/lib/x_session.sh
source "$root/scripts/lib/x_session.sh"
# shellcheck source=scripts/lib/measure.sh
source "$root/scripts/lib/measure.sh"
trap 'stop_started_processes; rm -rf "$work"' EXIT

start_x_session "$work"

bench() {
    "$build/bench/shell/window_bench" "$running" 1 | grep -E '^(phase|running 10 ms)'
}

echo "== AT-SPI off (no session bus)"
(
    unset DBUS_SESSION_BUS_ADDRESS
    bench
)

start_accessible_session
# The accessibility bus: the daemon that the launcher started at the address it hands out.
a11y_path=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | sed -n 's/.*"unix:path=\([^,"]*\).*/\1/p')
a11y_pid=
for cmdline in /proc/[0-9]*/cmdline; do
    if { tr '\0' ' ' <"$cmdline"; } 2>/dev/null | grep -qF -- "--address=unix:path=$a11y_path"; then
        a11y_pid=$(basename "$(dirname "$cmdline")")
    fi
done
[[ -n $a11y_pid ]] || { echo "no accessibility bus at $a11y_path" >&2; exit 1; }
echo "(the accessibility bus: process $a11y_pid, at $a11y_path)"

# bench_with_helpers NAME: window_bench, and what the accessibility bus and, if running, the
# listener spent meanwhile.
bench_with_helpers() {
    local before_bus before_listener=0 after_listener=0
    before_bus=$(cpu_ns "$a11y_pid")
    [[ -n ${listener:-} ]] && before_listener=$(cpu_ns "$listener")
    bench
    [[ -n ${listener:-} ]] && after_listener=$(cpu_ns "$listener")
    echo "CPU during the run: accessibility bus $((($(cpu_ns "$a11y_pid") - before_bus) / 1000000)) ms," \
        "listener $(((after_listener - before_listener) / 1000000)) ms"
}

echo
echo "== AT-SPI on, nobody listening"
bench_with_helpers

echo
echo "== AT-SPI on, a listener taking every object, window and focus event"
/usr/bin/python3 - >"$work/listener.log" 2>&1 <<'EOF' &
import signal

import pyatspi
from gi.repository import GLib

events = 0


def count(event):
    global events
    events += 1


def stop():
    print(f"{events} events")
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(count, "object:", "window:", "focus:")
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
print("listening", flush=True)
pyatspi.Registry.start()
EOF
listener=$!
pids+=("$listener")
wait_for 10 grep -qs listening "$work/listener.log"
bench_with_helpers
kill "$listener"
wait "$listener" || true
echo "the listener received $(sed -n 's/ events$//p' "$work/listener.log") events"
