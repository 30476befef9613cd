#!/usr/bin/env bash
# orrery-render's animations decoded by decoders it did not write (Pillow for GIF, ffmpeg for GIF
# and APNG): every frame is exactly the PNG of its day, at the wrap of the day counter, with a
# step, at the window's size and a small one, scaled up (the PNGs of --scale, which the stream's
# test holds to the frames at their own size), for one frame; the delays and loop counts asked
# for; the same bytes on every processor and on one; nothing left beside the file.
set -u
render=$1
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
frames=$(dirname "$0")/animation_frames.py
python=/usr/bin/python3  # Debian's, with Debian's Pillow

# Each case: the frames (options of orrery-render), decoded from a GIF and an APNG.
#   name | frames
cases=(
    "the last days before the wrap, every 4th|--days 2147483630:2147483647:4 --size 200x150"
    "the first days after the wrap, every 7th|--days -2147483648:-2147483620:7 --size 180x180"
    "a month at the window's size|--days 1:30"
    "Pluto's orbit in 40 frames|--days 0:90000:2250 --size 705x400"
    "one day|--day 365 --size 300x300"
    "the initial scene|--initial --size 300x300"
    "a month scaled up, every pixel a 3 x 3 square|--days 1:30:2 --size 120x90 --scale 3"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name options <<<"$entry"
    read -ra frame <<<"$options"
    rm -rf "$tmp/case"
    mkdir -p "$tmp/case/png"
    if [[ ${frame[0]} == --days ]]; then
        "$render" "${frame[@]}" -o "$tmp/case/png" 2>/dev/null || fail "$name: the PNGs exited $?"
        IFS=: read -r first last step <<<"${frame[1]}"
        step=${step:-1}
        pngs=()
        for day in $(seq "$first" "$step" "$last"); do pngs+=("$tmp/case/png/day-$day.png"); done
    else
        "$render" "${frame[@]}" -o "$tmp/case/png/one.png" || fail "$name: the PNG exited $?"
        pngs=("$tmp/case/png/one.png")
    fi
    for format in gif apng; do
        out=$tmp/case/a.$format
        "$render" "${frame[@]}" -o "$out" 2>/dev/null || fail "$name: the $format exited $?"
        # What the file is, whatever its name: a GIF89a, or a PNG whose first chunk after the
        # header is the animation's control.
        signature=$(head -c 6 "$out")
        [[ $format == apng ]] && signature=$(head -c 41 "$out" | tail -c 4)
        [[ $signature == "$([[ $format == gif ]] && echo GIF89a || echo acTL)" ]] ||
            fail "$name: the $format starts as no $format does"
        decoders=(ffmpeg)
        [[ $format == gif ]] && decoders+=(pillow)
        for decoder in "${decoders[@]}"; do
            "$python" "$frames" "$decoder" "$out" "${pngs[@]}" || fail "$name: the $format by $decoder"
        done
    done
    [[ $(ls -A "$tmp/case") == $'a.apng\na.gif\npng' ]] || fail "$name: left $(ls -A "$tmp/case")"
done

# The pace and the plays as asked: 100 ms and for ever by default; a GIF counts hundredths of a
# second, so 15 ms goes 20, 10, 20, ... and keeps the pace; a GIF that plays three times loops
# twice more, one that plays once has no loop count; an APNG counts its plays and milliseconds.
timing() {
    local what=$1 want=$2
    shift 2
    "$render" "$@" 2>/dev/null || fail "$what: exited $?"
    local got
    got=$("$python" "$frames" timing "${@: -1}")
    [[ $got == "$want" ]] || fail "$what: $got, not $want"
}
timing "a GIF by default" "loop 0 delays 100 100 100" --days 1:3 --size 50x50 -o "$tmp/a.gif"
timing "a GIF at 15 ms, three plays" "loop 2 delays 20 10 20 10 20 10" \
    --days 1:6 --size 50x50 --delay 15 --plays 3 -o "$tmp/a.gif"
timing "a GIF played once" "loop none delays 70 70" --days 1:2 --size 50x50 --delay 70 --plays 1 -o "$tmp/a.gif"
timing "an APNG by default" "loop 0 delays 100 100" --days 1:2 --size 50x50 -o "$tmp/a.apng"
timing "an APNG at 15 ms, three plays" "loop 3 delays 15 15 15" \
    --days 1:3 --size 50x50 --delay 15 --plays 3 -o "$tmp/a.apng"

# Drawn on every processor, written in frame order: the same bytes as on one processor.
for format in gif apng; do
    many=(--days 1:400:3 --size 160x120)
    "$render" "${many[@]}" -o "$tmp/all.$format" 2>/dev/null || fail "$format on every processor: $?"
    taskset -c 0 "$render" "${many[@]}" -o "$tmp/one.$format" 2>/dev/null || fail "$format on one: $?"
    cmp -s "$tmp/all.$format" "$tmp/one.$format" || fail "the $format on every processor and on one differ"
done

checks_done "orrery-render animations: every frame decoded is its PNG"
