#!/usr/bin/env bash
# Makes docs/window.png: a screenshot of the real orrery window, as it opens, taken in a private
# X server (Xvfb, 1024x800, 96 dpi) with the openbox window manager so that it has its frame.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
# shellcheck source=scripts/lib/x_session.sh
source "$root/scripts/lib/x_session.sh"
out=$root/docs/window.png

build_targets orrery

work=$(mktemp -d)
pids=()
trap 'stop_started_processes; rm -rf "$work"' EXIT

start_x_session "$work" 1024x800
"$build/src/shell/orrery" >"$work/orrery.log" 2>&1 &
pids+=($!)
if ! find_main_window; then
    cat "$work/orrery.log" >&2
    echo "screenshot: no window titled Form1 appeared" >&2
    exit 1
fi
# Give the window manager and the first paint a moment to settle.
sleep 1
import -window "$wid" -frame -strip "$work/window.png"
mv "$work/window.png" "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
