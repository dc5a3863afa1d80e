"""The three browser engines, each started with its own driver on the
session's X server and offered to the tests in one shape.

Chromium and WebKitGTK are driven over WebDriver with Debian's selenium,
Firefox over its own WebDriver BiDi with puppeteer-core, through a small
node process (firefox_bridge.js) that takes one request a line. Every
engine runs with a window of its own, not headless, and with a profile and
home folders in a temporary folder that goes with it."""

import contextlib
import inspect
import json
import os
import shutil
import signal
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromiumService
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.service import Service as WebKitService

from harness import wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 60.0

# Large enough for the form's 833 x 466 pixels with the browser's frame.
WINDOW_SIZE = (1024, 768)

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# The keys the tests press, by the names WebDriver BiDi and puppeteer use.
SELENIUM_KEYS = {
    "Tab": Keys.TAB,
    "Enter": Keys.ENTER,
    "Escape": Keys.ESCAPE,
    "Space": Keys.SPACE,
    "Shift": Keys.SHIFT,
    "Control": Keys.CONTROL,
    "ArrowLeft": Keys.LEFT,
    "ArrowRight": Keys.RIGHT,
}


def log_option(service, folder, name):
    """The option that gives a driver's server its log file in folder:
    selenium 4.8 (Debian 12) names it log_path, later versions (Debian 13)
    log_output."""
    option = "log_output" if "log_output" in inspect.signature(service.__init__).parameters else "log_path"
    return {option: os.path.join(folder, name + ".log")}


def private_environment(folder, language):
    """The browser's environment: its home folders in folder, and the
    language that WebKitGTK takes the browser's from."""
    environment = dict(os.environ)
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
        path = os.path.join(folder, name.lower())
        os.makedirs(path, mode=0o700, exist_ok=True)
        environment[name] = path
    posix = language.replace("-", "_") + ".UTF-8"
    environment.update(LANGUAGE=language.replace("-", "_"), LANG=posix, LC_ALL=posix)
    environment.pop("WAYLAND_DISPLAY", None)
    return environment


class Browser:
    """One browser with one page shown; the tests speak to it through these."""

    name = ""

    def __init__(self, language):
        self.language = language
        self.folder = tempfile.mkdtemp(prefix=f"geschenk-{self.name}-")
        self.environment = private_environment(self.folder, language)
        # A session bus of the browser's own: without one, GTK would start
        # one for the display, with portals and the accessibility registry
        # on it, which would outlive the browser.
        with open(os.path.join(self.folder, "dbus.log"), "wb") as log:
            self.bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                stdout=subprocess.PIPE,
                stderr=log,
                env=self.environment,
                text=True,
            )
        self.environment["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()

    def quit(self):
        """Ends the browser's bus, makes sure that no process of the browser's
        stays behind (each has the browser's home folder in its environment),
        then removes its folder."""
        self.bus.terminate()
        self.bus.wait(timeout=TIMEOUT)
        self.bus.stdout.close()
        try:
            wait_for(f"the processes of {self.name} to end", lambda: not self.processes(), timeout=TIMEOUT)
        except AssertionError:
            left = self.processes()
            for pid in left:
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL)
            raise AssertionError(f"{self.name} left processes behind: {left}") from None
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)

    def processes(self):
        home = f"HOME={self.folder}/home".encode()
        found = []
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                with contextlib.suppress(OSError):
                    with open(f"/proc/{entry}/environ", "rb") as environ:
                        if home in environ.read().split(b"\0"):
                            found.append(int(entry))
        return found

    def workers(self):
        """How many workers the browser runs, where its driver can tell."""
        return None

    def chord(self, key):
        """ "Shift+Tab" as the keys held and the key pressed."""
        *held, pressed = key.split("+")
        return held, pressed


class WebDriverBrowser(Browser):
    """An engine behind a classic WebDriver server, through selenium."""

    def __init__(self, language):
        super().__init__(language)
        try:
            self.driver = self.start()
        except BaseException:
            Browser.quit(self)
            raise
        self.driver.set_script_timeout(TIMEOUT)
        self.driver.set_window_rect(0, 0, *WINDOW_SIZE)

    def start(self):
        raise NotImplementedError

    def quit(self):
        try:
            self.driver.quit()
        finally:
            try:
                self.stop_service()
            finally:
                super().quit()

    def stop_service(self):
        """Stops the driver's server where selenium leaves that to the caller."""

    def open(self, url):
        self.driver.get(url)

    def script(self, body, *arguments):
        return self.driver.execute_script(body, *arguments)

    def click(self, x, y):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def keys(self, *keys):
        for key in keys:
            held, pressed = self.chord(key)
            actions = ActionChains(self.driver)
            for name in held:
                actions.key_down(SELENIUM_KEYS[name])
            actions.send_keys(SELENIUM_KEYS.get(pressed, pressed))
            for name in reversed(held):
                actions.key_up(SELENIUM_KEYS[name])
            actions.perform()

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def screenshot(self, path):
        if not self.driver.save_screenshot(path):
            raise RuntimeError(f"{self.name} saved no screenshot as {path}")

    def open_window(self, url):
        """Opens url in a new window from the page's script, and turns to it."""
        before = set(self.driver.window_handles)
        self.driver.execute_script("window.open(arguments[0])", url)
        new = wait_for("the window opened by the script", lambda: set(self.driver.window_handles) - before)
        self.first = self.driver.current_window_handle
        self.driver.switch_to.window(new.pop())

    def windows(self):
        return len(self.driver.window_handles)

    def switch_to_first(self):
        self.driver.switch_to.window(self.first)


class Chromium(WebDriverBrowser):
    name = "chromium"
    # More of Chromium's switches, for a subclass (the benchmark's headless one).
    extra_arguments = ()

    def start(self):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        arguments = [
            f"--user-data-dir={self.folder}/profile",
            f"--lang={self.language}",
            "--window-position=0,0",
            f"--window-size={WINDOW_SIZE[0]},{WINDOW_SIZE[1]}",
            # The machine has no network, and nothing may be fetched.
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--no-first-run",
            "--no-default-browser-check",
            "--ozone-platform=x11",
            "--password-store=basic",
        ]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        arguments.extend(self.extra_arguments)
        for argument in arguments:
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": self.language})
        service = ChromiumService(
            "/usr/bin/chromedriver", env=self.environment, **log_option(ChromiumService, self.folder, "chromedriver")
        )
        return webdriver.Chrome(service=service, options=options)

    def workers(self):
        targets = self.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
        return sum(target["type"] == "worker" for target in targets)


class WebKitGTK(WebDriverBrowser):
    name = "webkitgtk"

    def start(self):
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # A page the test opens from a script gets a window, as in the other engines.
        options.add_argument("--javascript-can-open-windows-automatically=true")
        # The driver's browser takes its language from the driver's
        # environment, which selenium's WebKitGTK class gives no way to set.
        self.service = WebKitService(
            "/usr/bin/WebKitWebDriver",
            env=self.environment,
            **log_option(WebKitService, self.folder, "webkitwebdriver"),
        )
        self.service.start()
        try:
            return webdriver.Remote(command_executor=self.service.service_url, options=options)
        except BaseException:
            self.service.stop()
            raise

    def stop_service(self):
        self.service.stop()


class Firefox(Browser):
    """Firefox ESR over WebDriver BiDi (Debian has no geckodriver), through
    puppeteer-core in a node process that answers one request a line."""

    name = "firefox"
    # More of Firefox's preferences, for a subclass (the benchmark's).
    extra_prefs = {}

    def __init__(self, language):
        modules = os.environ.get("GESCHENK_PUPPETEER_MODULES")
        if not modules:
            raise RuntimeError(
                "GESCHENK_PUPPETEER_MODULES names no folder with puppeteer-core: run scripts/test-web.sh"
            )
        super().__init__(language)
        environment = dict(self.environment, GESCHENK_PUPPETEER_MODULES=modules)
        self.log = open(os.path.join(self.folder, "firefox.log"), "wb")
        try:
            self.bridge = subprocess.Popen(
                ["node", os.path.join(HERE, "firefox_bridge.js")],
                stdin=subprocess.PIPE,
                stdout=subprocess.PIPE,
                stderr=self.log,
                env=environment,
                text=True,
            )
        except BaseException:
            self.log.close()
            Browser.quit(self)
            raise
        try:
            self.request(
                "launch",
                language=self.language,
                profile=os.path.join(self.folder, "profile"),
                width=WINDOW_SIZE[0],
                height=WINDOW_SIZE[1],
                prefs=self.extra_prefs,
            )
        except BaseException:
            self.quit()
            raise

    def request(self, operation, **fields):
        self.bridge.stdin.write(json.dumps({"operation": operation, **fields}) + "\n")
        self.bridge.stdin.flush()
        line = self.bridge.stdout.readline()
        if not line:
            self.log.flush()
            with open(self.log.name, errors="replace") as log:
                raise RuntimeError(f"the Firefox bridge ended; it wrote:\n{log.read()}")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"Firefox: {operation}: {answer['error']}")
        return answer.get("value")

    def quit(self):
        try:
            if self.bridge.poll() is None:
                try:
                    self.request("quit")
                except Exception:
                    pass
                self.bridge.stdin.close()
                try:
                    self.bridge.wait(timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    self.bridge.kill()
                    self.bridge.wait()
            self.bridge.stdout.close()
        finally:
            self.log.close()
            super().quit()

    def open(self, url):
        self.request("open", url=url)

    def script(self, body, *arguments):
        return self.request("script", body=body, arguments=list(arguments))

    def click(self, x, y):
        self.request("click", x=x, y=y)

    def keys(self, *keys):
        for key in keys:
            held, pressed = self.chord(key)
            self.request("key", held=held, key=" " if pressed == "Space" else pressed)

    def type(self, text):
        self.request("type", text=text)

    def screenshot(self, path):
        self.request("screenshot", path=path)

    def workers(self):
        return self.request("workers")

    def open_window(self, url):
        self.request("openWindow", url=url)

    def windows(self):
        return self.request("windows")

    def switch_to_first(self):
        self.request("switchToFirst")


ENGINES = {engine.name: engine for engine in (Chromium, WebKitGTK, Firefox)}
