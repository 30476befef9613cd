#!/usr/bin/env bash
# Installs what building and testing need, builds everything (the program, the tools, the tests
# and the benchmarks) and runs every test.
# Extra arguments go to CMake's configure step (e.g. -DORRERY_WERROR=ON); they come last, so they
# may turn the benchmarks off again.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
"$root/scripts/install-deps.sh" run test
cmake -S "$root" -B "$build" -DORRERY_BUILD_TESTS=ON -DORRERY_BUILD_BENCHMARKS=ON "$@"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
