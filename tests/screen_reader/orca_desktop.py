"""What Orca, the screen reader, says over the real desktop program, driven by keys alone as
a blind student would:

    orca_desktop.py PROGRAM [TRANSCRIPT]

Runs inside orca_session.sh, which gives ORCA_LOG, on a display with a window manager.
Every step presses keys and waits for the words it must bring; the words Orca said are
written to TRANSCRIPT, one line each. Exit status 1 when a check fails.
"""

import os
import re
import subprocess
import sys

import orca_speech
from orca_speech import Orca, check, keys, step


def main():
    program = sys.argv[1]
    transcript = sys.argv[2] if len(sys.argv) > 2 else None
    orca = Orca(os.environ["ORCA_LOG"])
    app = subprocess.Popen([program, "--language", "en"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        step(orca, "the window opens on its first control", [],
             r"^MOTION UNDER F = K·r AND A FIELD B frame\.$",
             r"^magnetic field B scroll bar 5\.$",
             r"^Sets the magnetic field B normal to the plane\.$")
        step(orca, "the language read with its value", ["F1"], r"^Language: combo box\.$",
             r"^English\.$")
        step(orca, "a change of language", ["Down"], r"^notification Ελληνικά\.$")
        step(orca, "and back", ["Up"], r"^notification English\.$")
        step(orca, "the colours read with their value", ["Tab"], r"^Colours: combo box\.$",
             r"^the designed colours\.$")
        step(orca, "the window closed", ["Tab", "space"], r"^magnetic field B scroll bar 5\.$")
        # The insight window opens beside the main window; the window manager's Alt+Tab
        # brings the keys to it.
        step(orca, "the regime map", ["ctrl+i", "alt+Tab"], r"^Insight\.$", r"^regime map\.$")
        step(orca, "the regime map's new setting", ["Right"],
             r"^notification K = -490, B = 5\.00\. bound: K − B²/4 = -496\.25 < 0, "
             r"period 0\.282\.$")
        step(orca, "and back", ["Left"], r"^notification K = -500, B = 5\.00\. bound: ")
        step(orca, "the insight window closed by its key", ["ctrl+i"],
             r"^MOTION UNDER F = K·r AND A FIELD B frame\.$", r"^magnetic field B scroll bar 5\.$")
        step(orca, "a bar's name and value", ["Tab"], r"^spring constant K scroll bar -500\.$")
        step(orca, "a button's name", ["Tab"], r"^START push button\.$",
             r"^Starts a run of 1000 samples from the start point\.$")
        step(orca, "START's box", ["space"], r"^alert kentrikh\.$",
             r"^The start x velocity VX0 is 0\.$", r"^OK push button\.$")
        step(orca, "the run", ["Return"], r"^notification The run started\.$",
             r"^notification The run ended after sample 1000\.$")
        step(orca, "the picture as a focus stop", ["shift+Tab"] * 3,
             r"^The particle's path image\.$", r"^The run ended after sample 1000\.$")
        step(orca, "a sample after an arrow key", ["Left"],
             r"^notification Sample 999 at x = -?\d+\.\d\d, y = -?\d+\.\d\d, "
             r"radius of curvature \d+\.\d\d\.$")
        # A key held down: the first stop at once, the last when the second is over, none
        # in between.
        at = orca.mark()
        keys("Left", "Left", "Left")
        last = orca.wait(r"^notification Sample 996 ", at)
        if check(last is not None, "a repeating key: the last sample said"):
            between = [s for s in orca.said[at:last] if re.match(r"notification Sample 99[78] ", s)]
            check(not between, "a repeating key: at most one sample a second " + str(between))
        step(orca, "the curvature window's button", ["shift+Tab"],
             r"^RADIUS OF CURVATURE push button\.$")
        step(orca, "the curvature window's three boxes", ["space"],
             r"^The largest radius of curvature the closed form predicts is \d+\.\d\d\.$")
        step(orca, "the curvature window's second box", ["Return"],
             r"^The largest radius of curvature recorded in the run is \d+\.\d\d\d\.$")
        step(orca, "the curvature window's third box", ["Return"],
             r"^The predicted largest radius of curvature, the thick magenta line, is "
             r"\d+\.\d\d\.$")
        step(orca, "the graph described", ["Return"], r"^RADIUS OF CURVATURE AGAINST TIME\.$",
             r"^The graph of the radius of curvature\.$",
             r"^The radius of curvature against the sample number, from 1 to 1000\. A curve: "
             r"the radius of curvature recorded in the run, from \d+\.\d\d to \d+\.\d\d\. .*"
             r"A thick level line: the largest radius of curvature the closed form predicts, "
             r"\d+\.\d\d\.$")
    finally:
        app.terminate()
        app.wait(timeout=10)
        orca_speech.keep(orca, transcript)
    return orca_speech.verdict()


if __name__ == "__main__":
    sys.exit(main())
