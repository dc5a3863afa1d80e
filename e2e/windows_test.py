"""The Windows program as a user meets it, under Wine.

Wine draws the program's windows on a private X server (Xvfb) with a window
manager (openbox), from a Wine prefix of the test's own. Keys and clicks come
from xdotool; what the program shows is read back as a user could take it,
through the clipboard: the result copied from its edit with Ctrl+C, and the
error box's text, which the box copies whole on Ctrl+C.
Each test starts the program afresh. Run it without a display of its own:

    python3 windows_test.py PROGRAM.exe SCREENSHOT.png

Every wait polls with a generous time-out, so a slow, busy machine only makes
it slower.
"""

import os
import re
import subprocess
import unittest

import harness
import x11_test
from harness import TIMEOUT, wait_for
from x11_test import active_window, hold_clipboard, keys, run, type_text

# The centres of the controls the test uses, in the window's client area at
# 96 dpi, where the form lies as designed.
COUNT = (416 + 105 // 2, 304 + 21 // 2)
START = (152 + 161 // 2, 344 + 65 // 2)
RESULT = (208 + 113 // 2, 440 + 26 // 2)
QUIT = (728 + 105 // 2, 344 + 65 // 2)

# Wine takes Windows' regional settings from LANG: the decimal separator
# each gives.
GERMAN = "de_DE.UTF-8"
ENGLISH = "en_US.UTF-8"
SEPARATORS = {GERMAN: ",", ENGLISH: "."}
# The Arabic decimal separator, which Windows' Arabic settings leave to the
# user to choose.
ARABIC_SEPARATOR = "\u066b"

# The lines around each part of a message box's text as Windows copies it.
RULE = "-" * 27 + "\n"


class WineSession(x11_test.X11Session):
    """Xvfb, openbox and a Wine prefix with its server, for all tests together."""

    def start(self):
        # Wine's settings come from ctest's `windows` preset: without them the
        # prefix would wait for the Mono and Gecko installers' dialogs.
        if "WINEDLLOVERRIDES" not in os.environ:
            raise RuntimeError("Wine's environment is missing: run this through ctest --preset windows")
        self.start_display()
        os.environ["WINEPREFIX"] = os.path.join(self.workdir, "wine")
        self.make_locales(SEPARATORS)
        # One server for every start of the program, then the prefix. Both
        # leave processes behind that would hold a pipe for their output open.
        quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        os.mkdir(os.environ["WINEPREFIX"])
        subprocess.run(["wineserver", "-p"], check=True, timeout=TIMEOUT, **quiet)
        subprocess.run(["wineboot", "-i"], check=True, timeout=10 * TIMEOUT, **quiet)

    def stop(self):
        subprocess.run(["wineserver", "-k"], capture_output=True, timeout=TIMEOUT)
        super().stop()


def setUpModule():
    harness.start_session(WineSession(), accessibility=False)


def tearDownModule():
    harness.stop_session()


def visible_window(title):
    """The id of the shown window with exactly this title, or None."""
    found = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
        capture_output=True,
        text=True,
        timeout=TIMEOUT,
    ).stdout.split()
    return found[0] if found else None


def dark_pixels(window, picture):
    """Saves the window, without its frame, as picture and returns how many
    of its pixels are well darker than its grey, as its text and its icon
    are: a wider window of the same text has as many."""
    run("import", "-window", window, picture)
    dark = "%[fx:w*h*(1-mean)]"  # black's share after the threshold, in pixels
    return round(float(run("convert", picture, "-colorspace", "Gray", "-threshold", "75%", "-format", dark, "info:")))


def clipboard():
    """The clipboard's text as X clients get it, with Windows' line ends as Unix's."""
    copied = subprocess.run(
        ["xclip", "-o", "-selection", "clipboard", "-target", "UTF8_STRING"], capture_output=True, timeout=TIMEOUT
    )
    return copied.stdout.decode(errors="replace").replace("\r\n", "\n") if copied.returncode == 0 else ""


class ProgramTest(unittest.TestCase):
    """Starts the program under Wine with the given regional settings and
    waits for its window, active; makes sure it is gone after."""

    @staticmethod
    def environment(language):
        environment = {key: value for key, value in os.environ.items() if not key.startswith("LC_")}
        environment.update(LANG=language, LANGUAGE="")
        return environment

    def start_program(self, language=GERMAN):
        self.program = harness.session.spawn("wine", harness.PROGRAM, env=self.environment(language))
        self.addCleanup(self.end_program)
        self.window = wait_for("the window 'Simulation'", lambda: visible_window("Simulation"))
        wait_for("the window to be active", lambda: active_window() == int(self.window))

    def end_program(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait(timeout=TIMEOUT)

    def click(self, point):
        x, y = point
        run("xdotool", "mousemove", "--window", self.window, "--sync", str(x), str(y), "click", "1")

    def run_count(self, text, paste=False):
        """Enters the count and clicks Start."""
        self.enter_count(text, paste)
        self.click(START)

    def enter_count(self, text, paste=False):
        """Types text over the count, or pastes it from the clipboard, and
        reads it back: keys that come while Wine activates the window may be
        lost."""
        self.click(COUNT)
        keys("ctrl+a")
        if paste:
            # Wine takes no typed character beyond the keyboard's, such as an emoji.
            hold_clipboard(self, text)
            keys("ctrl+v")
        else:
            type_text(text)
        wait_for(f"the count {text!r}", lambda: self.copied(COUNT) == text)

    def copied(self, point):
        """The text of the edit at point, selected and copied."""
        self.click(point)
        keys("ctrl+a", "ctrl+c")
        return clipboard()


class StartTest(ProgramTest):
    def test_a_typed_count_gives_a_frequency_with_the_regional_separator(self):
        for language, separator in SEPARATORS.items():
            with self.subTest(language):
                try:
                    self.check_frequency(language, separator)
                finally:
                    self.doCleanups()  # this program ends before the next starts
        with self.subTest("a decimal symbol of the user's"):
            self.set_decimal_symbol(ARABIC_SEPARATOR)
            self.check_frequency(ENGLISH, ARABIC_SEPARATOR)

    def set_decimal_symbol(self, symbol):
        """Sets the regional settings' decimal symbol, as the user does in
        Windows' settings, until the test ends. Under the LANG the program
        then starts with: Wine writes the settings anew when LANG changes."""
        key = r"HKCU\Control Panel\International"
        reg = lambda command, *data: subprocess.run(
            ["wine", "reg", command, key, "/v", "sDecimal", *data, "/f"],
            env=self.environment(ENGLISH),
            check=True,
            capture_output=True,
            timeout=TIMEOUT,
        )
        reg("add", "/d", symbol)
        self.addCleanup(reg, "delete")

    def check_frequency(self, language, separator):
        self.start_program(language)
        self.run_count("1000")
        # A multiple of 1/1000: "0", "1" or "0" and 1 to 3 digits.
        pattern = f"0|1|0{re.escape(separator)}[0-9]{{1,3}}"
        shown = wait_for(
            f"a relative frequency with {separator!r} copied from the result",
            lambda: re.fullmatch(pattern, self.copied(RESULT)),
        ).group()
        # About 1 - 1/e, far beyond chance's reach in 1000 trials.
        self.assertTrue(0.55 < float(shown.replace(separator, ".")) < 0.72, shown)
        if language == GERMAN:
            run("xdotool", "mousemove", "--sync", "0", "0")  # no hover glow in the picture
            run("import", "-window", self.window, "-frame", x11_test.SCREENSHOT)

    def test_a_rejected_count_gives_the_box_with_its_exact_text(self):
        self.start_program()
        # A run wider than the box wraps at zero-width spaces the box inserts.
        for name, count in (("abc", "abc"), ("a run wider than the box", "W" * 80)):
            with self.subTest(name):
                self.check_box(count)

    def test_a_box_with_emoji_draws_them_and_copies_them(self):
        # The host's colour emoji font is a font of bitmaps alone, which Qt's
        # GDI engine cannot draw (and crashed on): the emoji fall back to a
        # font whose outlines draw them, here DejaVu Sans.
        self.start_program()
        plain = self.check_box("7x", paste=True, picture="box-without-emoji.png")
        with_emoji = self.check_box("7😀😀😀x", paste=True, picture="box-with-emoji.png")
        # Drawn, each of the three adds some 40 dark pixels; not drawn, none.
        self.assertGreater(
            with_emoji - plain,
            3 * 20,
            f"{plain} dark pixels without the emoji, {with_emoji} with them{harness.session.failure_note()}",
        )

    def check_box(self, count, paste=False, picture=None):
        """Shows the box for count and checks the text it copies. With picture,
        saves the box under that name in the session's folder and returns how
        many of its pixels are dark."""
        self.run_count(count, paste)
        box = wait_for("the error box", lambda: visible_window("geschenk-simulation"))
        wait_for("the error box to be active", lambda: active_window() == int(box))
        keys("ctrl+c")
        # The text as read, without the marks that isolate the quote on the
        # screen or let it wrap, and Qt's own button text in German.
        expected = f"{RULE}geschenk-simulation\n{RULE}'{count}' ist kein gültiger Integerwert.\n{RULE}OK   \n{RULE}"
        try:
            wait_for("the box's text on the clipboard", lambda: clipboard() == expected)
        except AssertionError:
            self.assertEqual(clipboard(), expected)
        dark = picture and dark_pixels(box, os.path.join(harness.session.workdir, picture))
        keys("Return")
        wait_for("the error box to close", lambda: visible_window("geschenk-simulation") is None)
        return dark


class EndTest(ProgramTest):
    def test_beenden_exits_with_status_0(self):
        self.start_program()
        self.click(QUIT)
        try:
            self.assertEqual(self.program.wait(timeout=TIMEOUT), 0)
        except subprocess.TimeoutExpired:
            self.fail(f"the program was still running after {TIMEOUT:.0f} s{harness.session.failure_note()}")


if __name__ == "__main__":
    x11_test.SCREENSHOT = os.path.abspath(harness.take_arguments(__doc__))
    harness.run_tests()
