#!/usr/bin/python3
"""Reads the window of the program with process id PID over AT-SPI, as a screen reader does:
the roles, names, descriptions, relations and texts of its controls; then runs the animation
through the buttons' actions and checks that the day is read from the day label's text and the
paint box's description, and that no tick is announced: neither the day label nor the paint box
sends an event while the days go by, where hiding "Старт" does; and that every press of a button,
however soon after the last, is one click.

Usage: accessible_tree.py PID   (with DISPLAY and the session bus of the program)
Prints one line per check and a summary; exits 1 if a check failed.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

CAPTION = "Прошло дней со старта:"
SCENE_END = (": the Sun, the planets Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, "
             "Neptune and Pluto with 61 moons, and an asteroid belt of 308 bodies.")
BUTTONS = ["Пауза", "Старт", "Выход", "Быстрее", "Медленнее"]

passed = 0
failed = 0


def check(ok, what):
    global passed, failed
    print(("accessible tree: ok: " if ok else "accessible tree: FAILED: ") + what)
    if ok:
        passed += 1
    else:
        failed += 1


def wait_for(condition, seconds):
    """Polls `condition` until it holds or SECONDS run out; dispatches events meanwhile."""
    deadline = time.monotonic() + seconds
    while True:
        drain_events()
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def drain_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def targets(accessible, relation):
    for found in accessible.getRelationSet():
        if found.getRelationType() == relation:
            return [found.getTarget(i) for i in range(found.getNTargets())]
    return []


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def main():
    pid = int(sys.argv[1])

    def our_window():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return next((c for c in app if c.getRole() == pyatspi.ROLE_FRAME), None)
        return None

    window = wait_for(our_window, 20)
    if window is None:
        check(False, f"no frame of process {pid} on the accessibility bus")
        return
    check(window.name == "Form1"
          and window.description == "Orrery, an animated model of the solar system",
          f"the window is a frame named Form1 described as Orrery: {window.description!r}")

    children = list(window)
    boxes = [c for c in children if c.getRole() == pyatspi.ROLE_ANIMATION]
    labels = [c for c in children if c.getRole() == pyatspi.ROLE_LABEL]
    buttons = [c for c in children if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check(len(boxes) == 1 and boxes[0].name == "Solar system",
          "the paint box is an animation named Solar system")
    check(len(labels) == 3, f"three labels: {[label.name for label in labels]}")
    check([b.name for b in buttons] == BUTTONS, f"the buttons: {[b.name for b in buttons]}")
    if len(boxes) != 1 or len(labels) != 3 or len(buttons) != 5:
        return
    box = boxes[0]
    caption, day, interval = labels
    start, pause, faster = buttons[1], buttons[0], buttons[3]

    check(caption.name == CAPTION and text_of(caption) == CAPTION, "the caption")
    check(targets(caption, pyatspi.RELATION_LABEL_FOR) == [day]
          and targets(day, pyatspi.RELATION_LABELLED_BY) == [caption],
          "the caption labels the day label, which is labelled by it")
    check(day.name == CAPTION and text_of(day) == "",
          "the day label is named by its caption, its text empty before the first tick")
    check(interval.name == "tick interval, seconds" and text_of(interval) == "",
          "the interval label is named 'tick interval, seconds', its text empty")
    check(box.description == "Day 0" + SCENE_END and text_of(box) == box.description,
          f"the paint box describes day 0, as its text too: {box.description!r}")

    # What a screen reader would hear of the controls while the animation runs.
    heard = []

    def listen(event):
        heard.append((event.type, event.source))

    pyatspi.Registry.registerEventListener(
        listen, "object:property-change:accessible-name", "object:text-changed",
        "object:property-change:accessible-description", "object:state-changed:showing")

    press(start)
    days = wait_for(lambda: text_of(day).isdigit() and int(text_of(day)) >= 5, 30)
    check(days, f"the day label's text counts the days: {text_of(day)!r}")
    press(pause)
    check(wait_for(lambda: showing(start), 10), "Пауза shows Старт again")
    shown = text_of(day)
    drain_events()
    from_start = [kind for kind, source in heard if source == start]
    check(any(kind.startswith("object:state-changed:showing") for kind in from_start),
          f"hiding Старт was announced: {from_start}")
    told = [kind for kind, source in heard if source in (day, box)]
    check(told == [], f"{shown} days went by without an event from the day label or the "
          f"paint box: {told}")
    check(box.description == f"Day {shown}" + SCENE_END and text_of(box) == box.description,
          f"paused, the paint box describes the day the day label shows: {box.description!r}")

    press(faster)
    check(wait_for(lambda: text_of(interval) == "0.09", 10)
          and interval.name == "tick interval, seconds",
          f"after Быстрее the interval label reads 0.09: {text_of(interval)!r}")

    # A screen reader's presses, sent as fast as it sends them or 50 ms apart: each is one click,
    # as a click of the mouse is, and none comes late.
    slower = buttons[4]
    for gap in (0, 0.05):
        for button, step in ((faster, -10), (slower, 10)):
            before = text_of(interval)
            want = f"{(round(float(before) * 1000) + 5 * step) / 1000:g}"
            for _ in range(5):
                press(button)
                time.sleep(gap)
            reached = wait_for(lambda: text_of(interval) == want, 5)
            time.sleep(0.3)
            check(reached and text_of(interval) == want,
                  f"five presses of {button.name} {gap * 1000:.0f} ms apart are five clicks: "
                  f"the interval label went from {before} to {text_of(interval)!r}, for {want}")


if __name__ == "__main__":
    main()
    print(f"accessible tree: {passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
