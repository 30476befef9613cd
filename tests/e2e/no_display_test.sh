#!/usr/bin/env bash
# The window program without a display to open: one line naming the display, status 1, no abort
# and no core file, whether DISPLAY is unset, names no server, or is not a display name at all.
set -u
orrery=$1
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# No X server listens on display 97 of this machine: its socket is not there.
[[ -e /tmp/.X11-unix/X97 ]] && echo "note: /tmp/.X11-unix/X97 exists; ':97' may open"

# Each case: what it sets in an environment without a display, then the line it must print.
cases=(
    "|orrery: cannot open an X display (DISPLAY is not set)"
    "DISPLAY=:97|orrery: cannot open the X display ':97'"
    "DISPLAY=foo:bar|orrery: cannot open the X display 'foo:bar'"
    "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=orrery-none|orrery: cannot open the Wayland display 'orrery-none'"
)
for entry in "${cases[@]}"; do
    settings=${entry%%|*}
    want=${entry#*|}
    read -ra assignments <<<"$settings"
    settings=${settings:-DISPLAY unset}
    # A core file would land in the working directory, where the limit allows one.
    err=$(cd "$tmp" && ulimit -c unlimited &&
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
            "${assignments[@]}" "$orrery" 2>&1 >/dev/null)
    status=$?
    [[ $status -eq 1 ]] || fail "$settings: exited $status, not 1"
    [[ $err == "$want" ]] || fail "$settings: said: $err"
    [[ -z $(ls -A "$tmp") ]] || fail "$settings: left $(ls -A "$tmp")"
done

checks_done "orrery without a display: all checks passed"
