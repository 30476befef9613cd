#!/usr/bin/env bash
# Makes the README's pictures of the window as it opens: docs/day0.png, the scene of day 0 that
# its paint box shows, as orrery-render --initial draws it; and docs/window.png, a screenshot of
# the real orrery window taken in a private X server (Xvfb, 1024x800, 96 dpi) with the openbox
# window manager so that it has its frame, once its paint box shows that same scene.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
# shellcheck source=scripts/lib/x_session.sh
source "$root/scripts/lib/x_session.sh"
out=$root/docs/window.png

build_targets orrery orrery-render
"$build/tools/orrery-render" --initial -o "$root/docs/day0.png"
echo "wrote $root/docs/day0.png: orrery-render --initial"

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
# The picture is taken once the window manager has made the window the active one (its frame
# drawn as such) and the paint box shows the scene of day 0.
initial=$(frame_digests "$build/tools/orrery-render" --initial)
settled() {
    [[ $(xprop -root -notype _NET_ACTIVE_WINDOW) == *" $(printf '0x%x' "$wid")" ]] &&
        [[ $(paint_box_digest) == "$initial" ]]
}
if ! wait_for 10 settled; then
    echo "screenshot: the window did not become active showing day 0" >&2
    exit 1
fi
import -window "$wid" -frame -strip "$work/window.png"
mv "$work/window.png" "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
