# shellcheck shell=bash
# Sourced with x_session.sh by the scripts that drive the program's window on an X server at 96
# dpi, where the window has its stored layout: finding the window, clicking a button by its
# caption, the paint box's screenshot and digests of pictures to compare it with. The benchmarks
# that need the paint box's size source it too, without an X server. The places come
# from the stored layout that the program is built from, read here, so that no script keeps a
# copy of a number.

window_lib_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The stored layout: the one header under src/ that holds it.
form1_layout=$(find "$window_lib_root/src" -name form1_layout.h -print -quit)

# stored_constant NAME: the value of `inline constexpr int NAME = VALUE;` in a header under src/.
stored_constant() {
    local value
    value=$(grep -rhoE --include='*.h' "constexpr int $1 = [0-9]+;" "$window_lib_root/src" |
        grep -oE '[0-9]+' | head -n 1)
    [[ -n $value ]] || {
        echo "no constant $1 in the headers under $window_lib_root/src" >&2
        return 1
    }
    echo "$value"
}
paint_box_side=$(stored_constant kStoredPaintBoxSide)

# button_point CAPTION: the centre of the control with that caption in the stored layout, "X Y" in
# the client area. A control's bounds are `{left, top, width, height}` or those of another
# control (`= kOtherBounds`, as "Старт" shares the rectangle of "Пауза").
button_point() {
    local control bounds
    [[ -f $form1_layout ]] || {
        echo "no form1_layout.h under $window_lib_root/src" >&2
        return 1
    }
    control=$(sed -n "s/.* k\([A-Za-z0-9]*\)Caption = \"$1\";.*/\1/p" "$form1_layout")
    [[ -n $control ]] || {
        echo "no control with the caption '$1' in $form1_layout" >&2
        return 1
    }
    while bounds=$(sed -n "s/.* k${control}Bounds\(.*\);\$/\1/p" "$form1_layout") &&
        [[ $bounds =~ ^\ =\ k([A-Za-z0-9]+)Bounds$ ]]; do
        control=${BASH_REMATCH[1]}
    done
    local x y width height
    read -r x y width height <<<"${bounds//[\{\},]/ }"
    [[ -n $height ]] || {
        echo "cannot read the bounds of '$1' in $form1_layout: '$bounds'" >&2
        return 1
    }
    echo "$((x + width / 2)) $((y + height / 2))"
}

# window_origin WID: "X Y", the window's client area's origin on the screen.
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        END { print x, y }'
}

# find_main_window [SECONDS]: waits (20 s unless SECONDS is given) for the program's window; sets
# `wid`, and `left` and `top`, its client area's origin on the screen.
# shellcheck disable=SC2034 # the caller reads them
find_main_window() {
    wid=$(timeout "${1:-20}" xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
    [[ -n $wid ]] || return 1
    read -r left top < <(window_origin "$wid")
}

# click_button CAPTION: a click of the left button at the centre of the button with that caption
# (after find_main_window). The clicks reach the program in the order they are made.
click_button() {
    local x y
    read -r x y < <(button_point "$1") || return 1
    # No --sync: xdotool waits for a motion that never comes when the pointer is already there.
    xdotool mousemove $((left + x)) $((top + y)) click 1
}

# paint_box_shot FILE [OPTION...]: the paint box as the screen shows it, written to FILE
# (ImageMagick's names: a PNG, or rgb:- for raw pixels on standard output); the OPTIONs go to
# ImageMagick's import before it.
paint_box_shot() {
    import -window root -crop "${paint_box_side}x${paint_box_side}+$left+$top" +repage \
        "${@:2}" "$1"
}

# The digests below are of a picture's pixels, 8-bit RGB row by row: equal digests, equal pixels.

# screen_digest WxH+X+Y: of that part of the screen.
screen_digest() {
    import -window root -crop "$1" +repage -depth 8 rgb:- | md5sum | cut -d ' ' -f 1
}

# paint_box_digest: of the paint box as the screen shows it.
paint_box_digest() {
    screen_digest "${paint_box_side}x${paint_box_side}+$left+$top"
}

# paint_box_changes COUNT: waits until the paint box on the screen has changed COUNT times (ticks
# drawn), for 10 s at most.
paint_box_changes() {
    local count=0 last next deadline=$((SECONDS + 10))
    last=$(paint_box_digest)
    while ((count < $1)); do
        ((SECONDS < deadline)) || return 1
        next=$(paint_box_digest)
        [[ $next == "$last" ]] || count=$((count + 1))
        last=$next
    done
}

# picture_digest FILE: of a picture file.
picture_digest() {
    convert "$1" -depth 8 rgb:- | md5sum | cut -d ' ' -f 1
}

# The header of a paint box's image in orrery-render's PPM stream: 9 bytes and the digits of the
# side twice; the whole image is the header and the pixels.
ppm_header_bytes=$((9 + 2 * ${#paint_box_side}))
ppm_image_bytes=$((ppm_header_bytes + 3 * paint_box_side * paint_box_side))

# frame_digests RENDERER ARGUMENT...: of each frame that orrery-render draws with the ARGUMENTs
# (--initial, --day N or --days A:B), one a line in order, read from its PPM stream.
frame_digests() {
    local renderer=$1
    shift
    "$renderer" "$@" -o - |
        split -b "$ppm_image_bytes" \
            --filter="tail -c +$((ppm_header_bytes + 1)) | md5sum | cut -d ' ' -f 1"
}
