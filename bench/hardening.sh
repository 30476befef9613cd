#!/usr/bin/env bash
# Measures what Debian's hardening (cmake/hardening.cmake) costs the frame: frame_bench built
# twice, with the flags and with -DORRERY_HARDENING=OFF, both in folders of the build directory
# (BUILD_DIR, default build/), then run in turn RUNS times (default 9), side by side in one run on
# this machine. Prints each benchmark's median time per frame in either build and their ratio.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../scripts/lib/build.sh"
# shellcheck source=scripts/lib/measure.sh
source "$root/scripts/lib/measure.sh"
runs=${RUNS:-9}
benchmarks='^(TickFrame|ClearSurface)$'

"$root/scripts/install-deps.sh" run test
for flags in on off; do
    hardening=$([[ $flags == on ]] && echo ON || echo OFF)
    cmake -S "$root" -B "$build/hardening-$flags" -DORRERY_HARDENING="$hardening" \
        -DORRERY_BUILD_TESTS=OFF -DORRERY_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$build/hardening-$flags" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
        --target frame_bench >/dev/null
done

# The benchmarks' times in nanoseconds, a line "NAME NS" each, from one run of a build's bench.
times_of() {
    "$build/hardening-$1/bench/frame_bench" --benchmark_filter="$benchmarks" \
        --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /^"/ { gsub(/"/, "", $1); print $1, $3 * ($5 == "us" ? 1000 : $5 == "ms" ? 1e6 : 1) }'
}

declare -A samples
for ((run = 1; run <= runs; ++run)); do
    for flags in on off; do
        while read -r name ns; do
            samples[$name.$flags]+="$ns "
        done < <(times_of "$flags")
    done
done

printf '%-14s %14s %14s %8s\n' benchmark hardened "not hardened" ratio
for name in $(printf '%s\n' "${!samples[@]}" | sed 's/\.\(on\|off\)$//' | sort -u); do
    # shellcheck disable=SC2086 # the samples are words
    on=$(median_of ${samples[$name.on]})
    # shellcheck disable=SC2086
    off=$(median_of ${samples[$name.off]})
    awk -v n="$name" -v a="$on" -v b="$off" \
        'BEGIN { printf "%-14s %11.1f us %11.1f us %8.3f\n", n, a / 1000, b / 1000, a / b }'
done
echo "medians of $runs runs in turn, $(nproc) processors"
