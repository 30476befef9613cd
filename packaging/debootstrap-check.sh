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
# shellcheck source=scripts/lib/debian_root.sh
source "$root/scripts/lib/debian_root.sh"

(($# == 1)) || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
[[ -f $build/CMakeCache.txt ]] || stop "$build is not a configured build directory"
[[ $(id -u) -eq 0 ]] || stop "debootstrap and chroot need root"
"$root/scripts/install-deps.sh" debootstrap
golden=$root/tests/render/golden/initial.png
[[ -f $golden ]] || stop "no golden image $golden"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || stop "no project version in $build/CMakeCache.txt"

step "build and cpack"
cmake --build "$build" -j"$(nproc)"
deb=$(build_deb "$build")
echo "$deb"

chroot_dir=$(mktemp -d /var/tmp/orrery-debootstrap.XXXXXX)
trap 'remove_debian_root "$chroot_dir"' EXIT
target() { chroot "$chroot_dir" "$@"; }

step "a fresh Debian 12 root"
make_debian_root "$chroot_dir" "$build/package/debootstrap.log"

cp "$deb" "$chroot_dir/tmp/"
rm -f "$chroot_dir/tmp/initial.png"
install_and_render "$deb" "/tmp/$(basename "$deb")" "$golden" \
    "$chroot_dir/tmp/initial.png" /tmp/initial.png "$version"
purge_and_check_gone
echo "debootstrap-check: the package installs, renders and purges cleanly on a fresh Debian 12"
