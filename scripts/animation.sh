#!/usr/bin/env bash
# Makes docs/first-days.gif: the first days of the animation, one frame per day at the program's
# starting pace of 100 ms a tick, written by orrery-render itself on a paint box just large enough
# for the bodies of those days, plus a margin. The scene is drawn about the paint box's centre, so
# a smaller box crops it about the Sun. DAYS (default 120) sets how many days.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
# shellcheck source=scripts/lib/window.sh
source "$root/scripts/lib/window.sh"
days=${DAYS:-120}
margin=8
side=$paint_box_side # odd: its centre is a pixel
out=$root/docs/first-days.gif
limit=$((1024 * 1024))

build_targets orrery-render
render=$build/tools/orrery-render

# How far the bodies of these days reach from the centre, across and up or down: the discs'
# boxes of every frame, as --list gives them (the first shape of a frame is the background).
read -r across updown < <("$render" --days "1:$days" --list | awk -v c=$((side / 2)) '
    function max(a, b) { return a > b ? a : b }
    $1 == "ellipse" {
        x = max(x, max(c - $2, $4 - 1 - c))
        y = max(y, max(c - $3, $5 - 1 - c))
    }
    END { print x + 0, y + 0 }')
# An odd side about the centre pixel, as the stored box has.
width=$((2 * (across + margin) + 1))
height=$((2 * (updown + margin) + 1))
width=$((width < side ? width : side))
height=$((height < side ? height : side))

"$render" --days "1:$days" --size "${width}x$height" -o "$build/first-days.gif"
size=$(stat -c %s "$build/first-days.gif")
if ((size >= limit)); then
    echo "animation: $size bytes is not under 1 MB; try fewer DAYS" >&2
    exit 1
fi
mv "$build/first-days.gif" "$out"
echo "wrote $out: orrery-render --days 1:$days --size ${width}x$height, $size bytes"
