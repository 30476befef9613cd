#!/usr/bin/env bash
# Tries the README's scripts/run.sh on a fresh Debian 12 system that has only the run set: makes a
# minimal root with debootstrap, copies the repository's files into a user's home there, installs
# the run set as root (scripts/install-deps.sh run), then, as that user, who is not root, runs
# scripts/run.sh, which must build the program and the renderer and start the program. The window goes to a private X
# server on this machine, whose socket the root shares, so that no X server is installed there;
# its paint box must show the scene of day 0 as this machine's orrery-render draws it (built in
# BUILD_DIR, default build/). None of the test set's frameworks may be in the root. The root is
# removed at the end.
#   scripts/run-set-check.sh   (as root; a few minutes: the program is built in the root)
# The archive is the first one of this machine's own apt sources, or $MIRROR if set.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
# shellcheck source=scripts/lib/checks.sh
source "$root/scripts/lib/checks.sh"
# shellcheck source=scripts/lib/debian_root.sh
source "$root/scripts/lib/debian_root.sh"
# shellcheck source=scripts/lib/x_session.sh
source "$root/scripts/lib/x_session.sh"

[[ $(id -u) -eq 0 ]] || stop "debootstrap and chroot need root"
"$root/scripts/install-deps.sh" debootstrap
build_targets orrery-render
initial=$(frame_digests "$build/tools/orrery-render" --initial)

work=$(mktemp -d)
pids=()
fresh=$(mktemp -d /var/tmp/orrery-run-set.XXXXXX)
fail_log=$work/run.log
run_group=
cleanup() {
    # scripts/run.sh runs in a process group of its own: its build too, if it is still going.
    [[ -z $run_group ]] || kill -- -"$run_group" 2>/dev/null || true
    stop_started_processes
    remove_debian_root "$fresh"
    rm -rf "$work"
}
trap cleanup EXIT

echo "== a fresh Debian 12 root"
make_debian_root "$fresh" "$work/debootstrap.log"
chroot "$fresh" useradd --create-home user
copy_working_tree "$fresh/home/user/orrery"
chroot "$fresh" chown -R user:user /home/user/orrery

echo "== the run set, installed as root"
chroot "$fresh" /home/user/orrery/scripts/install-deps.sh run
for framework in libgtest-dev libbenchmark-dev xvfb xdotool; do
    ! chroot "$fresh" dpkg-query -W -f='${Status}' "$framework" 2>/dev/null |
        grep -q "install ok installed" || fail "the run set brought $framework of the test set"
done

echo "== as the user: scripts/run.sh builds the program and starts it"
start_x_session "$work" || stop "no X session"
mkdir -p "$fresh/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$fresh/tmp/.X11-unix"
setsid chroot --userspec=user:user "$fresh" env -i HOME=/home/user PATH=/usr/bin:/bin \
    DISPLAY="$DISPLAY" XAUTHORITY=/dev/null ${OMP_NUM_THREADS:+OMP_NUM_THREADS=$OMP_NUM_THREADS} \
    bash -c 'cd ~/orrery && scripts/run.sh' >"$work/run.log" 2>&1 &
run_group=$!
# The build takes minutes; the window comes when it is done.
built() {
    kill -0 "$run_group" 2>/dev/null || stop "scripts/run.sh ended without a window"
    find_main_window 1
}
wait_for 1200 built || stop "no window named Form1 in 20 minutes of scripts/run.sh"
shows_day_0() { [[ $(paint_box_digest) == "$initial" ]]; }
wait_for 20 shows_day_0 || fail "the paint box does not show the scene of day 0"
! grep -q '^orrery: ' "$work/run.log" || fail "the program reported an error"
# The renderer of the README's examples is built beside it, and draws day 0 as this machine's does.
chroot --userspec=user:user "$fresh" /home/user/orrery/build/tools/orrery-render --initial -o - \
    >"$work/initial.ppm" || fail "scripts/run.sh built no orrery-render that draws day 0"
cmp -s "$work/initial.ppm" <("$build/tools/orrery-render" --initial -o -) ||
    fail "the root's orrery-render draws day 0 otherwise"
checks_done "run-set-check: with the run set alone, scripts/run.sh builds the renderer and starts the program" \
    "for a user who is not root"
