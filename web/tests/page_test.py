"""The page in one file, opened from file:// as a user opens it, in three
browser engines: Chromium, WebKitGTK and Firefox.

Each engine runs with a window of its own on a private X server (Xvfb) with
a window manager (openbox), so that a paste comes from the X clipboard as a
user's does; keys and clicks come through each engine's driver (see
browsers.py), a paste with Ctrl+V from xdotool, and the page is read back
through its DOM. The checks are written once and run in every engine:

    python3 page_test.py PAGE.html OUTPUT_FOLDER [unittest's arguments]

OUTPUT_FOLDER receives a screenshot of each engine after a run
(screenshot-ENGINE.png) and the screen at a failure. GESCHENK_WEB_ENGINES
may name a part of the engines, separated by commas. Every wait polls with a
generous time-out, so a slow, busy machine only makes it slower.
"""

import itertools
import os
import pathlib
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))

import accessibility  # noqa: E402
import browsers  # noqa: E402
import harness  # noqa: E402
import x11_test  # noqa: E402
from harness import TIMEOUT, wait_for  # noqa: E402

PAGE = ""
OUTPUT = ""

# The browser languages the tests take, and the decimal separator of each:
# Egypt's Arabic has U+066B, shown with ASCII digits.
GERMAN = "de-DE"
ENGLISH = "en-US"
ARABIC = "ar-EG"
SEPARATORS = {GERMAN: ",", ENGLISH: ".", ARABIC: "\u066b"}

COUNT = "Edit_AnzahlVersuche"
START = "Start_Button"
RESULT = "Edit_relH0"
QUIT = "Button_Beenden"
MEMO = "Memo1"

MEMO_TEXT = (
    "Dies ist eine Simulation für die folgende Fragestellung:\n"
    "\n"
    "20 Personen machen sich gegenseitig ein Geschenk. Die Geschenke\n"
    "werden durch Lose verteilt.\n"
    "\n"
    "Gesucht ist die Wahrscheinlichkeit für das Ereignis\n"
    'E:  "Mindestens eine Person erhält ihr eigenes Geschenk"\n'
    "\n"
)

# The controls in their order of creation, with the text each shows: a
# label's or a button's caption, an edit's value.
CONTROLS = (
    ("Label_AnzahlVersuche", "Anzahl der Versuche(max.999000000):"),
    (COUNT, "100"),
    (START, "Start der Simulation"),
    ("Label_Ausgabe", "Rel.Häufigkeit h = "),
    (QUIT, "Beenden"),
    (MEMO, MEMO_TEXT),
    (RESULT, ""),
)

# The form's stored geometry in its client area: left, top, width and
# height of each control but the labels, which size themselves and keep
# their left and top.
STORED_GEOMETRY = {
    "Label_AnzahlVersuche": (128, 304, None, None),
    COUNT: (416, 304, 105, 21),
    START: (152, 344, 161, 65),
    "Label_Ausgabe": (80, 440, None, None),
    RESULT: (208, 440, 113, 26),
    QUIT: (728, 344, 105, 65),
    MEMO: (88, 16, 673, 249),
}
FORM_SIZE = (833, 466)

# Tablets and phones held upright, as CSS pixels: an iPad of 10.2 inches
# and a common phone.
UPRIGHT_SCREENS = {"tablet": (810, 1080), "phone": (390, 844)}

# The caption of the result, which a screen reader hears before it.
RESULT_CAPTION = dict(CONTROLS)["Label_Ausgabe"]

# Tab's order from the count on, round to the count again.
TAB_ORDER = (START, RESULT, QUIT, MEMO, COUNT)

# A run long enough for clicks to land while it lasts, even with the
# module without SIMD on a fast machine (some seconds there).
LONG_RUN = "100000000"

# The characters that draw nothing, which the box puts around and into the
# quote it shows: the isolates, zero-width space and word joiner.
INVISIBLE_MARKS = re.compile("[\u2066-\u2069\u200b\u2060]")

# Selected DOM facts, read in one script each.
TEXTS_SCRIPT = """
return Array.from(document.querySelectorAll('[id]'))
  .filter((element) => arguments[0].includes(element.id))
  .map((element) => [element.id, 'value' in element && element.tagName !== 'BUTTON' ? element.value : element.textContent]);
"""
FOCUS_SCRIPT = """
const element = document.activeElement;
return element ? [element.id, element.selectionStart ?? null, element.selectionEnd ?? null] : null;
"""
BOX_SCRIPT = """
const box = document.querySelector('dialog[open]');
if (!box) return null;
const text = (name) => (box.getAttribute(name) || '').split(/\\s+/).filter(Boolean)
  .map((id) => document.getElementById(id).textContent).join(' ');
const focused = box.contains(document.activeElement) ? document.activeElement : null;
return {role: box.getAttribute('role'), caption: text('aria-labelledby'), description: text('aria-describedby'),
        shown: box.innerText, focused: focused && [focused.tagName, focused.textContent.trim()]};
"""
IN_BOX_SCRIPT = """
return document.querySelector('dialog[open]').contains(document.activeElement);
"""
# Records every text the page writes into the result edit, in its order,
# however briefly it stands there.
RECORD_RESULTS_SCRIPT = """
const edit = document.getElementById(arguments[0]);
const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
window.resultsWritten = [];
Object.defineProperty(edit, 'value', {
  configurable: true,
  get() { return value.get.call(this); },
  set(text) { window.resultsWritten.push(String(text)); value.set.call(this, text); },
});
"""
# Resolves once the browser has drawn the page as it stands.
NEXT_FRAMES_SCRIPT = """
return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(true))));
"""
FORM_GONE_SCRIPT = """
return arguments[0].every((id) => document.getElementById(id) === null);
"""
# The box of a control, scrolled into view.
CENTRE_SCRIPT = """
const element = document.getElementById(arguments[0]);
element.scrollIntoView({block: 'nearest', inline: 'nearest'});
return element.getBoundingClientRect().toJSON();
"""
# Each control's box in the form (left, top, width, height) and what it
# shows of its content (scroll and client width and height).
GEOMETRY_SCRIPT = """
const form = document.getElementById('Form1').getBoundingClientRect();
return Object.fromEntries(arguments[0].map((id) => {
  const element = document.getElementById(id);
  const box = element.getBoundingClientRect();
  return [id, {box: [box.left - form.left, box.top - form.top, box.width, box.height],
               content: [element.scrollWidth, element.clientWidth, element.scrollHeight, element.clientHeight]}];
}));
"""
# The part of the page in view (left, top, width, height in the page, and
# the zoom), and the form's box in the page.
VIEW_SCRIPT = """
const view = visualViewport;
const form = document.getElementById('Form1').getBoundingClientRect();
return {view: [view.pageLeft, view.pageTop, view.width, view.height], scale: view.scale,
        form: [form.left + scrollX, form.top + scrollY, form.width, form.height]};
"""
# Fills the memo with more text than it shows, scrolls it into view and
# answers its centre.
FILL_MEMO_SCRIPT = """
const memo = document.getElementById('Memo1');
memo.value = memo.value.repeat(4);
memo.scrollTop = 0;
memo.scrollIntoView({block: 'center'});
const box = memo.getBoundingClientRect();
return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
"""
MEMO_SCROLLED_SCRIPT = """
return document.getElementById('Memo1').scrollTop;
"""
BUSY_SCRIPT = """
return document.getElementById('Form1').getAttribute('aria-busy') === 'true';
"""
# What the page shows, as the user sees it.
SHOWN_TEXT_SCRIPT = """
return document.body.innerText.trim();
"""

# The line in the form's place once "Beenden" has ended the program.
ENDED_LINE = "Das Programm ist beendet. Neu laden startet es wieder."

# The controls' names for assistive technology: the desktop's, and the
# memo's, which has none there.
ACCESSIBLE_NAMES = {
    COUNT: accessibility.COUNT_NAME,
    START: accessibility.START_NAME,
    RESULT: accessibility.RESULT_NAME,
    QUIT: accessibility.QUIT_NAME,
    MEMO: "Beschreibung der Simulation",
}


class BrowserSession(x11_test.X11Session):
    """Xvfb and openbox, with the C library's German, English and Arabic
    locales, from which WebKitGTK takes the browser's language, and an
    accessibility bus, which every browser is told of (each one's session
    bus would start one of its own)."""

    def start(self):
        super().start()
        self.make_locales([language.replace("-", "_") + ".UTF-8" for language in SEPARATORS])
        address = re.search(r'"(.*)"', x11_test.run("xprop", "-root", "AT_SPI_BUS")).group(1)
        os.environ["AT_SPI_BUS_ADDRESS"] = address


def setUpModule():
    harness.start_session(BrowserSession())


def tearDownModule():
    harness.stop_session()


def clipboard_holding(text):
    """Makes xclip the X clipboard's owner with text, as a copy in another
    program would; it serves until the caller ends it."""
    holder = subprocess.Popen(
        ["xclip", "-quiet", "-selection", "clipboard", "-in"],
        stdin=subprocess.PIPE,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    holder.stdin.write(text.encode())
    holder.stdin.close()

    def served():
        copied = subprocess.run(
            ["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=TIMEOUT
        ).stdout.decode()
        return copied == text

    wait_for("the clipboard to hold the text", served)
    return holder


def overlap(first, second):
    """Whether two boxes (left, top, width, height) share any area."""
    return (
        first[0] < second[0] + second[2]
        and second[0] < first[0] + first[2]
        and first[1] < second[1] + second[3]
        and second[1] < first[1] + first[3]
    )


def within(inner, outer):
    """Whether the box inner (left, top, width, height) lies within outer."""
    return (
        inner[0] >= outer[0]
        and inner[1] >= outer[1]
        and inner[0] + inner[2] <= outer[0] + outer[2]
        and inner[1] + inner[3] <= outer[1] + outer[3]
    )


def frequency_pattern(separator):
    """A multiple of 1/1000 as the page shows it: "0", "1" or "0", the
    separator and 1 to 3 digits."""
    return f"0|1|0{re.escape(separator)}[0-9]{{1,3}}"


class PageDriving:
    """Opens the page and works its controls in the test class's browser, a
    German one, started once for the class's tests."""

    engine = None
    other = None

    @classmethod
    def setUpClass(cls):
        cls.browser = cls.engine(GERMAN)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        if cls.other is not None:
            cls.other.quit()

    def english_browser_with_large_text(self):
        """A second browser, started once for the class's tests that need it:
        an English one whose user has asked for larger text."""
        if type(self).other is None:
            type(self).other = self.engine(ENGLISH, large_text=True)
        return type(self).other

    def open(self, browser=None, url=None):
        """Opens the page (the file, or url) afresh, after a blank page, so
        that the tab's history holds two entries, and waits for the form to
        take input."""
        browser = browser or self.browser
        browser.open("about:blank")
        browser.open(url or pathlib.Path(PAGE).as_uri())
        wait_for("the form to take input", lambda: browser.script("return !document.getElementById('Form1').inert"))
        wait_for("the focus in the count", lambda: (browser.script(FOCUS_SCRIPT) or [None])[0] == COUNT)
        return browser

    def value(self, control, browser=None):
        return (browser or self.browser).script("return document.getElementById(arguments[0]).value", control)

    def focused(self):
        return self.browser.script(FOCUS_SCRIPT)

    def centre(self, control, browser=None):
        """The control's centre in the page's view, into which it is
        scrolled first where it is not."""
        box = (browser or self.browser).script(CENTRE_SCRIPT, control)
        return round(box["x"] + box["width"] / 2), round(box["y"] + box["height"] / 2)

    def click(self, control, browser=None):
        """A click of the mouse at the control's centre, wherever the page
        sends it."""
        (browser or self.browser).click(*self.centre(control, browser))

    def run_count(self, text, browser=None):
        """Types text over the count's selected "100" and clicks Start."""
        browser = browser or self.browser
        browser.type(text)
        wait_for(f"the count to read {text!r}", lambda: self.value(COUNT, browser) == text)
        self.click(START, browser)

    def reject(self, count):
        """Types count over the count's "100", starts by the keyboard and
        returns the error box that shows."""
        self.browser.type(count)
        wait_for(f"the count to read {count!r}", lambda: self.value(COUNT) == count)
        self.browser.keys("Tab", "Enter")
        return wait_for("the error box", self.box)

    def box(self):
        return self.browser.script(BOX_SCRIPT)

    def frequency(self, separator, browser=None):
        """The result of a run of 1000 trials, once it shows, as a number."""
        shown = wait_for(
            f"a relative frequency with {separator!r}",
            lambda: re.fullmatch(frequency_pattern(separator), self.value(RESULT, browser)),
        ).group()
        # About 1 - 1/e, far beyond chance's reach in 1000 trials.
        self.assertTrue(0.55 < float(shown.replace(separator, ".")) < 0.72, shown)


class PageChecks(PageDriving):
    """The checks, run in each engine's browser: the German one for all of
    them, and an English and an Arabic one for the separator."""

    def test_shows_the_title_and_the_seven_controls_texts_in_their_order(self):
        self.open()
        self.assertEqual(self.browser.script("return document.title"), "Simulation")
        ids = [control for control, _ in CONTROLS]
        self.assertEqual([tuple(pair) for pair in self.browser.script(TEXTS_SCRIPT, ids)], list(CONTROLS))

    def test_starts_with_100_selected_in_the_count_and_tab_goes_round(self):
        self.open()
        self.assertEqual(self.focused(), [COUNT, 0, 3])
        for control in TAB_ORDER:
            self.browser.keys("Tab")
            wait_for(f"Tab to reach {control}", lambda: self.focused()[0] == control)
        # The keyboard brought the focus to the count again: all of it selected.
        self.assertEqual(self.focused(), [COUNT, 0, 3])
        for control in reversed((COUNT,) + TAB_ORDER[:-1]):
            self.browser.keys("Shift+Tab")
            wait_for(f"Shift+Tab to reach {control}", lambda: self.focused()[0] == control)

    def test_a_typed_count_gives_a_frequency_with_the_languages_separator(self):
        for language, separator in SEPARATORS.items():
            with self.subTest(language):
                kept = {GERMAN: self.browser, ENGLISH: self.english_browser_with_large_text()}
                browser = kept.get(language) or self.engine(language)
                try:
                    self.open(browser)
                    self.assertEqual(browser.script("return navigator.language"), language)
                    self.run_count("1000", browser)
                    self.frequency(separator, browser)
                    seen = browser.accessibles()
                    if seen is not None:
                        # Told as a polite status, without the focus.
                        shown = self.value(RESULT, browser)
                        status = [(a["text"], a["live"]) for a in seen if a["role"] == "status"]
                        self.assertEqual(status, [(RESULT_CAPTION + shown, "polite")])
                        focused = [a["name"] for a in seen if "focused" in a["states"]]
                        self.assertEqual(focused, [accessibility.START_NAME])
                    if language == GERMAN:
                        # WebKitGTK's picture would show the last frame drawn,
                        # from before the result.
                        browser.script(NEXT_FRAMES_SCRIPT)
                        browser.screenshot(os.path.join(OUTPUT, f"screenshot-{self.engine.name}.png"))
                finally:
                    if browser not in kept.values():
                        browser.quit()

    def test_stands_at_its_stored_geometry_and_grows_with_text_the_browser_enlarges(self):
        ids = list(STORED_GEOMETRY)
        self.open()
        stored = self.browser.script(GEOMETRY_SCRIPT, ids)
        for control, geometry in STORED_GEOMETRY.items():
            box = [round(value, 1) for value in stored[control]["box"]]
            self.assertEqual(
                [shown for shown, kept in zip(box, geometry) if kept is not None],
                [kept for kept in geometry if kept is not None],
                control,
            )
        # At its own size the memo scrolls by its caret alone, as on the desktop.
        self.wheel_over_the_filled_memo(self.browser)
        self.browser.script(NEXT_FRAMES_SCRIPT)
        self.assertEqual(self.browser.script(MEMO_SCROLLED_SCRIPT), 0, "the memo scrolls at its own size")

        large = self.english_browser_with_large_text()
        self.open(large)
        grown = large.script(GEOMETRY_SCRIPT, ids)
        # The browser draws the text larger: a label, sized to its text, is wider.
        label = "Label_AnzahlVersuche"
        self.assertGreater(grown[label]["box"][2], 1.2 * stored[label]["box"][2], "the text is not larger")
        for first, second in itertools.combinations(ids, 2):
            self.assertFalse(overlap(grown[first]["box"], grown[second]["box"]), f"{first} runs into {second}")
        # Each control holds its text: a button's caption whole, the edits'
        # line and the memo's lines in their height (the single-line edits
        # scroll sideways, as at any size).
        for control in (COUNT, START, RESULT, QUIT, MEMO):
            scroll_width, client_width, scroll_height, client_height = grown[control]["content"]
            self.assertLessEqual(scroll_height, client_height, f"{control} hides a part of its text")
            if control in (START, QUIT, MEMO):
                self.assertLessEqual(scroll_width, client_width, f"{control} hides a part of its text")
        # Where its text does not fit, the memo scrolls.
        self.wheel_over_the_filled_memo(large)
        wait_for("the wheel to scroll the memo", lambda: large.script(MEMO_SCROLLED_SCRIPT) > 0)

    def wheel_over_the_filled_memo(self, browser):
        """Turns the wheel over the memo, made to hold more text than it shows."""
        browser.wheel(*browser.script(FILL_MEMO_SCRIPT))

    def test_shows_the_whole_form_on_a_tablet_or_a_phone_held_upright(self):
        if not self.browser.emulate_device(*UPRIGHT_SCREENS["tablet"]):
            self.skipTest(f"{self.engine.name} has no emulation of a tablet or a phone")
        try:
            for screen, (width, height) in UPRIGHT_SCREENS.items():
                with self.subTest(screen):
                    self.browser.emulate_device(width, height)
                    # After the focus's first move, which would pan the view.
                    self.open()
                    shown = self.browser.script(VIEW_SCRIPT)
                    self.assertEqual(shown["form"][2:], list(FORM_SIZE))
                    self.assertTrue(within(shown["form"], shown["view"]), shown)
                    self.assertAlmostEqual(shown["scale"], width / FORM_SIZE[0], places=3)
            # The tablet turned: the form at its size, as the screen is wider;
            # then a pinch zooms in.
            self.browser.emulate_device(*reversed(UPRIGHT_SCREENS["tablet"]))
            wait_for("the form at its own size", lambda: self.browser.script(VIEW_SCRIPT)["scale"] == 1)
            self.assertTrue(within(*[self.browser.script(VIEW_SCRIPT)[key] for key in ("form", "view")]))
            self.browser.pinch(400, 300, 2)
            wait_for("the pinch to zoom in", lambda: self.browser.script(VIEW_SCRIPT)["scale"] > 1.5)
        finally:
            self.browser.emulate_device(None, None)

    def test_a_rejected_count_gives_its_box_which_gives_the_focus_back(self):
        # The count, the box's message, the key that closes the box.
        cases = (
            ("abc", "'abc' ist kein gültiger Integerwert.", "Enter"),
            ("0", "Ungültige Gleitkommaoperation.", "Space"),
            ("abc", "'abc' ist kein gültiger Integerwert.", "Escape"),
        )
        for count, message, key in cases:
            with self.subTest(count=count, key=key):
                self.open()
                box = self.reject(count)
                self.assertEqual(box["role"], "alertdialog")
                self.assertEqual(box["caption"], "geschenk-simulation")
                self.assertEqual(box["description"], message)
                self.assertIn(message, INVISIBLE_MARKS.sub("", box["shown"]))
                self.assertIn("geschenk-simulation", box["shown"])
                self.assertEqual(box["focused"], ["BUTTON", "OK"])
                # The form behind the box takes neither the pointer nor keys.
                self.click(COUNT)
                self.browser.type("9")
                self.assertIsNotNone(self.box(), "a click behind the box closed it")
                self.assertTrue(self.browser.script(IN_BOX_SCRIPT), "the focus left the box")
                self.assertEqual(self.value(COUNT), count)
                self.browser.keys(key)
                wait_for("the box to close", lambda: self.box() is None)
                wait_for("the focus back on Start", lambda: self.focused()[0] == START)
                self.assertEqual(self.value(RESULT), "")
                self.assertFalse(self.browser.script("return document.getElementById('Form1').inert"))

    def test_a_paste_from_the_x_clipboard_keeps_a_single_line_and_the_limit(self):
        # The control, the text on the clipboard, what the control then holds.
        cases = (
            (COUNT, "250\n999", "250"),
            (COUNT, "250\r\n999\n", "250"),
            (COUNT, "7" * 40000, "7" * 32767),
            (MEMO, "250\n999", "250\n999"),
            (MEMO, "m" * 40000, "m" * 32767),
        )
        for control, text, expected in cases:
            with self.subTest(control=control, text=text[:12]):
                self.open()
                self.browser.script("document.getElementById(arguments[0]).focus()", control)
                self.browser.keys("Control+a")
                holder = clipboard_holding(text)
                try:
                    # xdotool's keys reach the window that has the X focus.
                    wait_for("the page to have the keyboard", lambda: self.browser.script("return document.hasFocus()"))
                    x11_test.keys("ctrl+v")
                    wait_for(
                        f"the paste into {control}",
                        lambda: self.value(control) != (MEMO_TEXT if control == MEMO else "100"),
                    )
                    self.assertEqual(self.value(control), expected)
                finally:
                    holder.terminate()
                    holder.wait(timeout=TIMEOUT)

    def test_during_a_run_a_screen_reader_reads_the_form_and_clicks_wait_for_its_end(self):
        self.open()
        self.browser.script(RECORD_RESULTS_SCRIPT, RESULT)
        self.run_count(LONG_RUN)
        wait_for("the run to mark the form busy", lambda: self.browser.script(BUSY_SCRIPT))
        # Where the click on Start left it, which the run keeps.
        focused = self.focused()[0]
        seen = self.browser.accessibles()
        if seen is not None:
            self.assertEqual(
                [a["name"] for a in seen if a["role"] == "group" and "busy" in a["states"]], ["Simulation"]
            )
            controls = {a["name"]: a for a in seen if a["role"] in ("button", "textbox")}
            self.assertEqual(set(controls), set(ACCESSIBLE_NAMES.values()))
            for name, control in controls.items():
                # The buttons take their clicks, the edits nothing.
                expected = {"button": [], "textbox": ["readonly"]}[control["role"]]
                if name == ACCESSIBLE_NAMES[focused]:
                    expected = ["focused"] + expected
                self.assertEqual(control["states"], expected, name)
        # Start again, then Beenden: a second run, and the end after it.
        self.click(START)
        self.click(QUIT)
        self.assertEqual(self.focused()[0], focused)
        ids = [control for control, _ in CONTROLS]
        wait_for("the page to end", lambda: self.browser.script(FORM_GONE_SCRIPT, ids), timeout=20 * TIMEOUT)
        written = self.browser.script("return window.resultsWritten")
        self.assertEqual(len(written), 2, written)
        for text in written:
            self.assertRegex(text, r"\A0,[0-9]+\Z")

    def test_beenden_leaves_one_line_in_the_page_that_the_browser_keeps_open(self):
        self.open()
        self.assertGreater(self.browser.script("return history.length"), 1)
        self.run_count("1000")
        wait_for("the run's result", lambda: self.value(RESULT))
        workers = self.browser.workers()
        if workers is not None:
            self.assertGreater(workers, 0)
        self.click(QUIT)
        ids = [control for control, _ in CONTROLS]
        wait_for("the form to be gone", lambda: self.browser.script(FORM_GONE_SCRIPT, ids))
        if workers is not None:
            wait_for("the worker to be gone", lambda: self.browser.workers() == 0)
        self.assertEqual(self.browser.windows(), 1)
        self.assertEqual(self.browser.script(SHOWN_TEXT_SCRIPT), ENDED_LINE)

    def test_beenden_closes_a_window_that_a_script_opened(self):
        self.open()
        self.browser.open_window(pathlib.Path(PAGE).as_uri())
        try:
            wait_for(
                "the form to take input", lambda: self.browser.script("return !document.getElementById('Form1').inert")
            )
            self.click(QUIT)
            wait_for("the window to close", lambda: self.browser.windows() == 1)
        finally:
            self.browser.switch_to_first()
        self.assertEqual(self.browser.script("return document.title"), "Simulation")


def engine_tests():
    """One test class per engine, named after it, unless GESCHENK_WEB_ENGINES
    names a part of them."""
    chosen = os.environ.get("GESCHENK_WEB_ENGINES")
    names = chosen.split(",") if chosen else list(browsers.ENGINES)
    for name in names:
        engine = browsers.ENGINES[name]
        title = {"chromium": "Chromium", "webkitgtk": "WebKitGTK", "firefox": "Firefox"}[name]
        globals()[f"{title}PageTest"] = type(f"{title}PageTest", (PageChecks, unittest.TestCase), {"engine": engine})


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, OUTPUT = (os.path.abspath(argument) for argument in sys.argv[1:3])
    os.makedirs(OUTPUT, exist_ok=True)
    x11_test.SCREENSHOT = os.path.join(OUTPUT, "screenshot.png")  # where a failure's screen goes
    engine_tests()
    # selenium's own deprecation warnings would bury the report.
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2, warnings="ignore")
