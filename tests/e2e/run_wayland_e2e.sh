#!/usr/bin/env bash
# End to end on Wayland: the real program in a real compositor (weston's headless backend with
# the pixman renderer, no X server anywhere), started as a desktop starts it, its window as the
# compositor's scene graph shows it (title and app_id), its paint box on weston's screenshots
# compared pixel for pixel with orrery-render --initial: at output scale 1, and at scale 2, where
# every pixel must be exactly doubled. Clicks and keys are the X11 run's (run_e2e.sh).
# Usage: run_wayland_e2e.sh ORRERY ORRERY_RENDER
set -euo pipefail

orrery=$1
render=$2
checks_name="wayland e2e"
# shellcheck source=tests/e2e/steps.sh
source "$(dirname "$0")/steps.sh"

"$render" --initial -o "$work/initial-1.png"
convert "$work/initial-1.png" -filter point -resize 200% "$work/initial-2.png"

# A session of its own: the compositor's socket in a private runtime folder, and nothing that
# would send Qt elsewhere.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE WAYLAND_SOCKET

# The program's window in weston's scene graph: its view's line names the title and the app_id,
# and the line of its opaque region, two lines on, starts at the client area's origin (logical
# coordinates). Sets `origin` to "X Y".
find_window() {
    local graph
    graph=$(timeout 10 weston-debug scene-graph 2>/dev/null) || return 1
    origin=$(awk "/top-level window 'Form1' of local\\.orrery\\.Orrery,/ { view = NR }
        view && NR == view + 2 && /opaque:/ { gsub(/[(),]/, \" \"); print \$2, \$3; exit }" \
        <<<"$graph")
    [[ -n $origin ]]
}

# Whether the process PID has no thread named "wayland watch" (src/forms/wayland_watch.cpp).
watch_ended() {
    ! grep -qx 'wayland watch' /proc/"$1"/task/*/comm 2>/dev/null
}

# Whether weston's screenshot, cropped to the paint box at SCALE, equals EXPECTED.
paint_box_shows() {
    local scale=$1 expected=$2 side=$((paint_box_side * $1)) x y
    read -r x y <<<"$origin"
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
    local shot=("$work"/shots/*.png)
    [[ -f ${shot[0]} ]] || return 1
    convert "${shot[0]}" -crop "${side}x${side}+$((x * scale))+$((y * scale))" +repage \
        "$work/paint-box.png"
    [[ $(compare -metric AE "$work/paint-box.png" "$expected" null: 2>&1) == 0 ]]
}

mkdir "$work/shots"
for scale in 1 2; do
    # Output large enough for the window at its stored 96 dpi size, at any place the shell picks.
    export WAYLAND_DISPLAY=orrery-e2e-$scale
    weston --backend=headless-backend.so --use-pixman --width=$((1024 * scale)) \
        --height=$((832 * scale)) --scale="$scale" --socket="$WAYLAND_DISPLAY" --debug \
        --no-config --idle-time=0 >"$work/weston-$scale.log" 2>&1 &
    weston_pid=$!
    pids+=("$weston_pid")
    wait_for 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
        stop "weston did not start: $(tail -n 5 "$work/weston-$scale.log")"

    "$orrery" >"$work/orrery.log" 2>&1 &
    orrery_pid=$!
    pids+=("$orrery_pid")
    wait_for 20 find_window ||
        stop "at scale $scale weston shows no top-level window 'Form1' of local.orrery.Orrery"
    pass "at scale $scale the window is native, titled Form1, with app_id local.orrery.Orrery"

    # Once the window is shown the compositor's trial is over: the thread that watches it ends.
    wait_for 20 watch_ended "$orrery_pid" ||
        fail "at scale $scale the compositor is still watched after the window is shown"
    pass "at scale $scale the compositor's watch ends once the window is shown"

    shown="orrery-render --initial"
    ((scale == 1)) || shown="orrery-render --initial with every pixel doubled"
    wait_for 20 paint_box_shows "$scale" "$work/initial-$scale.png" ||
        fail "at scale $scale the paint box on weston's screen is not $shown"
    pass "at scale $scale the paint box on weston's screen is $shown"
    ! grep -q '^orrery: ' "$work/orrery.log" || fail "the program reported an error"
    pass "at scale $scale the program reported no error"

    kill "$orrery_pid"
    wait "$orrery_pid" 2>/dev/null || true
    kill "$weston_pid"
    wait "$weston_pid" 2>/dev/null || true
done

steps_done
