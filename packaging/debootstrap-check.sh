#!/usr/bin/env bash
# Tries the Debian package on a fresh Debian 12 system: builds the .deb, makes a minimal root with
# debootstrap, installs the package there with apt-get (which brings its dependencies from the
# archive), compares the installed orrery-render's day 0 with the golden image pixel for pixel,
# purges the package and checks that none of its files is left. The root is removed at the end.
# Usage: packaging/debootstrap-check.sh BUILD_DIR   (a configured build directory; run as root)
# The archive is the first one of this machine's own apt sources, or $MIRROR if set.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=deb-checks.sh
# shellcheck source=packaging/deb-checks.sh
source "$root/packaging/deb-checks.sh"

(($# == 1)) || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
[[ -f $build/CMakeCache.txt ]] || fail "$build is not a configured build directory"
[[ $(id -u) -eq 0 ]] || fail "debootstrap and chroot need root"
"$root/scripts/install-deps.sh" debootstrap
golden=$root/tests/render/golden/initial.png
[[ -f $golden ]] || fail "no golden image $golden"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || fail "no project version in $build/CMakeCache.txt"

# The first archive named in /etc/apt/sources.list or sources.list.d, security archives aside.
first_archive() {
    local f files=()
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f $f ]] && files+=("$f")
    done
    ((${#files[@]} > 0)) || return 0
    sed -n -E 's/^(URIs:|deb)[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+).*/\3/p' \
        "${files[@]}" | grep -v -- '-security' | head -n 1 || true
}
mirror=${MIRROR:-$(first_archive)}
[[ -n $mirror ]] || fail "no Debian archive in this machine's apt sources; set MIRROR"

step "build and cpack"
cmake --build "$build" -j"$(nproc)"
deb=$(build_deb "$build")
echo "$deb"

chroot_dir=$(mktemp -d /var/tmp/orrery-debootstrap.XXXXXX)
cleanup() {
    umount "$chroot_dir/dev/pts" 2>/dev/null || true
    umount "$chroot_dir/proc" 2>/dev/null || true
    rm -rf --one-file-system "$chroot_dir"
}
trap cleanup EXIT
target() { chroot "$chroot_dir" "$@"; }

step "debootstrap bookworm from $mirror into $chroot_dir"
debootstrap --variant=minbase bookworm "$chroot_dir" "$mirror" >"$build/package/debootstrap.log" 2>&1 ||
    { tail -n 30 "$build/package/debootstrap.log" >&2; fail "debootstrap failed"; }
mount -t proc proc "$chroot_dir/proc"
mkdir -p "$chroot_dir/dev/pts"
mount --bind /dev/pts "$chroot_dir/dev/pts"
target env DEBIAN_FRONTEND=noninteractive apt-get update -q

cp "$deb" "$chroot_dir/tmp/"
rm -f "$chroot_dir/tmp/initial.png"
install_and_render "$deb" "/tmp/$(basename "$deb")" "$golden" \
    "$chroot_dir/tmp/initial.png" /tmp/initial.png "$version"
purge_and_check_gone
echo "debootstrap-check: the package installs, renders and purges cleanly on a fresh Debian 12"
