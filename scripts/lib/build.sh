# shellcheck shell=bash
# Sourced by the project's scripts: where the project and its build are, and building what a
# script needs. Sets `root` (the repository) and `build` (BUILD_DIR, default build/ in it).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$root/build}

# build_targets TARGET...: installs the Debian packages that are missing, configures the build
# and builds the targets (quietly; errors still show).
build_targets() {
    "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$build" >/dev/null
    cmake --build "$build" -j"$(nproc)" --target "$@" >/dev/null
}
