#!/usr/bin/env bash
# Makes docs/first-days.gif: the first days of the animation, drawn by orrery-render and put
# together with ImageMagick, one frame per day at the program's starting pace of 100 ms a tick.
# DAYS (default 120) sets how many days; SCALE (default 100%) how large the frames are kept.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
days=${DAYS:-120}
scale=${SCALE:-100%}
margin=8
out=$root/docs/first-days.gif
limit=$((1024 * 1024))

build_targets orrery-render

frames=$build/animation-frames
rm -rf "$frames"
mkdir -p "$frames"
"$build/tools/orrery-render" --days "1:$days" -o "$frames"

files=()
for ((day = 1; day <= days; ++day)); do
    files+=("$frames/day-$day.png")
done
# The bodies keep to the middle of the paint box in these days: crop every frame to the box that
# holds all they cover (plus a margin) so that the picture shows them at their own size.
box=$(convert "${files[@]}" -evaluate-sequence Max -format '%@ %w %h' info:)
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)\ ([0-9]+)\ ([0-9]+)$ ]] ||
    { echo "animation: no scene in the frames ($box)" >&2; exit 1; }
left=$((BASH_REMATCH[3] > margin ? BASH_REMATCH[3] - margin : 0))
top=$((BASH_REMATCH[4] > margin ? BASH_REMATCH[4] - margin : 0))
right=$((BASH_REMATCH[3] + BASH_REMATCH[1] + margin))
bottom=$((BASH_REMATCH[4] + BASH_REMATCH[2] + margin))
right=$((right < BASH_REMATCH[5] ? right : BASH_REMATCH[5]))
bottom=$((bottom < BASH_REMATCH[6] ? bottom : BASH_REMATCH[6]))
crop="$((right - left))x$((bottom - top))+$left+$top"
# No dithering keeps the discs' colours exact; -layers Optimize stores only what changes.
convert -delay 10 -loop 0 "${files[@]}" -crop "$crop" +repage -filter Box -resize "$scale" \
    +dither -layers Optimize "$build/first-days.gif"
size=$(stat -c %s "$build/first-days.gif")
if ((size >= limit)); then
    echo "animation: $size bytes is not under 1 MB; try fewer DAYS or a smaller SCALE" >&2
    exit 1
fi
mv "$build/first-days.gif" "$out"
rm -rf "$frames"
echo "wrote $out: $days frames, $size bytes"
