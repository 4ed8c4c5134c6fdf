"""What Orca, the screen reader, says over the web page in Debian's Chromium, driven by keys
alone:

    orca_page.py PAGE [TRANSCRIPT]

Runs inside orca_session.sh, which gives ORCA_LOG and a scratch HOME, on a display with a
window manager:

    tests/desktop/run.sh tests/screen_reader/orca_session.sh /usr/bin/python3 \
        tests/screen_reader/orca_page.py build-web/web/kentrikh.html orca-page.txt

PAGE is the built page, opened from disk in English. Exit status 1 when a check fails; the
words Orca said go to TRANSCRIPT. Not part of the test command: on a loaded machine Orca in
Chromium leaves the first Tabs after the page has loaded unsaid, and then now and then
START's box too, so the check passes only some of the time.
"""

import os
import subprocess
import sys

import orca_speech
from orca_speech import Orca, check, keys, step

# Chromium speaks to the accessibility bus only when asked to; --test-type keeps the
# warning bar about --no-sandbox (we may run as root) from being read.
CHROMIUM = ["/usr/bin/chromium", "--force-renderer-accessibility", "--test-type", "--no-sandbox",
            "--no-first-run", "--no-default-browser-check", "--window-size=1200,900"]


def tab_to(orca, pattern, presses=20):
    """Tab until Orca says the words; whether it did."""
    for _ in range(presses):
        at = orca.mark()
        keys("Tab")
        if orca.wait(pattern, at, timeout=1) is not None:
            return True
    return False


def main():
    page = os.path.abspath(sys.argv[1])
    transcript = sys.argv[2] if len(sys.argv) > 2 else None
    orca = Orca(os.environ["ORCA_LOG"])
    profile = os.path.join(os.environ["HOME"], "chromium")
    browser = subprocess.Popen(
        CHROMIUM + ["--user-data-dir=" + profile, f"file://{page}?lang=en"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        step(orca, "the page loads", [], r"^Finished loading MOTION UNDER F = K·r AND A FIELD B\.$",
             r"^Page has \d+ landmarks?, \d+ headings?\.$")
        # Orca in Chromium now and then leaves a Tab unsaid: each control is sought by Tab
        # until it is heard.
        check(tab_to(orca, r"^magnetic field B horizontal slider 5\.00\.$"),
              "a slider's name and value, by Tab")
        check(tab_to(orca, r"^START push button\.$"), "a button's name, by Tab")
        step(orca, "START's box", ["space"], r"The start x velocity VX0 is 0\.$",
             r"^OK push button\.$")
        step(orca, "the run", ["Return"], r"^The run started\.$",
             r"^The run ended after sample 1000\.$")
        check(tab_to(orca, r"^RADIUS OF CURVATURE push button\.$"),
              "the curvature window's button, by Tab")
        step(orca, "the curvature window's first box", ["space"],
             r"The largest radius of curvature the closed form predicts is \d+\.\d\d\.$")
    finally:
        browser.terminate()
        browser.wait(timeout=20)
        orca_speech.keep(orca, transcript)
    return orca_speech.verdict()


if __name__ == "__main__":
    sys.exit(main())
