#!/usr/bin/env bash
# The README's video recipe, as the README gives it: orrery-render's PPM stream at --scale 2 piped
# into ffmpeg. Every image of the stream is 5,964,317 bytes at 1410 x 1410 (ffmpeg's -frame_size),
# and ffmpeg's image2pipe, given that size, reads frames whose pixels are exactly the stream's; the
# recipe itself, on a terminal, makes an H.264 file in 4:2:0 that browsers and phones play, and
# ffmpeg writes nothing there that would overwrite the renderer's progress bar. Needs ffmpeg and
# ffprobe with libx264 (Debian's; scripts/install-deps.sh test). CI runs it:
#   tests/tools/ffmpeg_example.sh build/tools/orrery-render
set -euo pipefail
render=$(realpath "$1")
readme=$(dirname "$0")/../../README.md
days=8
side=1410
frame_size=5964317
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# The recipe, which the README must hold word for word.
stream="build/tools/orrery-render --days 1:365 --scale 2 -o - |"
encode="ffmpeg -loglevel error -nostats -f image2pipe -frame_size $frame_size -c:v ppm -framerate 30 -i - -pix_fmt yuv420p year.mp4"
grep -qF -- "$stream" "$readme" || fail "the README lacks the stream of its video recipe: $stream"
grep -qF -- "$encode" "$readme" || fail "the README lacks the encoder of its video recipe: $encode"

"$render" --days "1:$days" --scale 2 -o - >"$tmp/stream.ppm"
size=$(stat -c %s "$tmp/stream.ppm")
[[ $size -eq $((days * frame_size)) ]] ||
    fail "$days frames of the stream are $size bytes, not $days x $frame_size"

# The pixels of the stream: each image less its 17-byte header "P6\n1410 1410\n255\n".
split -b "$frame_size" -d -a 3 "$tmp/stream.ppm" "$tmp/image-"
for image in "$tmp"/image-*; do
    [[ $(head -c 17 "$image") == $'P6\n1410 1410\n255' ]] ||
        fail "${image##*/} of the stream does not start with the header of a $side x $side image"
    tail -c +18 "$image"
done >"$tmp/pixels.rgb"
rm "$tmp"/image-*

ffmpeg -nostdin -loglevel error -f image2pipe -frame_size "$frame_size" -c:v ppm -i - \
    -f rawvideo -pix_fmt rgb24 "$tmp/decoded.rgb" <"$tmp/stream.ppm"
decoded=$(stat -c %s "$tmp/decoded.rgb")
[[ $decoded -eq $((days * side * side * 3)) ]] ||
    fail "ffmpeg read $decoded bytes of pixels, not $days frames of $side x $side"
cmp -s "$tmp/pixels.rgb" "$tmp/decoded.rgb" || fail "ffmpeg's frames differ from the stream's pixels"
rm "$tmp/decoded.rgb" "$tmp/pixels.rgb" "$tmp/stream.ppm"

# The recipe on a terminal, a few days of it: the renderer's bar is all that is shown.
command="${stream/build\/tools\/orrery-render/$render} $encode"
command=${command/1:365/1:$days}
shown=$(cd "$tmp" && script -qec "$command" /dev/null | tr '\r' '\n')
! grep -qv -e '^\[#* *\] [0-9]*/[0-9]*$' -e '^$' <<<"$shown" ||
    fail "the recipe showed more than the renderer's progress bar: $shown"
grep -q "^\[#*\] $days/$days$" <<<"$shown" || fail "the recipe showed no finished bar: $shown"
got=$(ffprobe -v error -select_streams v:0 -count_frames \
    -show_entries stream=codec_name,profile,pix_fmt,width,height,nb_read_frames -of csv=p=0 \
    "$tmp/year.mp4")
[[ $got == "h264,High,$side,$side,yuv420p,$days" ]] ||
    fail "the recipe made '$got', not H.264 High in yuv420p, $side x $side, $days frames"

checks_done "the README's video recipe: $days frames of $frame_size bytes, every pixel as sent, a 4:2:0 H.264 file"
