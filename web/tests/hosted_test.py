"""The hosted form, the page's folder for a web server (web/hosted/), served
from 127.0.0.1 by a static server of the test's own, in Chromium on the
page tests' private X server: once opened, its service worker keeps the
page's files in a cache named by the version, and with the server stopped a
reload still starts the program, which then runs.

    python3 hosted_test.py HOSTED_FOLDER [unittest's arguments]
"""

import functools
import http.server
import os
import re
import sys
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "e2e"))

import browsers  # noqa: E402
import harness  # noqa: E402
from harness import wait_for  # noqa: E402
from page_test import COUNT, GERMAN, RESULT, SEPARATORS, BrowserSession, frequency_pattern  # noqa: E402

FOLDER = ""

# What the service worker holds once it is ready: each cache's name and the
# addresses it keeps.
CACHES_SCRIPT = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready
  .then(() => caches.keys())
  .then((names) => Promise.all(names.map((name) => caches.open(name).then((cache) => cache.keys())
    .then((requests) => [name, requests.map((request) => request.url)]))))
  .then(done, (error) => done(String(error)));
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def setUpModule():
    harness.start_session(BrowserSession(), accessibility=False)


def tearDownModule():
    harness.stop_session()


class HostedForm(unittest.TestCase):
    def setUp(self):
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=FOLDER)
        )
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.browser = browsers.Chromium(GERMAN)

    def tearDown(self):
        self.stop_server()
        self.browser.quit()

    def stop_server(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def started(self):
        browser = self.browser
        wait_for("the form to take input", lambda: browser.script("return !document.getElementById('Form1').inert"))
        wait_for("the focus in the count", lambda: browser.script("return document.activeElement.id") == COUNT)

    def test_starts_and_runs_offline_once_the_service_worker_keeps_it(self):
        browser = self.browser
        browser.open(self.url)
        self.started()
        kept = browser.driver.execute_async_script(CACHES_SCRIPT)
        self.assertIsInstance(kept, list, kept)
        self.assertEqual(len(kept), 1, kept)
        name, addresses = kept[0]
        self.assertRegex(name, r"^geschenk-simulation-\d+\.\d+\.\d+-[0-9a-f]{16} " + re.escape(self.url) + "$")
        for file in ("", "index.html", "manifest.webmanifest"):
            self.assertIn(self.url + file, addresses)

        self.stop_server()
        browser.open(self.url)
        self.started()
        self.assertEqual(
            browser.script("return navigator.serviceWorker.controller.scriptURL"), self.url + "service-worker.js"
        )
        browser.type("1000")
        browser.keys("Tab", "Enter")
        result = wait_for(
            "the run's result", lambda: browser.script(f"return document.getElementById('{RESULT}').value")
        )
        self.assertRegex(result, f"^({frequency_pattern(SEPARATORS[GERMAN])})$")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    FOLDER = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2, warnings="ignore")
