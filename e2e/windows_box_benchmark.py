"""Times the Windows program's error box under Wine: from the click on Start
to the box shown, and to the program's last use of the processor after it,
each in a fresh process, for long counts pasted from the X clipboard. A
benchmark, which neither ctest nor scripts/test-windows.sh runs:

    python3 e2e/windows_box_benchmark.py PROGRAM.exe [--rounds N]

It starts its own X server, window manager and Wine prefix, as the Wine
tests do, with Wine's settings of ctest's `windows` preset, and the host's
fonts. The rounds are interleaved; each row gives the median and the range.
"""

import argparse
import collections
import json
import os
import statistics
import time

import harness
import windows_test
from x11_test import run

# The counts, each at most the edit's 32,767 UTF-16 units.
COUNTS = (
    ("100 dice", "🎲" * 100),
    ("300 dice", "🎲" * 300),
    ("16,000 dice", "🎲" * 16000),
    ("32,767 × ä", "ä" * 32767),
    ("16,383 × 😀 and x", "😀" * 16383 + "x"),
    ("16,383 × e + U+0301 and e", "e\u0301" * 16383 + "e"),
    ("a and 32,766 × U+0301", "a" + "\u0301" * 32766),
)

# The program counts as busy while it uses more than half a processor over
# the last STEP seconds, and as done once it has not been busy for QUIET
# seconds: the box's default button pulses, for some 3 % of a processor.
STEP = 0.1
QUIET = 1.0


def processor_time(pid):
    """The process's user and system time so far, in seconds."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(text, caption):
    """Seconds from the click to the box shown and to the program's last busy
    moment, and the processor time between, in a fresh process."""
    program = windows_test.ProgramTest()
    try:
        program.start_program()
        program.enter_count(text, paste=True)
        x, y = windows_test.START
        run("xdotool", "mousemove", "--window", program.window, "--sync", str(x), str(y))
        pid = program.program.pid
        before = processor_time(pid)
        clicked = time.monotonic()
        run("xdotool", "click", "--delay", "1", "1")  # without it, xdotool waits 0.1 s after the click
        samples = collections.deque([(clicked, before)])
        shown = None
        busy, busy_used = clicked, before
        while shown is None or samples[-1][0] - busy < QUIET:
            time.sleep(0.01)
            now, used = time.monotonic(), processor_time(pid)
            samples.append((now, used))
            while samples[0][0] < now - STEP:
                samples.popleft()
            if used - samples[0][1] > STEP / 2:
                busy, busy_used = now, used
            # No window query once the box is there: each costs the program a little.
            if shown is None and windows_test.visible_window(caption):
                shown, shown_used = time.monotonic(), used
            if now - clicked > 10 * harness.TIMEOUT:
                raise AssertionError(f"no box after {now - clicked:.0f} s{harness.session.failure_note()}")
        return shown - clicked, max(busy, shown) - clicked, max(busy_used, shown_used) - before
    finally:
        program.doCleanups()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--rounds", type=int, default=5)
    arguments = parser.parse_args()
    harness.PROGRAM = os.path.abspath(arguments.program)
    # The box's caption, by the program's rule: its file name up to the first
    # dot, every letter after the first in lower case.
    name = os.path.basename(harness.PROGRAM).split(".")[0]
    caption = name[:1] + name[1:].lower()
    presets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "CMakePresets.json")
    with open(presets) as file:
        preset = next(test for test in json.load(file)["testPresets"] if test["name"] == "windows")
    os.environ.update(preset["environment"])

    harness.start_session(windows_test.WineSession(), accessibility=False)
    try:
        loads = [os.getloadavg()[0]]
        results = {name: [] for name, _ in COUNTS}
        for _ in range(arguments.rounds):
            for name, text in COUNTS:
                results[name].append(measure(text, caption))
                loads.append(os.getloadavg()[0])
    finally:
        harness.stop_session()

    print(f"{arguments.rounds} rounds, load average {min(loads):.1f} to {max(loads):.1f} ({os.cpu_count()} processors)")
    print(f"{'count':<28}{'box shown, s':>22}{'processor quiet, s':>22}{'processor time, s':>22}")
    for name, rows in results.items():
        columns = "".join(
            f"{statistics.median(values):>8.3f} ({min(values):.3f}–{max(values):.3f})" for values in zip(*rows)
        )
        print(f"{name:<28}{columns}")


if __name__ == "__main__":
    main()
