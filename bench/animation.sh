#!/usr/bin/env bash
# A year's animation, --days 1:DAYS (default 365) on the stored paint box and 100 ms a frame,
# made four ways side by side in one run on this machine, each the median wall time of RUNS runs
# (default 3), taken in turn:
#   GIF            orrery-render --days 1:DAYS -o year.gif
#   ffmpeg GIF     orrery-render --days 1:DAYS -o - | ffmpeg ... palettegen, paletteuse,
#                  and gifsicle -O3 of its GIF
#   APNG           orrery-render --days 1:DAYS -o year.apng
#   ffmpeg APNG    orrery-render --days 1:DAYS -o - | ffmpeg ... year.apng
# Prints their times and sizes and the targets: the GIF at most gifsicle -O3's size and at least
# 10 times faster than ffmpeg's pipeline, the APNG no larger than ffmpeg's. Exits 1 if one is
# missed. Installs gifsicle where it is missing (ffmpeg is in the test set). The files go to a
# folder in the build directory (BUILD_DIR, default build/).
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../scripts/lib/build.sh"
# shellcheck source=scripts/lib/measure.sh
source "$root/scripts/lib/measure.sh"
# shellcheck source=scripts/lib/window.sh
source "$root/scripts/lib/window.sh"
days=${DAYS:-365}
runs=${RUNS:-3}
speed_target=10

"$root/scripts/install-deps.sh" gifsicle
build_targets orrery-render

render=$build/tools/orrery-render
work=$(mktemp -d "$build/animation.XXXXXX")
trap 'rm -rf "$work"' EXIT

# ffmpeg reading the stream at 10 frames a second, the window's starting pace, writing $1 with
# the options after it.
through_ffmpeg() {
    local out=$1
    shift
    "$render" --days "1:$days" -o - |
        ffmpeg -nostdin -loglevel error -y -f image2pipe -frame_size "$ppm_image_bytes" -c:v ppm \
            -framerate 10 -i - "$@" "$out"
}

gif_times=() ffmpeg_gif_times=() gifsicle_times=() apng_times=() ffmpeg_apng_times=()
for ((run = 1; run <= runs; ++run)); do
    gif_times+=("$(timed "$render" --days "1:$days" -o "$work/year.gif")")
    ffmpeg_gif_times+=("$(timed through_ffmpeg "$work/ffmpeg.gif" \
        -vf 'split[a][b];[a]palettegen[p];[b][p]paletteuse')")
    gifsicle_times+=("$(timed gifsicle -O3 "$work/ffmpeg.gif" -o "$work/gifsicle.gif")")
    apng_times+=("$(timed "$render" --days "1:$days" -o "$work/year.apng")")
    ffmpeg_apng_times+=("$(timed through_ffmpeg "$work/ffmpeg.apng" -plays 0 -f apng)")
done

size() { stat -c %s "$1"; }
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "animation: --days 1:$days at ${paint_box_side}x$paint_box_side, 100 ms a frame," \
    "median of $runs runs, $(nproc) processors, ${type:-RelWithDebInfo} build"
awk -v g="$(median_of "${gif_times[@]}")" -v fg="$(median_of "${ffmpeg_gif_times[@]}")" \
    -v gs="$(median_of "${gifsicle_times[@]}")" \
    -v a="$(median_of "${apng_times[@]}")" \
    -v fa="$(median_of "${ffmpeg_apng_times[@]}")" \
    -v gb="$(size "$work/year.gif")" -v fgb="$(size "$work/ffmpeg.gif")" \
    -v gsb="$(size "$work/gifsicle.gif")" -v ab="$(size "$work/year.apng")" \
    -v fab="$(size "$work/ffmpeg.apng")" -v t="$speed_target" 'BEGIN {
    printf "  GIF                 %7.3f s  %9d bytes  orrery-render -o year.gif\n", g, gb
    printf "  ffmpeg GIF          %7.3f s  %9d bytes  palettegen, paletteuse\n", fg, fgb
    printf "  gifsicle -O3 of it  %7.3f s  %9d bytes  (after the ffmpeg GIF)\n", gs, gsb
    printf "  APNG                %7.3f s  %9d bytes  orrery-render -o year.apng\n", a, ab
    printf "  ffmpeg APNG         %7.3f s  %9d bytes\n", fa, fab
    printf "  GIF / gifsicle -O3 = %.4f in size (target <= 1: %s)\n", gb / gsb, (gb <= gsb ? "met" : "NOT MET")
    printf "  ffmpeg GIF / GIF = %.1f in time (target >= %d: %s)\n", fg / g, t, (fg / g >= t ? "met" : "NOT MET")
    printf "  APNG / ffmpeg APNG = %.4f in size (target <= 1: %s)\n", ab / fab, (ab <= fab ? "met" : "NOT MET")
    exit !(gb <= gsb && fg / g >= t && ab <= fab)
}'
