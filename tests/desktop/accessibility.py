"""The main window as a screen reader finds it, over the accessibility bus (AT-SPI), with
Debian's AT-SPI client for Python:

    accessibility.py PROGRAM

Needs DISPLAY with a window manager and a session bus of its own, which starts the
accessibility bus when first asked (the desktop driver runs it under dbus-run-session).
Exit status 1 when a check fails.
"""

import csv
import io
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT_S = 20
PROBED_SAMPLE = 250
MAIN_TITLE = "KINHSH SE F=K.X KAI SE B"

# The window's controls as a screen reader lists them: buttons and check boxes named by
# their captions, the scroll bars by what they set, each with the range of its label's
# number and the label that shows it.
BUTTONS = ["START", "STOP", "step", "CONTINUE", "RADIUS OF CURVATURE "]
BOXES = ["AKYKLOS KAMPYLOTHTAS", "Like Foucault Pendulum", "show forces"]
BARS = {
    "magnetic field B": (-100, 100, 2),
    "spring constant K": (-1000, 1000, 1),
    "start x velocity": (-200, 200, 3),
    "time step multiplier": (0.01, 20, 4),
    "drawing scale": (1, 10, 5),
}

failures = 0


def check(ok, what):
    global failures
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures += 1
    return ok


def wait_for(condition, timeout=TIMEOUT_S):
    """The condition's first true value, polled until the time is up; None then. Events
    reach their listener only while the main loop turns, so it turns in between."""
    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        try:
            result = condition()
        except GLib.Error:
            # The program changed what it shows while it was being read.
            result = None
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.02)


def children(accessible):
    return [c for c in accessible if c is not None] if accessible else []


def find(root, role, name=None):
    """The first descendant with the role (and the name)."""
    for child in children(root):
        if child.getRole() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found:
            return found
    return None


def labels(window):
    return [c.name for c in children(window) if c.getRole() == pyatspi.ROLE_LABEL]


def tree(accessible, depth=0):
    """What a screen reader's user hears of each object: role, name, value, description."""
    line = "  " * depth + "[%s] %r" % (accessible.getRoleName(), accessible.name)
    if "Value" in pyatspi.listInterfaces(accessible):
        line += " value %g" % accessible.queryValue().currentValue
    if accessible.description:
        line += " - %s" % accessible.description
    return [line] + [l for c in children(accessible) for l in tree(c, depth + 1)]


def answer(app):
    """The texts of the message box on the screen, which is then closed with its OK."""
    alert = wait_for(lambda: find(app, pyatspi.ROLE_ALERT))
    if not alert:
        return None
    texts = [c.name for c in children(alert) if c.getRole() == pyatspi.ROLE_LABEL and c.name]
    find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK").queryAction().doAction(0)
    wait_for(lambda: find(app, pyatspi.ROLE_ALERT) is None)
    return texts


def screen_height():
    root = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True).stdout
    return int(next(l for l in root.splitlines() if "Height:" in l).split()[-1])


def check_window(app, program_line, probed, heard):
    window = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, MAIN_TITLE))
    if not check(window is not None, "the main window is a frame named by its title"):
        return
    # The window manager frames the window while START's box is up, and the window is laid
    # out again for the frame, its picture started afresh: the box is answered after that,
    # once the window's outer frame fills the screen's height.
    height = screen_height()

    def fitted():
        extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return extents.y > 0 and extents.y + extents.height <= height

    wait_for(fitted)
    texts = answer(app)
    check(texts == ["0"], "START's message box is an alert that reads the start velocity: %r"
          % texts)

    picture = find(window, pyatspi.ROLE_IMAGE, "The particle's path")
    if not check(picture is not None, "the picture is an image named \"The particle's path\""):
        return
    wait_for(lambda: picture.description == probed)
    check(picture.description == probed, "after %s the picture says %r (expected %r)"
          % (program_line, picture.description, probed))
    wait_for(lambda: (pyatspi.ROLE_IMAGE, probed) in heard)
    check((pyatspi.ROLE_IMAGE, probed) in heard, "a screen reader hears the probe%s"
          % ("" if (pyatspi.ROLE_IMAGE, probed) in heard else ": only %r" % heard))

    print("\n".join(tree(window)), flush=True)

    controls = {(c.getRole(), c.name): c for c in children(window)}
    for role, names in ((pyatspi.ROLE_PUSH_BUTTON, BUTTONS), (pyatspi.ROLE_CHECK_BOX, BOXES),
                        (pyatspi.ROLE_SCROLL_BAR, BARS)):
        for name in names:
            control = controls.get((role, name))
            check(control is not None and control.description != "", "%s %r says what it does"
                  % (control.getRoleName() if control else "missing:", name))
    shown = labels(window)
    for name, (low, high, label) in BARS.items():
        bar = controls.get((pyatspi.ROLE_SCROLL_BAR, name))
        if bar is None or len(shown) != 5:
            check(False, "%r beside five labels: %r" % (name, shown))
            continue
        value = bar.queryValue()
        reported = (value.currentValue, value.minimumValue, value.maximumValue)
        number = float(shown[label - 1].rsplit("=", 1)[1])
        check(reported == (number, low, high), "%r reports %g in %g..%g, its label %r"
              % ((name,) + reported + (shown[label - 1],)))

    # A value set over the bus moves the bar as the keys would: its label follows, and the
    # picture starts afresh and no longer describes the probe.
    spring = controls.get((pyatspi.ROLE_SCROLL_BAR, "spring constant K"))
    if spring is not None:
        spring.queryValue().currentValue = -300
        wait_for(lambda: "σταθερή = -300" in labels(window))
        check("σταθερή = -300" in labels(window), "K set to -300 over the bus: %r"
              % labels(window))
        wait_for(lambda: picture.description == "")
        check(picture.description == "",
              "the picture started afresh says nothing of the probe: %r" % picture.description)

    # A whole run on the timer, started and its box answered over the bus.
    controls[(pyatspi.ROLE_PUSH_BUTTON, "START")].queryAction().doAction(0)
    answer(app)
    ended = "The run ended after sample 1000."
    wait_for(lambda: picture.description == ended, timeout=60)
    check(picture.description == ended, "at the end of a run the picture says %r"
          % picture.description)


def main():
    program = sys.argv[1]
    # The descriptions' numbers with a decimal point, whatever the caller's locale.
    environment = dict(os.environ, LC_ALL="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    # What the probe is to say, from the program's own record of the same run.
    record = subprocess.run(
        [program, "--headless", "--press", "start", "--run", "--save-csv", "-"],
        env=environment, capture_output=True, text=True, check=True, timeout=60).stdout
    row = next(r for r in csv.DictReader(io.StringIO(record))
               if r["sample"] == str(PROBED_SAMPLE))
    x, y, rho = float(row["x"]), float(row["y"]), float(row["rho"])
    probed = "Sample %d at x = %.2f, y = %.2f, radius of curvature %.2f." % (
        PROBED_SAMPLE, x, y, rho)

    heard = []
    pyatspi.Registry.registerEventListener(
        lambda event: heard.append((event.source.getRole(), event.source.description)),
        "object:property-change:accessible-description")

    arguments = ["--press", "start", "--run", "--probe", "%r,%r" % (x, y)]
    process = subprocess.Popen([program] + arguments, env=environment)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for(lambda: next((a for a in children(desktop) if a.name == "kentrikh"),
                                    None))
        if check(app is not None, "the program is on the accessibility bus"):
            check_window(app, " ".join(arguments), probed, heard)
    finally:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


if __name__ == "__main__":
    main()
    print("all accessibility checks passed" if failures == 0 else "accessibility checks FAILED")
    sys.exit(1 if failures else 0)
