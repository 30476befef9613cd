#!/usr/bin/env bash
# Makes docs/first-days.gif: the first days of the animation, drawn by orrery-render and put
# together with ImageMagick, one frame per day at the program's starting pace of 100 ms a tick.
# DAYS (default 120) sets how many days; SCALE (default 50%) how large the frames are kept.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
days=${DAYS:-120}
scale=${SCALE:-50%}
out=$root/docs/first-days.gif
limit=$((1024 * 1024))

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target orrery-render >/dev/null

frames=$build/animation-frames
rm -rf "$frames"
mkdir -p "$frames"
"$build/tools/orrery-render" --days "1:$days" -o "$frames"

files=()
for ((day = 1; day <= days; ++day)); do
    files+=("$frames/day-$day.png")
done
# Few colours and no dithering keep the discs crisp; -layers Optimize stores only what changes.
convert -delay 10 -loop 0 "${files[@]}" -filter Box -resize "$scale" +dither -colors 64 \
    -layers Optimize "$build/first-days.gif"
size=$(stat -c %s "$build/first-days.gif")
if ((size >= limit)); then
    echo "animation: $size bytes is not under 1 MB; try fewer DAYS or a smaller SCALE" >&2
    exit 1
fi
mv "$build/first-days.gif" "$out"
rm -rf "$frames"
echo "wrote $out: $days frames, $size bytes"
