#!/usr/bin/env bash
# End to end under Wine: orrery.exe in a Wine prefix on a private X server (Xvfb at 96 dpi with
# openbox), driven by real clicks and key presses (xdotool); its controls read as the system
# sees them by the tests' own probe (texts, places, focus, MSAA), its paint box on the screen
# compared pixel for pixel with what the native orrery-render draws of the day Label2 shows, with
# the prefix's colour scheme pinned to the renderer's colours; then a scheme of other colours.
# Usage: run_wine_e2e.sh ORRERY_EXE PROBE_EXE RENDERER
# RENDERER is orrery-render, or the tests' render_frame_dump where the native build has no tools
# (the same frames, by the same function).
# WINEPREFIX names the prefix to use (made once by the caller); without it one is made here.
set -euo pipefail

orrery=$1
probe_exe=$2
render=$3
checks_name=wine-e2e
# shellcheck source=tests/e2e/steps.sh
source "$(dirname "$0")/../e2e/steps.sh"

export WINEDEBUG=-all
own_prefix=false
if [[ -z ${WINEPREFIX:-} ]]; then
    own_prefix=true
    export WINEPREFIX=$work/prefix
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >"$work/wineboot.log" 2>&1 ||
        stop "no Wine prefix: $(tail -n 5 "$work/wineboot.log")"
fi
start_x_session "$work" || stop "no X session"

probe() { wine "$probe_exe" "$@" 2>>"$work/probe.log"; }
# frame initial|DAY FILE.png: the renderer's frame of day 0 (a repaint's) or of DAY's tick.
frame() {
    if [[ $(basename "$render") == orrery-render ]]; then
        if [[ $1 == initial ]]; then "$render" --initial -o "$2"; else "$render" --day "$1" -o "$2"; fi
    else
        "$render" "$1" "$2.ppm" && convert "$2.ppm" "$2"
    fi
}
# The controls as the system sees them, one line each: class, text, place, visible, focused,
# and the accessible name, role, value and description (see probe.cpp).
controls() { probe controls >"$work/controls"; }
# field NAME N: field N of the control whose accessible name is NAME (the day label, named by
# the caption of Label1, is the one of the two with a value).
field() {
    awk -F '\t' -v name="$1" -v n="$2" 'NR > 1 && $6 == name && (name != caption || $8 != "-") {
        print $n; exit }' caption="$label1_caption" "$work/controls"
}
label1_caption=$(sed -n 's/.* kLabel1Caption = "\(.*\)";.*/\1/p' "$form1_layout")
day_label() { controls && field "$label1_caption" 2; }
interval_label() { controls && field "tick interval, seconds" 2; }
start_shows() { # visible or hidden: "Старт", on top of "Пауза"
    controls && [[ $(awk -F '\t' '$2 == "Старт" { print $4 }' "$work/controls") == "$1" ]]
}
covered_by_start() { start_shows visible; }
uncovered() { start_shows hidden; }
focused() { controls && [[ $(field "$1" 5) == focused ]]; }
day_at_least() { local now; now=$(day_label) && [[ $now =~ ^-?[0-9]+$ ]] && ((now >= $1)); }

# start_orrery: orrery.exe started, its window found, `left` and `top` its client area's origin.
start_orrery() {
    wine "$orrery" >"$work/orrery.log" 2>&1 &
    orrery_pid=$!
    pids+=("$orrery_pid")
    wait_for 30 controls || return 1
    read -r left top < <(awk -F '\t' 'NR == 1 { print $2 }' "$work/controls")
}
# ended_with_zero HOW: the program ends within 10 s with status 0.
ended_with_zero() {
    local status=0
    timeout 10 tail --pid="$orrery_pid" -f /dev/null || stop "the program did not end on $1"
    wait "$orrery_pid" || status=$?
    ((status == 0)) || fail "the program ended with status $status on $1"
}
pin_colors() { # LIGHT3D INACTIVE_CAPTION_TEXT: the scheme's two colours, "R G B" each
    wine reg add 'HKCU\Control Panel\Colors' /v ButtonLight /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKCU\Control Panel\Colors' /v InactiveTitleText /d "$2" /f >/dev/null 2>&1
}

same() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }
same_area() { # A B WxH+X+Y: whether two pictures agree inside that area of the paint box
    convert "$1" -crop "$3" +repage "$work/area-a.png"
    convert "$2" -crop "$3" +repage "$work/area-b.png"
    same "$work/area-a.png" "$work/area-b.png"
}
shows() { paint_box_shot "$work/now.png" && same "$work/now.png" "$1"; }
area_shows() { paint_box_shot "$work/now.png" && same_area "$work/now.png" "$1" "$2"; }
press() {
    click_button "$1"
    xdotool mousemove "$left" "$top" # off the buttons, onto the paint box
}
# run_and_pause: Старт, 20 days at least, Пауза; `day` the day Label2 shows.
run_and_pause() {
    press Старт
    wait_for 20 day_at_least 20 || stop "after Старт Label2 does not reach 20: '$(day_label)'"
    press Пауза
    wait_for 10 covered_by_start || stop "Пауза did not give way to Старт"
    day=$(day_label)
}

pin_colors "227 227 227" "200 200 200"
# The interval label's texts below are written with a point: the user's decimal symbol is pinned.
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d . /f >/dev/null 2>&1
frame initial "$work/initial.png"

# --- the window, its controls at their stored places, Label1 sized to its text
start_orrery || stop "no window named Form1: $(cat "$work/probe.log")"
read -r _ _ _ _ outer_left outer_top outer_width outer_height _ < <(head -n 1 "$work/controls" |
    tr '\t' ' ')
[[ "$outer_width $outer_height" == "882 750" ]] ||
    fail "the window's outer size is $outer_width x $outer_height, not 882 x 750"
((outer_left >= 0 && outer_top >= 0)) || fail "the window starts off the screen: $outer_left, $outer_top"
pass "the window is 882 x 750 at $outer_left, $outer_top, on the screen"
for caption in Пауза Старт Выход Быстрее Медленнее; do
    read -r x y < <(button_point "$caption")
    place=$(field "$caption" 3)
    read -r bx by bw bh <<<"$place"
    ((bx + bw / 2 == x && by + bh / 2 == y && bw == 75 && bh == 25)) ||
        fail "$caption is at $place, not centred on $x $y with 75 x 25"
done
[[ $(field "Solar system" 3) == "0 0 $paint_box_side $paint_box_side" ]] ||
    fail "the paint box is at $(field "Solar system" 3)"
pass "the paint box and the five buttons are at their stored places"
read -r label_width label_height _ < <(probe measure "$label1_caption")
read -r _ _ width height <<<"$(awk -F '\t' -v caption="$label1_caption" '$2 == caption { print $3 }' \
    "$work/controls")"
[[ "$width $height" == "$label_width $label_height" ]] ||
    fail "Label1 is $width x $height, its caption measures $label_width x $label_height"
pass "Label1 is $width x $height, its caption's size in Wine's MS Sans Serif ($(probe measure "$label1_caption" | cut -f 2))"

# --- day 0, then Старт and Пауза: the tick frame of the day that Label2 shows
wait_for 10 shows "$work/initial.png" || fail "the paint box does not show the initial scene"
pass "before Старт the paint box equals the renderer's day 0"
[[ -z $(day_label) ]] || fail "Label2 shows '$(day_label)' before the first tick"
run_and_pause
frame "$day" "$work/paused.png"
shows "$work/paused.png" || fail "paused at day $day, the paint box is not the renderer's day $day"
pass "after Старт and Пауза the paint box equals the renderer's day $day, the day Label2 shows"
sleep 1 # ten ticks at 100 ms
shows "$work/paused.png" || fail "the paint box changed while paused"
[[ $(day_label) == "$day" ]] || fail "Label2 changed while paused: $(day_label)"
pass "the paint box and Label2 stay unchanged while paused"

# --- repaints: the part asked for shows day 0 and the rest keeps the last frame. Wine keeps a
# covered window's pixels, as a compositing desktop does, so a window over the box and gone asks
# for no repaint; the system's own request for one does, and so does a window grown again.
inside="200x150+100+100"
outside="250x250+450+450"
probe invalidate 100 100 300 250 || fail "the probe could not ask for a repaint"
wait_for 10 area_shows "$work/initial.png" "$inside" || fail "the repainted part does not show day 0"
paint_box_shot "$work/repainted.png"
same_area "$work/repainted.png" "$work/paused.png" "$outside" ||
    fail "the part not repainted changed"
pass "a repaint of part of the box shows day 0 there and day $day elsewhere"
wid=$(xdotool search --onlyvisible --name '^Form1$' | head -n 1)
xdotool windowsize "$wid" 400 300
sleep 0.5
xdotool windowsize "$wid" 874 723
wait_for 10 area_shows "$work/initial.png" "$outside" ||
    fail "the part uncovered by the growing window does not show day 0"
paint_box_shot "$work/grown.png"
same_area "$work/grown.png" "$work/repainted.png" "250x150+50+50" ||
    fail "the part that stayed visible changed when the window was resized"
pass "a window that grows shows day 0 only where it uncovers the paint box"
xdotool windowminimize --sync "$wid" 2>/dev/null
xdotool windowactivate --sync "$wid" 2>/dev/null
wait_for 10 shows "$work/initial.png" || fail "after minimize and restore the box does not show day 0"
pass "after minimize and restore the paint box shows day 0"
first_day=$day
run_and_pause
((day < first_day + 20)) || fail "the second run shows day $day after $first_day: the count did not restart"
frame "$day" "$work/again.png"
shows "$work/again.png" || fail "the second run's day $day is not the renderer's"
pass "after the repaints the count restarted: the second run is at day $day"

# --- the keyboard, through the form's own rules: a click of Старт hides it and leaves no
# control focused, so Space clicks nothing; Tab focuses Пауза (TabOrder 0), Space on its release
# clicks it; Right moves on to Старт, Enter clicks it at once
press Старт
wait_for 10 uncovered || stop "Старт did not give way to Пауза"
before=$(day_label)
xdotool key space
wait_for 10 day_at_least $((before + 5)) || fail "after Space the day stopped advancing"
pass "Space after a click of Старт clicks nothing: the day advances"
xdotool key Tab
wait_for 10 focused Пауза || fail "Tab did not focus Пауза"
xdotool keydown space
sleep 0.5
covered_by_start && fail "Space clicked Пауза on its press, not its release"
xdotool keyup space
wait_for 10 covered_by_start || fail "Space's release did not click Пауза"
pass "Tab focuses Пауза and Space clicks it on its release"
xdotool key Right
wait_for 10 focused Старт || fail "Right did not move the focus to Старт"
xdotool key Return
wait_for 10 uncovered || fail "Enter did not click Старт"
xdotool key Tab Tab Tab Return
wait_for 10 focused Быстрее || fail "Tab Tab Tab from Старт did not focus Быстрее"
wait_for 10 test "$(interval_label)" == 0.09 ||
    fail "Enter on Быстрее: Label3 shows '$(interval_label)', not 0.09"
pass "Right, Enter and Tab move the focus and click as the form's keyboard says"
press Пауза
wait_for 10 covered_by_start || fail "Пауза did not give way to Старт"

# --- the interval wraps: down to 0, once more to 2^32 - 10 ms, and back to 0
for _ in 1 2 3 4 5 6 7 8 9; do click_button Быстрее; done
wait_for 10 test "$(interval_label)" == 0 || fail "nine clicks of Быстрее from 90 ms: '$(interval_label)'"
click_button Быстрее
wait_for 10 test "$(interval_label)" == 4294967.286 ||
    fail "Быстрее at 0 ms shows '$(interval_label)', not 4294967.286"
click_button Медленнее
wait_for 10 test "$(interval_label)" == 0 || fail "Медленнее at 2^32 - 10 ms shows '$(interval_label)'"
pass "the interval wraps: 0, 4294967.286, 0"

# --- what an MSAA client reads: the buttons and labels by their captions, the day label named
# by its caption with the day as its value, the paint box an animation described with its day
day=$(day_label)
for caption in Пауза Старт Выход Быстрее Медленнее; do
    [[ -n $(field "$caption" 1) ]] || fail "no control whose accessible name is $caption"
done
[[ $(awk -F '\t' -v caption="$label1_caption" '$2 == caption { print $7 }' "$work/controls") == 41 ]] ||
    fail "Label1's role is not a static text's (41)"
[[ $(field "$label1_caption" 8) == "$day" ]] ||
    fail "the day label's value is '$(field "$label1_caption" 8)', not $day"
[[ $(field "Solar system" 7) == 54 ]] || fail "the paint box's role is $(field "Solar system" 7), not an animation's (54)"
[[ $(field "Solar system" 9) == "Day $day: "* ]] ||
    fail "the paint box's description is '$(field "Solar system" 9)'"
pass "MSAA reads the captions, the day label's value under its caption and the paint box's description"

# --- "Выход", Alt+F4 and the system menu's Close each end the program with status 0
click_button Выход
ended_with_zero Выход
pass "Выход ends the program with status 0"
start_orrery || stop "no window on the second launch"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Form1$' | head -n 1)" 2>/dev/null
xdotool key alt+F4
ended_with_zero Alt+F4
pass "Alt+F4 ends the program with status 0"
start_orrery || stop "no window on the third launch"
probe close
ended_with_zero "the system menu's Close"
pass "the system menu's Close ends the program with status 0"

# --- a scheme of other colours: the discs in cl3DLight and clInactiveCaptionText wear them
pin_colors "32 160 255" "255 96 32"
recolor() { convert "$1" -fill '#20A0FF' -opaque '#E3E3E3' -fill '#FF6020' -opaque '#C8C8C8' "$2"; }
recolor "$work/initial.png" "$work/initial-scheme.png"
start_orrery || stop "no window with the other scheme"
wait_for 10 shows "$work/initial-scheme.png" ||
    fail "day 0 in the other scheme does not wear its colours"
run_and_pause
frame "$day" "$work/day.png"
recolor "$work/day.png" "$work/day-scheme.png"
shows "$work/day-scheme.png" || fail "day $day in the other scheme does not wear its colours"
! same "$work/day.png" "$work/day-scheme.png" || fail "day $day has no disc in a system colour"
pass "in a scheme of other colours the system-colour discs wear them, at day 0 and day $day"
click_button Выход
ended_with_zero Выход
pin_colors "227 227 227" "200 200 200"

# --- at 120 dpi the form scales its layout by the text height (16 pixels for 13): the window,
# the controls and the paint box larger, and the scene drawn at the paint box's new size, never
# a stretched picture of the 96 dpi one
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1
scaled() { echo $((($1 * 16 + 6) / 13)); } # rounded half away from zero
start_orrery || stop "no window at 120 dpi"
side=$(scaled "$paint_box_side")
read -r _ _ _ _ _ _ outer_width outer_height _ < <(head -n 1 "$work/controls" | tr '\t' ' ')
[[ "$outer_width $outer_height" == "$(scaled 882) $(scaled 750)" ]] ||
    fail "at 120 dpi the window is $outer_width x $outer_height, not $(scaled 882) x $(scaled 750)"
[[ $(field "Solar system" 3) == "0 0 $side $side" ]] ||
    fail "at 120 dpi the paint box is at $(field "Solar system" 3), not 0 0 $side $side"
[[ $(field "Быстрее" 3) == "$(scaled 744) $(scaled 120) $(scaled 75) $(scaled 25)" ]] ||
    fail "at 120 dpi Быстрее is at $(field "Быстрее" 3)"
if [[ $(basename "$render") == orrery-render ]]; then
    "$render" --initial --size "${side}x$side" -o "$work/initial-120.png"
    shot_120() { import -window root -crop "${side}x$side+$left+$top" +repage "$work/now.png"; }
    wait_for 10 eval 'shot_120 && same "$work/now.png" "$work/initial-120.png"' ||
        fail "at 120 dpi the paint box is not the renderer's day 0 at ${side} x $side"
fi
pass "at 120 dpi the window, its controls and the paint box scale by 16/13, the scene drawn at $side x $side"
probe close
ended_with_zero "the close at 120 dpi"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
[[ ! -s $work/orrery.log ]] || fail "the program wrote: $(head -n 5 "$work/orrery.log")"

if $own_prefix; then wineserver -k 2>/dev/null || true; fi
steps_done
