#!/usr/bin/env bash
# End to end: the real program in a real X server (Xvfb at 96 dpi with openbox), driven by real
# clicks and key presses (xdotool), its paint box on the screen (ImageMagick's import) compared
# pixel for pixel with what orrery-render draws. Each step waits for what it looks for (a frame on
# the screen, a button in place of another, a window shown, gone or resized), 10 or 20 s at most.
# Usage: run_e2e.sh ORRERY ORRERY_RENDER [SHOTS_DIR]
# SHOTS_DIR, if given, keeps a screenshot of the whole screen at each step.
set -euo pipefail

orrery=$1
render=$2
shots=${3:-}
# shellcheck source=tests/e2e/steps.sh
source "$(dirname "$0")/steps.sh"

# --- the X server with a window manager
start_x_session "$work" || stop "no X session"

# --- the expected frames: day 0 as a picture, to compare parts of the paint box with, and the
# digests of the tick frames of days 1 to last_day, to tell which of them a picture shows
"$render" --initial -o "$work/initial.png"
last_day=300
declare -A day_of_digest=()
day=0
while read -r digest; do
    day=$((day + 1))
    day_of_digest[$digest]=$day
done < <(frame_digests "$render" --days "1:$last_day")
((day == last_day)) || stop "orrery-render drew $day tick frames of $last_day"

# --- the program
"$orrery" >"$work/orrery.log" 2>&1 &
orrery_pid=$!
pids+=("$orrery_pid")
find_main_window || stop "no window named Form1"
[[ $(xprop -id "$wid" WM_CLASS) == 'WM_CLASS(STRING) = "orrery", "local.orrery.Orrery"' ]] ||
    fail "the window's class is not local.orrery.Orrery: $(xprop -id "$wid" WM_CLASS)"
pass "the window's class is local.orrery.Orrery, the desktop entry's name"

# --- the window's icon is the packaged one, at every size it is drawn at: of its 128 x 128
# picture (ARGB words, row by row), the corner is transparent, the centre the Sun's yellow and
# the sky left of it dark blue
read -r sizes corner centre sky < <(
    xprop -id "$wid" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
        sed 's/^_NET_WM_ICON=//' | tr ', ' '\n\n' |
        awk 'NF { v[n++] = $1 }
        END {
            for (i = 0; i + 1 < n; i += 2 + v[i] * v[i + 1]) {
                sizes = sizes (i ? "," : "") v[i] "x" v[i + 1]
                if (v[i] == 128) { p = i + 2 + 64 * 128; corner = v[i + 2]; centre = v[p + 64]; sky = v[p + 20] }
            }
            print sizes, corner, centre, sky
        }')
channel() { echo $((($1 >> $2) & 255)); } # 24 alpha, 16 red, 8 green, 0 blue
[[ $sizes == 16x16,24x24,32x32,48x48,64x64,128x128 ]] || fail "the window's icons are $sizes"
(($(channel "$corner" 24) == 0)) || fail "the icon's corner is not transparent"
(($(channel "$centre" 24) == 255 && $(channel "$centre" 16) > 200 && $(channel "$centre" 8) > 200 &&
    $(channel "$centre" 0) < 180)) || fail "the icon's centre is not the Sun's yellow: $centre"
(($(channel "$sky" 24) == 255 && $(channel "$sky" 0) > $(channel "$sky" 16) &&
    $(channel "$sky" 16) < 60)) || fail "the icon's sky is not dark blue: $sky"
pass "the window wears the packaged icon at $sizes"

shot_number=0
screenshot() {  # FILE STEP: the paint box into FILE; with SHOTS_DIR, the whole screen kept too
    paint_box_shot "$1"
    if [[ -n $shots ]]; then
        shot_number=$((shot_number + 1))
        import -window root "$shots/$shot_number-$2.png"
    fi
}
same() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }
# Whether two pictures agree inside one area, WxH+X+Y in paint-box pixels.
same_area() {
    convert "$1" -crop "$3" +repage "$work/area-a.png"
    convert "$2" -crop "$3" +repage "$work/area-b.png"
    same "$work/area-a.png" "$work/area-b.png"
}
shows() { screenshot "$work/now.png" "$2" && same "$work/now.png" "$1"; }
# Whether the paint box on the screen equals PICTURE inside AREA.
area_shows() { paint_box_shot "$work/now.png" && same_area "$work/now.png" "$1" "$2"; }
# The day whose tick frame a picture shows, or nothing; and the screen's day, kept in `day_now`.
shown_day() { echo "${day_of_digest[$(picture_digest "$1")]:-}"; }
screen_shows_a_day() {
    day_now=${day_of_digest[$(paint_box_digest)]:-}
    [[ -n $day_now ]]
}
# Whether the screen shows the tick frame of day DAY or a later one.
shows_day_from() { screen_shows_a_day && ((day_now >= $1)); }

# "Старт" and "Пауза" share one spot; which of the two shows is read from the pixels around it.
# After a click the pointer goes onto the paint box, which looks the same under it, so that a
# button's look does not depend on whether the pointer is over it.
read -r spot_x spot_y < <(button_point Старт)
spot_look() { screen_digest "51x15+$((left + spot_x - 25))+$((top + spot_y - 7))"; }
spot_looks() { [[ $(spot_look) == "$1" ]]; }
press() {
    click_button "$1"
    xdotool mousemove "$left" "$top"
}
window_size_is() { [[ $(xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print w "x" h }') == "$1" ]]; }
no_covering_window() { ! xdotool search --onlyvisible --name '^xmessage$' >/dev/null; }

# --- before "Старт": the scene of day 0
xdotool mousemove "$left" "$top"
wait_for 10 shows "$work/initial.png" initial ||
    fail "the paint box does not show the initial scene"
pass "before Старт the paint box equals orrery-render --initial"
start_look=$(spot_look)

# --- "Старт", then "Пауза": a tick frame, which stays while paused
press Старт
wait_for 20 shows_day_from 20 || stop "after Старт the paint box shows no tick frame of day 20 on"
pause_look=$(spot_look)
[[ $pause_look != "$start_look" ]] || stop "after Старт its spot looks as before"
press Пауза
wait_for 10 spot_looks "$start_look" || stop "Пауза did not give way to Старт"
screenshot "$work/paused.png" paused
first_run=$(shown_day "$work/paused.png")
[[ -n $first_run ]] || stop "after Старт and Пауза the paint box equals no --day 1..$last_day"
pass "after Старт and Пауза the paint box equals orrery-render --day $first_run"
# That nothing changes shows only over time: a second is ten ticks at 100 ms.
sleep 1
shows "$work/paused.png" still-paused || fail "the paint box changed while paused"
pass "the paint box stays unchanged while paused"

# --- a window over part of the paint box, then gone: that part shows day 0, the rest stays
xmessage -geometry 250x150+120+120 covering >/dev/null 2>&1 &
cover_pid=$!
pids+=("$cover_pid")
cover=$(timeout 10 xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1) ||
    stop "no covering window"
read -r cover_x cover_y < <(window_origin "$cover")
cover_x=$((cover_x - left))
cover_y=$((cover_y - top))
inside="200x100+$((cover_x + 20))+$((cover_y + 20))"
outside="250x250+450+450"
kill "$cover_pid"
wait "$cover_pid" 2>/dev/null || true
wait_for 10 area_shows "$work/initial.png" "$inside" ||
    fail "the uncovered part does not show day 0"
screenshot "$work/uncovered.png" uncovered
! same_area "$work/paused.png" "$work/initial.png" "$inside" || fail "day $first_run looks like day 0"
same_area "$work/uncovered.png" "$work/paused.png" "$outside" ||
    fail "the part that stayed visible changed when another part was uncovered"
pass "an uncovered part shows day 0 and the rest keeps day $first_run"

# --- the window shrinks and grows again: only the part that it uncovers shows day 0
xdotool windowsize "$wid" 400 300
wait_for 10 window_size_is 400x300 || fail "the window did not shrink to 400 x 300"
xdotool windowsize "$wid" 880 725
wait_for 10 window_size_is 880x725 || fail "the window did not grow back to 880 x 725"
wait_for 10 area_shows "$work/initial.png" "$outside" ||
    fail "the part uncovered by the growing window does not show day 0"
screenshot "$work/grown.png" grown
same_area "$work/grown.png" "$work/uncovered.png" "300x200+50+50" ||
    fail "the part that stayed visible changed when the window was resized"
pass "a window that grows shows day 0 only where it uncovers the paint box"

# --- minimize and restore while paused: the scene of day 0 again
xdotool windowminimize --sync "$wid" 2>/dev/null
xdotool windowactivate --sync "$wid" 2>/dev/null
wait_for 10 shows "$work/initial.png" restored ||
    fail "after minimize and restore the paint box does not show day 0"
pass "after minimize and restore the paint box shows day 0"

# --- the next run starts again from day 1
press Старт
wait_for 10 spot_looks "$pause_look" || stop "Старт did not give way to Пауза"
wait_for 10 screen_shows_a_day || fail "after the second Старт the paint box shows no tick frame"
press Пауза
wait_for 10 spot_looks "$start_look" || stop "Пауза did not give way to Старт"
screenshot "$work/again.png" second-run
second_run=$(shown_day "$work/again.png")
[[ -n $second_run ]] || stop "after the second Старт the paint box equals no --day 1..$last_day"
((second_run < first_run)) ||
    fail "the second run shows day $second_run, not a count restarted after day $first_run"
pass "the second run restarted from day 1 (shows day $second_run after day $first_run)"

# --- keys: "Старт" hides itself and leaves no control focused, so Space clicks nothing ("Выход"
# would end the program); Tab then focuses "Пауза", TabOrder 0, and Space clicks it
press Старт
wait_for 10 spot_looks "$pause_look" || stop "Старт did not give way to Пауза"
xdotool key space
# The program takes the key before it draws the ticks after it: five more days show it took it.
wait_for 10 screen_shows_a_day || fail "after Space the paint box shows no tick frame"
if ! wait_for 10 shows_day_from $((day_now + 5)); then
    kill -0 "$orrery_pid" 2>/dev/null || stop "Space after a click of Старт ended the program"
    fail "the day stopped advancing after Space"
fi
pass "Space after a click of Старт does nothing: the program runs on and the day advances"
xdotool key Tab space
wait_for 10 spot_looks "$start_look" || fail "Tab, Space after Старт did not pause"
screenshot "$work/tab-space.png" tab-space
keys_day=$(shown_day "$work/tab-space.png")
[[ -n $keys_day ]] || fail "after Tab, Space the paint box equals no --day 1..$last_day"
pass "Tab then Space clicks Пауза: paused at day $keys_day"

# --- at 10 ms a tick clears only what the one before it drew, and the window presents only the
# tiles that changed: part of the paint box uncovered while it runs (day 0 there, and the count
# restarts), then paused, the screen equals a whole frame of orrery-render
for _ in 1 2 3 4 5 6 7 8 9; do click_button Быстрее; done # 100 -> 10 ms
press Старт
wait_for 10 spot_looks "$pause_look" || stop "Старт did not give way to Пауза at 10 ms"
xmessage -geometry 250x150+300+200 covering >/dev/null 2>&1 &
cover_pid=$!
pids+=("$cover_pid")
timeout 10 xdotool search --sync --onlyvisible --name '^xmessage$' >/dev/null ||
    fail "no covering window at 10 ms"
paint_box_changes 3 || fail "no tick drawn while a window covered part of the paint box"
kill "$cover_pid"
wait "$cover_pid" 2>/dev/null || true
wait_for 10 no_covering_window || fail "the covering window stays at 10 ms"
paint_box_changes 5 || fail "no tick drawn after the uncovering at 10 ms"
press Пауза
wait_for 10 spot_looks "$start_look" || stop "Пауза did not give way to Старт at 10 ms"
screenshot "$work/fast.png" fast
fast_day=$(shown_day "$work/fast.png")
[[ -n $fast_day ]] ||
    fail "paused at 10 ms after an uncovering, the paint box equals no --day 1..$last_day"
pass "at 10 ms, part of the paint box uncovered while running, then paused: equals --day $fast_day"

# --- "Выход": the process ends with status 0
click_button Выход
status=0
timeout 10 tail --pid="$orrery_pid" -f /dev/null || stop "the program did not end on Выход"
wait "$orrery_pid" || status=$?
((status == 0)) || fail "the program ended with status $status"
pass "Выход ends the program with status 0"
! grep -q '^orrery: ' "$work/orrery.log" || fail "the program reported an error"
pass "no error was reported"

# --- Alt+F4 (the window manager's close) ends it the same way
"$orrery" >"$work/orrery.log" 2>&1 &
orrery_pid=$!
pids+=("$orrery_pid")
find_main_window || stop "no window named Form1 on the second launch"
xdotool windowactivate --sync "$wid" 2>/dev/null
xdotool key alt+F4
status=0
timeout 10 tail --pid="$orrery_pid" -f /dev/null || stop "the program did not end on Alt+F4"
wait "$orrery_pid" || status=$?
((status == 0)) || fail "the program ended with status $status after Alt+F4"
pass "Alt+F4 ends the program with status 0"

# --- a screen reader's view, over AT-SPI on a private session bus: accessibility switched on as
# a screen reader switches it on, then the tree read and the animation run by pyatspi
start_accessible_session || stop "the accessibility bus did not start"
"$orrery" >"$work/orrery.log" 2>&1 &
orrery_pid=$!
pids+=("$orrery_pid")
find_main_window || stop "no window named Form1 with accessibility on"
/usr/bin/python3 "$(dirname "$0")/accessible_tree.py" "$orrery_pid" ||
    fail "a screen reader does not read the window as it should"
pass "a screen reader reads the window's tree, the day on demand, and hears no tick"
click_button Выход
timeout 10 tail --pid="$orrery_pid" -f /dev/null || stop "the program did not end on Выход"
! grep -q '^orrery: ' "$work/orrery.log" || fail "the program reported an error"
pass "with accessibility on, Выход ends the program and no error was reported"

steps_done
