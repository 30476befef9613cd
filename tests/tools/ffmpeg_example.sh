#!/usr/bin/env bash
# The README's video examples for 30 days: orrery-render's PPM stream piped into ffmpeg gives an
# MP4 video in which ffprobe counts exactly 30 frames of 705 x 705, and a GIF of 30 frames whose
# first and last hold exactly the pixels of the PNGs of their days. Needs ffmpeg
# (scripts/install-deps.sh ffmpeg) and ImageMagick. CI runs it:
#   tests/tools/ffmpeg_example.sh build/tools/orrery-render
set -euo pipefail
render=$1
days=30
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# What ffprobe finds in the first video stream of $1, after decoding every frame:
# "FRAMES,WIDTH,HEIGHT".
probe() {
    ffprobe -v error -count_frames -select_streams v:0 \
        -show_entries stream=nb_read_frames,width,height -of csv=p=0 "$1" |
        awk -F, '{ print $3 "," $1 "," $2 }'
}

# -frame_size is the size of every image of the stream at 705 x 705, as the README says.
size=$("$render" --days 1:2 -o - | wc -c)
[[ $size -eq $((2 * 1491090)) ]] || fail "two frames of the stream are $size bytes, not 2 x 1491090"

"$render" --days "1:$days" -o - |
    ffmpeg -nostdin -loglevel error -f image2pipe -frame_size 1491090 -c:v ppm -framerate 30 -i - "$tmp/video.mp4"
[[ $(probe "$tmp/video.mp4") == "$days,705,705" ]] ||
    fail "the MP4 video holds frames,width,height $(probe "$tmp/video.mp4"), not $days,705,705"

"$render" --days "1:$days" -o - |
    ffmpeg -nostdin -loglevel error -f image2pipe -frame_size 1491090 -c:v ppm -framerate 10 -i - \
        -vf 'split[a][b];[a]palettegen[p];[b][p]paletteuse' "$tmp/days.gif"
[[ $(probe "$tmp/days.gif") == "$days,705,705" ]] ||
    fail "the GIF holds frames,width,height $(probe "$tmp/days.gif"), not $days,705,705"
# A GIF frame holds only what changed; ffmpeg decodes it whole, as a viewer shows it.
for day in 1 "$days"; do
    "$render" --day "$day" -o "$tmp/day.png"
    ffmpeg -nostdin -loglevel error -y -i "$tmp/days.gif" -vf "select=eq(n\\,$((day - 1)))" \
        -frames:v 1 "$tmp/shown.png"
    differ=$(compare -metric AE "$tmp/day.png" "$tmp/shown.png" null: 2>&1) || true
    [[ $differ == 0 ]] || fail "frame $day of the GIF: $differ pixels differ from day $day's PNG"
done

checks_done "ffmpeg examples: $days frames in the MP4 and in the GIF, the GIF's pixels exact"
