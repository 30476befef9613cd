#!/usr/bin/env bash
# The window program without a display to open: one line naming what it tried (the Wayland
# display and its socket, the X display, another of Qt's platforms) and why each failed, status 1,
# nothing else on stderr but the Wayland library's own line of a protocol error, no abort and no
# core file; with and without Qt's Wayland plugin, with and without XDG_RUNTIME_DIR, with
# compositors that close every connection, never answer, send an oversized message, answer on an
# object that does not exist or announce their globals and close, that answer the first
# connection only or close or refuse Qt's, with a platform that has no screen; and --help and
# --version, which need no display. A run that does not end within 20 s has hung.
# Usage: no_display_test.sh ORRERY QT_PLATFORM_PLUGIN_DIR
set -u
orrery=$(realpath "$1")
platform_plugins=$2
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# No X server listens on display 97 of this machine: its socket is not there.
[[ -e /tmp/.X11-unix/X97 ]] && echo "note: /tmp/.X11-unix/X97 exists; ':97' may open"

# A runtime folder with a socket that no compositor listens on, and one socket for each way of the
# fake compositor's (tests/support/fake_compositor.py), named after it.
run=$tmp/run
mkdir -m 700 "$run"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$run/dead"
compositors=()
modes=(close answer silent oversized stranger answer-close silent-after-one close-after-one
    refuse-after-one)
for mode in "${modes[@]}"; do
    "$(dirname "$0")/../support/fake_compositor.py" "$run/$mode" "$mode" &
    compositors+=($!)
done
trap 'kill "${compositors[@]}"; remove_tmp' EXIT
for mode in "${modes[@]}"; do
    for _ in $(seq 200); do
        [[ -S $run/$mode ]] && break
        sleep 0.05
    done
    [[ -S $run/$mode ]] || fail "the fake compositor '$mode' did not start"
done

# The program without the Wayland plugin: a copy whose qt.conf points Qt at a plugin folder
# holding every platform plugin but Wayland's.
[[ -e $platform_plugins/libqxcb.so ]] || fail "no Qt X11 plugin in $platform_plugins"
mkdir -p "$tmp/bare/bin" "$tmp/bare/plugins/platforms"
cp "$orrery" "$tmp/bare/bin/orrery"
printf '[Paths]\nPlugins = %s\n' "$tmp/bare/plugins" >"$tmp/bare/bin/qt.conf"
for plugin in "$platform_plugins"/*.so; do
    [[ $plugin == */libqwayland* ]] || ln -s "$plugin" "$tmp/bare/plugins/platforms/"
done

# Each case: whether Qt has its Wayland plugin, what the case sets in an environment without a
# display, then the line the program must print.
cases=(
    "with||orrery: cannot open an X display (DISPLAY is not set)"
    "with|DISPLAY=:97|orrery: cannot open the X display ':97' (could not connect)"
    "with|DISPLAY=foo:bar|orrery: cannot open the X display 'foo:bar' (could not connect)"
    "with|WAYLAND_DISPLAY=orrery-none|orrery: cannot open the Wayland display 'orrery-none' (XDG_RUNTIME_DIR is not set) or an X display (DISPLAY is not set)"
    "with|XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$run|orrery: cannot open the Wayland display 'wayland-0' (no socket at $run/wayland-0) or an X display (DISPLAY is not set)"
    "with|WAYLAND_DISPLAY=dead XDG_RUNTIME_DIR=$run DISPLAY=:97|orrery: cannot open the Wayland display 'dead' (could not connect: Connection refused) or the X display ':97' (could not connect)"
    "with|WAYLAND_DISPLAY=close XDG_RUNTIME_DIR=$run|orrery: cannot open the Wayland display 'close' (the compositor closed the connection) or an X display (DISPLAY is not set)"
    "with|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=close XDG_RUNTIME_DIR=$run|orrery: cannot open the Wayland display 'close' (the compositor closed the connection)"
    "with|WAYLAND_DISPLAY=silent XDG_RUNTIME_DIR=$run|orrery: cannot open the Wayland display 'silent' (the compositor did not answer within 3 s) or an X display (DISPLAY is not set)"
    "with|WAYLAND_DISPLAY=oversized XDG_RUNTIME_DIR=$run DISPLAY=:97|orrery: cannot open the Wayland display 'oversized' (the compositor sent a malformed message) or the X display ':97' (could not connect)"
    "with|WAYLAND_DISPLAY=stranger XDG_RUNTIME_DIR=$run|orrery: cannot open the Wayland display 'stranger' (the compositor sent a message to an object that does not exist) or an X display (DISPLAY is not set)"
    "with|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=answer-close XDG_RUNTIME_DIR=$run|orrery: cannot open the Wayland display 'answer-close' (the compositor closed the connection)"
    "with|WAYLAND_DISPLAY=silent-after-one XDG_RUNTIME_DIR=$run|orrery: cannot open the Wayland display 'silent-after-one' (the compositor did not answer within 3 s) or an X display (DISPLAY is not set)"
    "with|WAYLAND_DISPLAY=close-after-one XDG_RUNTIME_DIR=$run DISPLAY=:97|orrery: cannot open the Wayland display 'close-after-one' (the compositor closed the connection) or the X display ':97' (could not connect)"
    "with|WAYLAND_DISPLAY=refuse-after-one XDG_RUNTIME_DIR=$run|wl_display@1: error 1: bad"$'\n'"orrery: cannot open the Wayland display 'refuse-after-one' (the connection failed: Invalid argument) or an X display (DISPLAY is not set)"
    "with|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=orrery-none|orrery: cannot open the Wayland display 'orrery-none' (XDG_RUNTIME_DIR is not set)"
    "with|QT_QPA_PLATFORM=linuxfb:fb=$tmp/no-framebuffer|orrery: cannot open Qt's platform 'linuxfb' (no screen)"
    "without|WAYLAND_DISPLAY=orrery-none|orrery: cannot open the Wayland display 'orrery-none' (XDG_RUNTIME_DIR is not set) or an X display (DISPLAY is not set)"
    "without|WAYLAND_DISPLAY=answer XDG_RUNTIME_DIR=$run DISPLAY=:97|orrery: cannot open the Wayland display 'answer' (Qt's Wayland plugin is not installed: package qt6-wayland) or the X display ':97' (could not connect)"
)
# The fake compositors have no outputs, for which Qt warns once its start is over; one that breaks
# the connection only then lets the warning out before the program starts again without it. The
# Wayland library says its line of a protocol error once or twice, as its threads read it.
qt_without_outputs="qt.qpa.wayland: Creating a fake screen in order for Qt not to crash"
mkdir "$tmp/cwd"
for entry in "${cases[@]}"; do
    plugin=${entry%%|*}
    rest=${entry#*|}
    settings=${rest%%|*}
    want=${rest#*|}
    program=$orrery
    [[ $plugin == with ]] || program=$tmp/bare/bin/orrery
    read -ra assignments <<<"$settings"
    settings="${plugin} the Wayland plugin, ${settings:-nothing set}"
    # A core file would land in the working directory, where the limit allows one.
    err=$(cd "$tmp/cwd" && ulimit -c unlimited &&
        timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
            -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR "${assignments[@]}" "$program" 2>&1 >/dev/null)
    status=$?
    err=$(grep -vxF "$qt_without_outputs" <<<"$err" | uniq)
    [[ $status -eq 1 ]] || fail "$settings: exited $status, not 1"
    [[ $err == "$want" ]] || fail "$settings: said: $err"
    [[ -z $(ls -A "$tmp/cwd") ]] || fail "$settings: left $(ls -A "$tmp/cwd")"
done

# --help and --version need no display: the text on standard output, nothing on stderr, status 0,
# whatever else is given; a text that cannot reach standard output is an error.
version=$(sed -n 's/^project(orrery VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
#   arguments | the first line on standard output
answers=(
    "--help|Usage: orrery [--help | --version]"
    "--version|orrery $version"
    "-platform offscreen --version --help|orrery $version"
    "--anything --help|Usage: orrery [--help | --version]"
)
for entry in "${answers[@]}"; do
    IFS='|' read -r options want <<<"$entry"
    read -ra arguments <<<"$options"
    out=$(cd "$tmp/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
        "$orrery" "${arguments[@]}" 2>"$tmp/err")
    status=$?
    [[ $status -eq 0 && ! -s $tmp/err ]] || fail "orrery $options: status $status: $(cat "$tmp/err")"
    [[ $(head -1 <<<"$out") == "$want" ]] || fail "orrery $options printed: $out"
done
[[ $("$orrery" --help) == *"orrery-render draws the same frames"* ]] || fail "--help does not name orrery-render"
if [[ $(id -u) -eq 0 ]]; then
    mknod "$tmp/full" c 1 7
    err=$("$orrery" --version 2>&1 >"$tmp/full")
    status=$?
    [[ $status -eq 1 && $err == "orrery: cannot write to standard output: No space left on device" ]] ||
        fail "--version to a full device: status $status: $err"
fi

checks_done "orrery without a display: all checks passed"
