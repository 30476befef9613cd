#!/usr/bin/env bash
# orrery-render's PPM stream as the README's video examples hand it to ffmpeg: every image of the
# stream is 1,491,090 bytes at 705 x 705 (ffmpeg's -frame_size), and ffmpeg's image2pipe, given
# that size, reads 30 frames of 705 x 705 whose pixels are exactly the stream's. What ffmpeg makes
# of them (a video) is ffmpeg's. Needs ffmpeg (scripts/install-deps.sh ffmpeg). CI runs it:
#   tests/tools/ffmpeg_example.sh build/tools/orrery-render
set -euo pipefail
render=$1
days=30
frame_size=1491090
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

"$render" --days "1:$days" -o - >"$tmp/stream.ppm"
size=$(stat -c %s "$tmp/stream.ppm")
[[ $size -eq $((days * frame_size)) ]] ||
    fail "$days frames of the stream are $size bytes, not $days x $frame_size"

# The pixels of the stream: each image less its 15-byte header "P6\n705 705\n255\n".
split -b "$frame_size" -d -a 3 "$tmp/stream.ppm" "$tmp/image-"
for image in "$tmp"/image-*; do
    [[ $(head -c 15 "$image") == $'P6\n705 705\n255' ]] ||
        fail "${image##*/} of the stream does not start with the header of a 705 x 705 image"
    tail -c +16 "$image"
done >"$tmp/pixels.rgb"

ffmpeg -nostdin -loglevel error -f image2pipe -frame_size "$frame_size" -c:v ppm -i - \
    -f rawvideo -pix_fmt rgb24 "$tmp/decoded.rgb" <"$tmp/stream.ppm"
decoded=$(stat -c %s "$tmp/decoded.rgb")
[[ $decoded -eq $((days * 705 * 705 * 3)) ]] ||
    fail "ffmpeg read $decoded bytes of pixels, not $days frames of 705 x 705"
cmp -s "$tmp/pixels.rgb" "$tmp/decoded.rgb" || fail "ffmpeg's frames differ from the stream's pixels"

checks_done "ffmpeg reads the stream: $days frames of $frame_size bytes, every pixel as sent"
