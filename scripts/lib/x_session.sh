# shellcheck shell=bash
# Sourced by the scripts, the end-to-end run and the window measurement: a private X server (Xvfb
# at 96 dpi) on a free display with the openbox window manager, and the program's window on it;
# a private session bus with accessibility on. Sources window.sh, which drives the window.
# The caller keeps an array `pids`; every process started here is appended to it, and
# stop_started_processes ends them in reverse order.

# shellcheck source=scripts/lib/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/window.sh"

# wait_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds (status 0), or fails
# (status 1) once SECONDS have passed, however long each try takes.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# start_x_session WORK [WxH]: starts Xvfb (1280x1024 unless WxH is given) and openbox with their
# files in WORK, and exports DISPLAY and QT_QPA_PLATFORM.
start_x_session() {
    local work=$1 size=${2:-1280x1024}
    # Xvfb picks a free display itself and reports its number on descriptor 3.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    if ! wait_for 10 test -s "$work/display"; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    export XAUTHORITY=/dev/null
    # The programs started in this session draw on its X server, whatever platform the caller's
    # environment names (a developer may have exported QT_QPA_PLATFORM=offscreen).
    export QT_QPA_PLATFORM=xcb
    HOME=$work XDG_CONFIG_HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    if ! wait_for 10 window_manager_running; then
        echo "openbox did not start: $(cat "$work/openbox.log")" >&2
        return 1
    fi
}

# start_accessible_session: starts a private session bus and switches accessibility on as a
# screen reader does when it starts (org.a11y.Status IsEnabled); exports DBUS_SESSION_BUS_ADDRESS.
# The accessibility bus and its registry start on demand and end with the session bus.
start_accessible_session() {
    local address pid
    {
        read -r address
        read -r pid
    } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    [[ -n $pid ]] || return 1
    pids+=("$pid")
    export DBUS_SESSION_BUS_ADDRESS=$address
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

stop_started_processes() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
}
