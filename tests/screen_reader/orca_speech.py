"""Orca's words as its debug log gives them, keys pressed with xdotool, and checks that wait
for the words a step must bring; shared by the drivers of this folder."""

import re
import subprocess
import time

TIMEOUT_S = 20
# Orca's debug log writes each utterance as SPEECH OUTPUT: 'words'{voice}.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{.*\}\s*$")

failures = 0


class Orca:
    """What Orca has said so far, read from its log as it grows."""

    def __init__(self, log):
        self.log = open(log, "rb")
        self.rest = b""
        self.said = []

    def read(self):
        self.rest += self.log.read()
        *lines, self.rest = self.rest.split(b"\n")
        for line in lines:
            match = SPEECH.search(line.decode("utf-8", "replace").rstrip("\r"))
            if match and match.group(1).strip():
                self.said.append(match.group(1).strip())

    def mark(self):
        self.read()
        return len(self.said)

    def wait(self, pattern, since, timeout=TIMEOUT_S):
        """The index after the first utterance from since on that matches; None when
        none does in time."""
        deadline = time.monotonic() + timeout
        while True:
            self.read()
            for i in range(since, len(self.said)):
                if re.search(pattern, self.said[i]):
                    return i + 1
            if time.monotonic() > deadline:
                return None
            time.sleep(0.05)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def check(ok, what):
    global failures
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures += 1
    return ok


def step(orca, what, presses, *patterns):
    """Presses the keys and waits for the patterns, each heard after the one before;
    the index after the last, or the mark before the keys when one is missing."""
    at = orca.mark()
    if presses:
        keys(*presses)
    for pattern in patterns:
        found = orca.wait(pattern, at)
        if not check(found is not None, f'{what}: "{pattern}"'):
            print("     heard: " + " | ".join(orca.said[at:]), flush=True)
            return at
        at = found
    return at


def keep(orca, transcript):
    """What Orca has said, written to the transcript (if one is named), a line each."""
    orca.read()
    if transcript:
        with open(transcript, "w", encoding="utf-8") as out:
            out.writelines(s + "\n" for s in orca.said)


def verdict():
    """The checks' outcome said, as an exit status: 1 when one failed."""
    print(f"{failures} failed" if failures else "all heard", flush=True)
    return 1 if failures else 0
