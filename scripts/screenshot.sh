#!/usr/bin/env bash
# Makes docs/window.png: a screenshot of the real orrery window, as it opens, taken in a private
# X server (Xvfb, 1024x800, 96 dpi) with the openbox window manager so that it has its frame.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$root/docs/window.png

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target orrery >/dev/null
program=$build/src/shell/orrery

work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; --i)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the pipe.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x800x24 -dpi 96 -nolisten tcp 3>"$work/displayfd" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display <"$work/displayfd" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

QT_QPA_PLATFORM=xcb "$program" >"$work/orrery.log" 2>&1 &
pids+=($!)
if ! window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1); then
    cat "$work/orrery.log" >&2
    echo "screenshot: no window titled Form1 appeared" >&2
    exit 1
fi
# Give the window manager and the first paint a moment to settle.
sleep 1
import -window "$window" -frame -strip "$work/window.png"
mv "$work/window.png" "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
