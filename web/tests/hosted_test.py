"""The hosted form of the page (a folder with index.html, the web app
manifest and the service worker), served from 127.0.0.1 by a small server of
the test's own, in Chromium on a private X server: the service worker
installs and keeps the page's files, and once the server has stopped a
reload still starts the program, which runs; and a new release put in the
folder's place, served as common web servers serve files (their dates as
the zip gives them, no Cache-Control), shows by the second visit.

    python3 hosted_test.py FOLDER OUTPUT_FOLDER [unittest's arguments]

OUTPUT_FOLDER receives the screen at a failure.
"""

import functools
import http.server
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import unittest

import page_test
from page_test import GERMAN, SEPARATORS

import browsers
import harness
import x11_test
from harness import wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hosted"))

import make_hosted  # noqa: E402

FOLDER = ""

# The state of the service worker that controls the page's scope, or null.
WORKER_STATE_SCRIPT = """
return navigator.serviceWorker.getRegistration().then((registration) =>
  registration && registration.active ? registration.active.state : null);
"""
# What the service worker keeps: each cache's name and the addresses in it.
CACHES_SCRIPT = """
return caches.keys().then((names) => Promise.all(names.map((name) =>
  caches.open(name).then((cache) => cache.keys()).then((requests) => [name, requests.map((request) => request.url)]))));
"""
# A release's date, as its zip gives its files: the changelog's, here a
# year back, which makes a copy in the browser's cache fresh for weeks by
# the heuristic of a file's age that browsers apply without Cache-Control.
RELEASE_DATE = time.time() - 365 * 86400
# The version of the fixture's next release, which its page carries.
NEXT_VERSION = "99.0.0"
RELEASE_SCRIPT = """
const mark = document.querySelector('meta[name="geschenk-test-release"]');
return mark ? mark.content : null;
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The folder's files as python3 -m http.server serves them, and as
    default Apache and nginx do (a Last-Modified of the file's date and no
    Cache-Control), with the types a browser insists on for a module and a
    manifest, and no log on the test's output."""

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
    }

    def log_message(self, format, *arguments):
        pass


class UncachedHandler(QuietHandler):
    """The folder's files kept by no cache of the browser's."""

    def end_headers(self):
        # Nothing in the browser's own cache: offline, only the service
        # worker's can serve the page.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Server:
    """Serves FOLDER on a free port of 127.0.0.1, on a thread of this
    process, until stopped."""

    def __init__(self, folder, handler=UncachedHandler):
        handler = functools.partial(handler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.address = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def stop(self):
        if self.thread.is_alive():
            self.server.shutdown()
            self.thread.join()
            self.server.server_close()


def release(folder, date, version=None):
    """The hosted form as a release unpacked into folder, its files' times at
    date; with a version, a release of that version: its page marked with
    it, its worker made anew."""
    shutil.copytree(FOLDER, folder)
    if version is not None:
        page = os.path.join(folder, "index.html")
        with open(page, encoding="utf-8") as file:
            text = file.read()
        with open(page, "w", encoding="utf-8") as file:
            file.write(text.replace("<head>", f'<head><meta name="geschenk-test-release" content="{version}">', 1))
        make_hosted.write_service_worker(folder, version)
    for directory, _, files in os.walk(folder):
        for name in files:
            os.utime(os.path.join(directory, name), (date, date))


def setUpModule():
    harness.start_session(page_test.BrowserSession())


def tearDownModule():
    harness.stop_session()


class HostedTest(page_test.PageDriving, unittest.TestCase):
    engine = browsers.Chromium

    def test_a_reload_without_the_server_starts_the_program_from_the_service_workers_cache(self):
        server = Server(FOLDER)
        self.addCleanup(server.stop)
        self.open(url=server.address)
        self.assertEqual(self.browser.script("return document.querySelector('link[rel=manifest]') !== null"), True)
        wait_for("the service worker to be active", lambda: self.browser.script(WORKER_STATE_SCRIPT) == "activated")
        # One cache, named by the version and the folder's address, so that
        # a new version's worker takes the place of the old one's.
        kept = self.browser.script(CACHES_SCRIPT)
        self.assertEqual(len(kept), 1, kept)
        name, addresses = kept[0]
        self.assertRegex(name, r"\Ageschenk-simulation-\d+\.\d+\.\d+-[0-9a-f]{16} " + re.escape(server.address) + r"\Z")
        for file in ("", "index.html", "manifest.webmanifest"):
            self.assertIn(server.address + file, addresses)
        server.stop()
        # The address answers no more: only the service worker can serve it.
        self.open(url=server.address)
        self.assertEqual(
            self.browser.script("return navigator.serviceWorker.controller.scriptURL"),
            server.address + "service-worker.js",
        )
        self.run_count("1000")
        self.frequency(SEPARATORS[GERMAN])

    def test_the_box_has_the_programs_name_as_caption_whatever_the_page_is_called(self):
        served = tempfile.mkdtemp(prefix="geschenk-hosted-")
        self.addCleanup(shutil.rmtree, served, ignore_errors=True)
        site = os.path.join(served, "site")
        release(site, RELEASE_DATE)
        shutil.copyfile(os.path.join(site, "index.html"), os.path.join(site, "Mathe.html"))
        server = Server(site)
        self.addCleanup(server.stop)
        for name in ("index.html", "Mathe.html"):
            with self.subTest(name):
                self.open(url=server.address + name)
                self.assertEqual(self.reject("abc")["caption"], "geschenk-simulation")

    def test_a_new_release_in_the_folder_shows_by_the_second_visit(self):
        served = tempfile.mkdtemp(prefix="geschenk-hosted-")
        self.addCleanup(shutil.rmtree, served, ignore_errors=True)
        site = os.path.join(served, "site")
        release(site, RELEASE_DATE)
        server = Server(site, QuietHandler)
        self.addCleanup(server.stop)
        self.open(url=server.address)
        wait_for("the service worker to be active", lambda: self.browser.script(WORKER_STATE_SCRIPT) == "activated")

        # The new release in the old one's place, as a teacher unpacks it.
        shutil.rmtree(site)
        release(site, RELEASE_DATE + 30 * 86400, NEXT_VERSION)
        with open(os.path.join(site, "service-worker.js"), encoding="utf-8") as worker:
            cache_name = re.search(r"'(geschenk-simulation-[^ ']+) '", worker.read()).group(1)
        self.open(url=server.address)
        wait_for(
            "the new release's worker to keep its files alone",
            lambda: [name.split(" ")[0] for name, _ in self.browser.script(CACHES_SCRIPT)] == [cache_name],
        )
        self.open(url=server.address)
        self.assertEqual(self.browser.script(RELEASE_SCRIPT), NEXT_VERSION)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    FOLDER, output = (os.path.abspath(argument) for argument in sys.argv[1:3])
    os.makedirs(output, exist_ok=True)
    x11_test.SCREENSHOT = os.path.join(output, "screenshot.png")  # where a failure's screen goes
    # selenium's own deprecation warnings would bury the report.
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2, warnings="ignore")
