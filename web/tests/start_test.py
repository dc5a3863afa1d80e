"""The page's start where the browser does not run it as usual, opened from
file:// as page_test.py opens it. In Chromium: with the JIT switched off, as
a school's policy switches it off (--js-flags=--jitless: no WebAssembly at
all, and the page runs its core compiled to JavaScript); where WebAssembly
refuses to instantiate a module; and where nothing can start, which one
line in place of the form then says. A script that the test has Chromium run
before the page's own (through the DevTools protocol) makes the browser fail
for real: no Worker, no memory for any build, a DOM method missing. In
WebKitGTK (Safari's engine, whose Lockdown Mode has no WebAssembly) and
Firefox, which their drivers cannot switch so: the page with one script
before its own that removes WebAssembly.

    python3 start_test.py PAGE.html OUTPUT_FOLDER [unittest's arguments]

OUTPUT_FOLDER receives that page and the screen at a failure."""

import base64
import contextlib
import hashlib
import os
import pathlib
import re
import sys
import unittest

# page_test.py first: it finds the end-to-end tests' harness.
import page_test  # isort: skip
import browsers
from harness import wait_for
from page_test import setUpModule, tearDownModule  # noqa: F401  (unittest's, for this module too)

# The line's start, before the reason.
CANNOT_START = "Die Simulation kann in diesem Browser nicht starten: "

# Every WebAssembly instance refused, as a browser short of memory refuses
# them.
REFUSED_INSTANCES = """
const refusal = () => new RangeError('WebAssembly.Instance(): Out of memory: Cannot allocate Wasm memory for new instance');
WebAssembly.instantiate = () => Promise.reject(refusal());
WebAssembly.Instance = function () { throw refusal(); };
"""
# And no buffer of the 16 MiB that the JavaScript build's memory takes.
NO_MEMORY = (
    REFUSED_INSTANCES
    + """
window.ArrayBuffer = new Proxy(ArrayBuffer, {
  construct(target, [length], newTarget) {
    if (length >= 16 * 1024 * 1024) throw new RangeError('Array buffer allocation failed');
    return Reflect.construct(target, [length], newTarget);
  },
});
"""
)

STATE_SCRIPT = """
const line = document.getElementById('StartFailure');
return { form: document.getElementById('Form1') !== null, line: line && line.textContent,
         role: line && line.getAttribute('role') };
"""


# The page without WebAssembly, made from PAGE in OUTPUT_FOLDER.
WITHOUT_WEBASSEMBLY = ""


def page_without_webassembly(page, path):
    """Writes page with a script before its own that removes WebAssembly,
    which its policy allows by the script's hash."""
    with open(page, encoding="utf-8") as file:
        text = file.read()
    script = "delete globalThis.WebAssembly;"
    digest = base64.b64encode(hashlib.sha256(script.encode()).digest()).decode()
    text, policies = re.subn(r"script-src ", f"script-src 'sha256-{digest}' ", text, count=1)
    text, heads = re.subn(r"<style>", f"<script>{script}</script>\n<style>", text, count=1)
    if (policies, heads) != (1, 1):
        raise RuntimeError(f"{page} has no policy's script-src or no style to put the script before")
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


class JitlessChromium(browsers.Chromium):
    name = "chromium-jitless"
    extra_arguments = ("--js-flags=--jitless",)


@contextlib.contextmanager
def injected(browser, source):
    """Has source run in every page that the browser opens meanwhile,
    before the page's own scripts."""
    added = browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
    try:
        yield
    finally:
        browser.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})


class ChromiumStartTest(page_test.PageDriving, unittest.TestCase):
    engine = browsers.Chromium

    def test_where_webassembly_refuses_to_instantiate_the_javascript_build_runs(self):
        with injected(self.browser, REFUSED_INSTANCES):
            self.open()
            self.run_count("1000")
            self.frequency(",")

    def test_where_nothing_can_start_one_line_says_why_in_place_of_the_form(self):
        # What fails, the script that makes it fail, the line's reason (the
        # error's first words: its start).
        cases = (
            ("no worker", "delete window.Worker;", "Er erlaubt der Seite keinen Web Worker."),
            ("no memory for any build", NO_MEMORY, "Er kann keinen ihrer Rechenkerne laden."),
            ("an error at start", "delete HTMLInputElement.prototype.select;", "TypeError: "),
        )
        for case, source, reason in cases:
            with self.subTest(case), injected(self.browser, source):
                self.browser.open("about:blank")
                self.browser.open(pathlib.Path(page_test.PAGE).as_uri())
                wait_for("the line in place of the form", lambda: self.browser.script(STATE_SCRIPT)["line"])
                state = self.browser.script(STATE_SCRIPT)
                self.assertFalse(state["form"], "the form stayed")
                self.assertEqual(state["role"], "alert")
                self.assertTrue(state["line"].startswith(CANNOT_START + reason), state["line"])
                self.assertNotIn("\n", state["line"])
                wait_for("no worker left", lambda: self.browser.workers() == 0)


class WithoutWebAssembly(page_test.PageDriving):
    """The JavaScript build's start in a browser without WebAssembly: the
    page itself in Chromium without the JIT, the page that removes
    WebAssembly in the engines whose drivers cannot switch it off."""

    removes_webassembly = True

    def test_without_webassembly_the_javascript_build_starts_and_runs(self):
        page = WITHOUT_WEBASSEMBLY if self.removes_webassembly else page_test.PAGE
        self.open(url=pathlib.Path(page).as_uri())
        self.assertEqual(self.browser.script("return typeof WebAssembly"), "undefined")
        self.run_count("1000")
        self.frequency(",")


class JitlessChromiumStartTest(WithoutWebAssembly, unittest.TestCase):
    engine = JitlessChromium
    removes_webassembly = False


class WebKitGTKStartTest(WithoutWebAssembly, unittest.TestCase):
    engine = browsers.WebKitGTK


class FirefoxStartTest(WithoutWebAssembly, unittest.TestCase):
    engine = browsers.Firefox


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page_test.PAGE, OUTPUT = (os.path.abspath(argument) for argument in sys.argv[1:3])
    os.makedirs(OUTPUT, exist_ok=True)
    WITHOUT_WEBASSEMBLY = os.path.join(OUTPUT, "without-webassembly.html")
    page_without_webassembly(page_test.PAGE, WITHOUT_WEBASSEMBLY)
    page_test.x11_test.SCREENSHOT = os.path.join(OUTPUT, "screenshot-start.png")  # where a failure's screen goes
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2, warnings="ignore")
