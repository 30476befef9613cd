# shellcheck shell=bash
# Sourced by the project's scripts: where the project and its build are, and building what a
# script needs. Sets `root` (the repository) and `build` (BUILD_DIR, default build/ in it).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$root/build}

# build_program: installs what building and running need (the run set), configures the build
# without its tests and benchmarks, which need more, and builds the window and the renderer, which
# the run set serves too (quietly; errors still show).
build_program() {
    "$root/scripts/install-deps.sh" run
    cmake -S "$root" -B "$build" -DORRERY_BUILD_TESTS=OFF -DORRERY_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)" --target orrery orrery-render >/dev/null
}

# copy_working_tree DEST: the repository's files as they are, committed or not, without what git
# ignores, copied into DEST (made if it is not there).
copy_working_tree() {
    mkdir -p "$1"
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$1"
}

# build_targets TARGET...: installs what building and testing need (the run and test sets),
# configures the build with its tests and benchmarks and builds the targets (quietly; errors
# still show).
build_targets() {
    "$root/scripts/install-deps.sh" run test
    cmake -S "$root" -B "$build" -DORRERY_BUILD_TESTS=ON -DORRERY_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j"$(nproc)" --target "$@" >/dev/null
}
