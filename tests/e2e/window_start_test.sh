#!/usr/bin/env bash
# The real program on a real X server (Xvfb) where it can hardly start: in a Wayland session whose
# compositor does not serve a window, and short of address space for Qt's X11 plugin, for a
# thread, or for the window's picture. Each run either opens the window or ends, within a bound,
# with status 1 and one line that says why: never an abort or a core file, never a program left
# running with no window, never a display blamed for what memory did.
# Usage: window_start_test.sh ORRERY
set -u
orrery=$(realpath "$1")
checks_name="window start"
# shellcheck source=tests/e2e/steps.sh
source "$(dirname "$0")/steps.sh"

start_x_session "$work" || stop "no X session"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE
# A core file would land in the working directory, where the limit allows one.
mkdir "$work/cwd"

# start ENV_AND_PRLIMIT_ARGS...: runs the program with `env` given the arguments, and sets
# `outcome`: "window" once its window is shown (then ends it), else how it ended and what it said.
start() {
    (cd "$work/cwd" && ulimit -c unlimited && exec env "$@" "$orrery") >/dev/null 2>"$work/err" &
    local pid=$! shown=
    # The bound only ends a run that never gets anywhere; a slow machine only waits longer.
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || break
        if xdotool search --onlyvisible --pid "$pid" --name '^Form1$' >/dev/null 2>&1; then
            shown=1
            break
        fi
        sleep 0.1
    done
    if [[ -n $shown ]]; then
        outcome=window
        kill "$pid"
    elif kill -0 "$pid" 2>/dev/null; then
        outcome="still running after 60 s with no window: $(tr '\n' '|' <"$work/err")"
        kill -KILL "$pid"
    fi
    wait "$pid" 2>/dev/null
    local status=$?
    [[ -n ${outcome:-} ]] || outcome="status $status: $(tr '\n' '|' <"$work/err")"
    if [[ -n $(ls -A "$work/cwd") ]]; then
        outcome+=" (left $(ls -A "$work/cwd"))"
        rm -rf "${work:?}/cwd/"*
    fi
}
mib() { echo $(($1 << 20)); }

# A Wayland session whose compositor closes every connection, never answers, sends an oversized
# message, answers on an object that does not exist, announces its globals and closes, or answers
# the program's first connection (its probe) and then stops answering Qt's, closes it or refuses
# it: the window opens on X in its place, in the few seconds that the compositor is given (two
# late answers in a row for one that stops answering), with nothing said but what the Wayland
# library itself says of a protocol error.
declare -A library_says=([refuse-after-one]="wl_display@1: error 1: bad")
# The fake compositors have no outputs, for which Qt warns once its start is over; one that breaks
# the connection only then lets the warning out before the program starts again without it. The
# Wayland library says its line of a protocol error once or twice, as its threads read it.
qt_without_outputs="qt.qpa.wayland: Creating a fake screen in order for Qt not to crash"
for mode in close silent oversized stranger answer-close silent-after-one close-after-one \
    refuse-after-one; do
    "$(dirname "$0")/../support/fake_compositor.py" "$XDG_RUNTIME_DIR/$mode" "$mode" &
    pids+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/$mode" || stop "the fake compositor '$mode' did not start"
    outcome=
    started=${EPOCHREALTIME/./}
    start -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$mode"
    tenths=$(((${EPOCHREALTIME/./} - started) / 100000))
    took="$((tenths / 10)).$((tenths % 10)) s"
    said=$(grep -vxF "$qt_without_outputs" "$work/err" | uniq)
    if [[ $outcome != window || $said != "${library_says[$mode]:-}" ]]; then
        fail "the compositor '$mode': $outcome"
    elif ((tenths >= 200)); then
        fail "the compositor '$mode': the window took $took"
    fi
    pass "the compositor '$mode': the window opens on X in $took, with nothing said"
done

# Address-space limits cannot be set for a program built with AddressSanitizer, which reserves
# terabytes of it.
if [[ -n ${ORRERY_SANITIZED:-} ]]; then
    echo "$checks_name: note: skipped the memory limits: AddressSanitizer cannot run under prlimit --as"
    steps_done
fi

# A thread's stack is as large as the stack limit: under 1.5 GiB of it and 1 GiB of address space
# the first thread that Qt starts, the one that reads the display's events, cannot be had.
outcome=
start prlimit --stack="$(mib 1536)" --as="$(mib 1024)"
[[ $outcome == "status 1: orrery: cannot go on: Qt could not start a thread ("*")|" ]] ||
    fail "no room for a thread: $outcome"
pass "no room for a thread: status 1 and one line"

# At 3500 dpi the paint box is 25,703 pixels square: its picture takes 2.6 GB, more than a limit
# of 2.5 GiB leaves beside the program.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t3500\n'
outcome=
start prlimit --as="$(mib 2560)"
xprop -root -remove RESOURCE_MANAGER
[[ $outcome == "status 1: orrery: not enough memory for the window's picture|" ]] ||
    fail "no room for the window's picture: $outcome"
pass "no room for the window's picture: status 1 and one line"

# The least limit under which the program's libraries load (the loader refuses with 127 below
# it): a platform that Qt does not have makes the program end as soon as they have.
loads() {
    prlimit --as="$(mib "$1")" env QT_QPA_PLATFORM=orrery-none "$orrery" >/dev/null 2>&1
    [[ $? -ne 127 ]]
}
low=8 high=2048
loads "$high" || stop "the program does not load under $high MiB"
while ((high - low > 1)); do
    middle=$(((low + high) / 2))
    if loads "$middle"; then high=$middle; else low=$middle; fi
done
# Just above it, there is no room for Qt's X11 plugin, then none for a thread; the display works
# all along. Whatever runs out, the program says so, or its window opens.
allowed=(
    "status 1: orrery: cannot open the X display '$DISPLAY' (not enough memory)|"
    "status 1: orrery: cannot go on: Qt could not start a thread (*)|"
    "status 1: orrery: not enough memory to go on|"
    "status 1: orrery: not enough memory for the window's picture|"
    window
)
for ((limit = high; limit < high + 10; limit++)); do
    outcome=
    start prlimit --as="$(mib "$limit")"
    ok=
    for want in "${allowed[@]}"; do
        # shellcheck disable=SC2053 # a pattern
        [[ $outcome == $want ]] && ok=1
    done
    [[ -n $ok ]] || fail "under $limit MiB of address space: $outcome"
done
pass "from $high MiB, where the libraries load, to $((high + 9)) MiB: one line of what ran out, or the window"

steps_done
