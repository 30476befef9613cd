#!/usr/bin/env bash
# How soon orrery-render ends after SIGINT: a --days run of 16384x16384 frames (a 1 GiB surface,
# seconds of drawing and encoding per frame) and of 705x705 frames is interrupted at several
# moments, and the time from the signal to the end of the process is printed for each.
# Usage: scripts/interrupt-latency.sh [RENDERER]   (default build/tools/orrery-render)
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
render=${1:-$build/tools/orrery-render}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

now() { date +%s%N; }

printf '%-12s %10s %12s %8s %s\n' size "after (s)" "ended (ms)" status left
for size in 16384x16384 705x705; do
    for delay in 0.2 0.5 1 2 4 8; do
        dir=$tmp/$size-$delay
        mkdir "$dir"
        # A script's background job ignores SIGINT unless told otherwise.
        env --default-signal "$render" --days 1:1000000 --size "$size" -o "$dir" 2>/dev/null &
        pid=$!
        sleep "$delay"
        sent=$(now)
        kill -INT "$pid"
        status=0
        wait "$pid" || status=$?
        ended=$(now)
        printf '%-12s %10s %12d %8d %s\n' "$size" "$delay" $(((ended - sent) / 1000000)) \
            "$status" "$(find "$dir" -name '.*' | wc -l) temporary, $(ls "$dir" | wc -l) frames"
    done
done
