# shellcheck shell=bash
# Sourced with x_session.sh by the scripts that drive the program's window on an X server at 96
# dpi, where the window has its stored layout: finding the window, clicking a button by its
# caption, the paint box's screenshot and digests of pictures to compare it with. The places come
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

# find_main_window [SECONDS]: waits (20 s unless SECONDS is given) for the program's window; sets
# `wid`, and `left` and `top`, its client area's origin on the screen.
# shellcheck disable=SC2034 # the caller reads them
find_main_window() {
    wid=$(timeout "${1:-20}" xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
    [[ -n $wid ]] || return 1
    local geometry
    geometry=$(xwininfo -id "$wid")
    left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
    top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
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

# paint_box_digest: of the paint box as the screen shows it.
paint_box_digest() {
    paint_box_shot rgb:- -depth 8 | md5sum | cut -d ' ' -f 1
}

# picture_digest FILE: of a picture file.
picture_digest() {
    convert "$1" -depth 8 rgb:- | md5sum | cut -d ' ' -f 1
}

# frame_digests RENDERER ARGUMENT...: of each frame that orrery-render draws with the ARGUMENTs
# (--initial, --day N or --days A:B), one a line in order, read from its PPM stream: every image
# is a header of 9 bytes and the digits of the side twice, then the pixels.
frame_digests() {
    local renderer=$1 header=$((9 + 2 * ${#paint_box_side}))
    shift
    "$renderer" "$@" -o - |
        split -b $((header + 3 * paint_box_side * paint_box_side)) \
            --filter="tail -c +$((header + 1)) | md5sum | cut -d ' ' -f 1"
}
