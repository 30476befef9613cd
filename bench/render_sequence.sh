#!/usr/bin/env bash
# Times a sequence of DAYS days (default 1000) at 705 x 705 written three ways, side by side in one
# run on this machine, each the median wall time of RUNS runs (default 3), taken in turn:
#   new PNG path  orrery-render --days 1:DAYS -o DIR (palette PNGs, on every processor)
#   PPM stream    orrery-render --days 1:DAYS -o - >/dev/null
#   old PNG path  build/bench/old_png_sequence: the baseline, one frame at a time on one thread,
#                 QImageWriter's truecolour PNG, the same temporary file and rename
# Prints the three figures, old / new against its target of at least 10, new / PPM, and the PNGs'
# sizes, new against old for every day. Exits 1 if the target is missed or a new PNG is larger than
# the old. The PPM stream encodes again only the pixels that changed, so it is the floor of a
# sequence's cost, not a yardstick that a PNG, which deflates every pixel, could stay near.
# The frames go to a folder in the build directory (BUILD_DIR, default build/).
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../scripts/lib/build.sh"
# shellcheck source=scripts/lib/measure.sh
source "$root/scripts/lib/measure.sh"
days=${DAYS:-1000}
runs=${RUNS:-3}
target=10

build_targets orrery-render old_png_sequence

render=$build/tools/orrery-render
old=$build/bench/old_png_sequence
work=$(mktemp -d "$build/render-sequence.XXXXXX")
trap 'rm -rf "$work"' EXIT

# An empty folder at $1.
fresh() {
    rm -rf "$1"
    mkdir "$1"
}

new_times=() ppm_times=() old_times=()
for ((run = 1; run <= runs; ++run)); do
    fresh "$work/new"
    new_times+=("$(timed "$render" --days "1:$days" -o "$work/new" 2>/dev/null)")
    ppm_times+=("$(timed sh -c '"$1" --days "1:$2" -o - >/dev/null' sh "$render" "$days")")
    fresh "$work/old"
    old_times+=("$(timed "$old" 1 "$days" "$work/old")")
done
new=$(median_of "${new_times[@]}")
ppm=$(median_of "${ppm_times[@]}")
old_time=$(median_of "${old_times[@]}")

# Per day: the new PNG's size and the old one's.
sizes=$(for ((day = 1; day <= days; ++day)); do
    echo "$(stat -c %s "$work/new/day-$day.png") $(stat -c %s "$work/old/day-$day.png")"
done)
larger=$(awk '$1 > $2 { n++ } END { print n + 0 }' <<<"$sizes")
mean_new=$(awk '{ s += $1 } END { printf "%.0f", s / NR }' <<<"$sizes")
mean_old=$(awk '{ s += $2 } END { printf "%.0f", s / NR }' <<<"$sizes")

type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "render_sequence: $days days at 705x705, median of $runs runs, $(nproc) processors," \
    "${type:-RelWithDebInfo} build"
awk -v n="$new" -v p="$ppm" -v o="$old_time" -v d="$days" -v t="$target" 'BEGIN {
    printf "  new PNG path  %8.3f s  %6.3f ms a frame  orrery-render --days 1:%d -o DIR\n", n, 1000 * n / d, d
    printf "  PPM stream    %8.3f s  %6.3f ms a frame  orrery-render --days 1:%d -o - >/dev/null\n", p, 1000 * p / d, d
    printf "  old PNG path  %8.3f s  %6.3f ms a frame  QImageWriter RGB32, one thread\n", o, 1000 * o / d
    printf "  old / new = %.1f (target >= %d: %s); new / PPM = %.1f\n", o / n, t, (o / n >= t) ? "met" : "NOT MET", n / p
}'
echo "  PNG size: new $mean_new B, old $mean_old B on average; new larger on $larger of $days days"
awk -v n="$new" -v o="$old_time" -v t="$target" 'BEGIN { exit !(o / n >= t) }' && ((larger == 0))
