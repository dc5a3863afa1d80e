"""The three browser engines, each started with its own driver on the
session's X server and offered to the tests in one shape.

Chromium and WebKitGTK are driven over WebDriver with Debian's selenium,
Firefox over its own WebDriver BiDi with puppeteer-core, through a small
node process (firefox_bridge.js) that takes one request a line. Every
engine runs with a window of its own, not headless, and with a profile and
home folders in a temporary folder that goes with it. The page's
accessibility tree is read in Chromium through the DevTools protocol and
in WebKitGTK on the X server's accessibility bus (AT-SPI), as a screen
reader reads it."""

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
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.service import Service as WebKitService

import harness
from accessibility import descendants
from harness import wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 60.0

# Large enough for the form's 833 x 466 pixels with the browser's frame.
WINDOW_SIZE = (1024, 768)

# A browser whose user has asked for larger text: the minimum font size of
# Chromium's and Firefox's settings, twice the form's 11 and 13 pixels and
# more (WCAG 1.4.4), and in WebKitGTK, whose MiniBrowser offers no minimum,
# the zoom of the text alone, four of its steps of 1.2 (2.07 times).
MINIMUM_FONT_SIZE = 24
TEXT_ZOOM_STEPS = 4

# What one notch of a mouse's wheel scrolls, in CSS pixels.
WHEEL_NOTCH = 120

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# The roles the tests read of the accessibility tree, by each engine's names
# for them: Chromium's computed roles, and AT-SPI's role names.
CHROMIUM_ROLES = {"group": "group", "button": "button", "textbox": "textbox", "status": "status"}
ATSPI_ROLES = {"panel": "group", "push button": "button", "entry": "textbox", "status bar": "status"}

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

    def __init__(self, language, large_text=False):
        self.language = language
        self.large_text = large_text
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

    def wheel(self, x, y):
        """Turns the mouse's wheel one notch down over the page's point (x, y)."""
        raise NotImplementedError

    def emulate_device(self, width, height):
        """Shows the page as a tablet's or a phone's browser of that screen
        size (CSS pixels) does, touch and all, where the browser can; False
        where it cannot. None for width and height: as it was started."""
        return False

    def pinch(self, x, y, scale):
        """Zooms the view by scale about (x, y) as a pinch does."""
        raise NotImplementedError

    def accessibles(self):
        """The page as assistive technology reads it, where the test can read
        it: the objects of the roles the tests know, in the tree's order, each
        as {"role", "name", "text", "states", "live"} (its states those of
        "focused", "busy", "disabled" and "readonly" that it has, its live
        setting or None); else None."""
        return None

    def chord(self, key):
        """ "Shift+Tab" as the keys held and the key pressed."""
        *held, pressed = key.split("+")
        return held, pressed


class WebDriverBrowser(Browser):
    """An engine behind a classic WebDriver server, through selenium."""

    def __init__(self, language, large_text=False):
        super().__init__(language, large_text)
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

    def wheel(self, x, y):
        ActionChains(self.driver).scroll_from_origin(ScrollOrigin.from_viewport(x, y), 0, WHEEL_NOTCH).perform()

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
        prefs = {"intl.accept_languages": self.language}
        if self.large_text:
            prefs["webkit.webprefs.minimum_font_size"] = MINIMUM_FONT_SIZE
        options.add_experimental_option("prefs", prefs)
        service = ChromiumService(
            "/usr/bin/chromedriver", env=self.environment, **log_option(ChromiumService, self.folder, "chromedriver")
        )
        return webdriver.Chrome(service=service, options=options)

    def workers(self):
        targets = self.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
        return sum(target["type"] == "worker" for target in targets)

    def emulate_device(self, width, height):
        if width is None:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
            return True
        metrics = {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True}
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        return True

    def pinch(self, x, y, scale):
        # The source of a trackpad's pinch: Chromium's synthetic touch pinch
        # leaves an emulated screen's zoom as it is.
        self.driver.execute_cdp_cmd("Input.synthesizePinchGesture", {"x": x, "y": y, "scaleFactor": scale})

    def accessibles(self):
        """From the page's accessibility tree, through the DevTools protocol."""
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}

        def text(node):
            if node["role"]["value"] == "StaticText":
                return node.get("name", {}).get("value", "")
            return "".join(text(by_id[child]) for child in node.get("childIds", []) if child in by_id)

        found = []
        for node in nodes:
            role = CHROMIUM_ROLES.get(node["role"]["value"])
            if node.get("ignored") or role is None:
                continue
            properties = {entry["name"]: entry["value"].get("value") for entry in node.get("properties", [])}
            found.append(
                {
                    "role": role,
                    "name": node.get("name", {}).get("value", ""),
                    "text": node["value"]["value"] if "value" in node else text(node),
                    "states": [state for state in ("focused", "busy", "disabled", "readonly") if properties.get(state)],
                    "live": properties.get("live"),
                }
            )
        return found


class WebKitGTK(WebDriverBrowser):
    name = "webkitgtk"

    def __init__(self, language, large_text=False):
        super().__init__(language, large_text)
        if large_text:
            try:
                self.zoom_text()
            except BaseException:
                self.quit()
                raise

    def zoom_text(self):
        """Zooms the text alone, by the MiniBrowser's keys, which reach its
        window from xdotool once it is active; the zoom holds for every page
        it shows after."""
        self.open("about:blank")
        browser = next(
            pid for pid in self.processes() if os.path.basename(os.readlink(f"/proc/{pid}/exe")) == "MiniBrowser"
        )
        window = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(browser)], capture_output=True, text=True, check=True
        ).stdout.split()[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True, timeout=TIMEOUT)
        subprocess.run(
            ["xdotool", "key", "--delay", "50"] + ["ctrl+plus"] * TEXT_ZOOM_STEPS, check=True, timeout=TIMEOUT
        )
        # A line of 100 pixels' text, drawn at 207 once every step is taken.
        wait_for(
            "the text to be zoomed",
            lambda: self.script(
                "document.body.style.cssText = 'font-size: 100px; line-height: 1'; document.body.textContent = '0';"
                "return document.body.getBoundingClientRect().height > 200;"
            ),
        )

    def start(self):
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # A page the test opens from a script gets a window, as in the other engines.
        options.add_argument("--javascript-can-open-windows-automatically=true")
        if self.large_text:
            options.add_argument("--zoom-text-only=true")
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

    def documents(self):
        """The browser's pages on the accessibility bus (AT-SPI), each read
        afresh on every query."""
        pyatspi = harness.pyatspi
        processes = set(self.processes())
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.get_process_id() not in processes:
                continue
            for document in descendants(app):
                if document.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
                    document.get_application().set_cache_mask(harness.Atspi.Cache.NONE)
                    yield document

    def wheel(self, x, y):
        # One notch of the X server's wheel at the page's point, as a user
        # turns it: WebKitWebDriver's wheel scrolls the page wherever it
        # points. The view's place on the screen is that of the pane that
        # scrolls the page's document.
        pane = next(self.documents()).parent
        view = pane.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
        point = [str(view.x + x), str(view.y + y)]
        subprocess.run(["xdotool", "mousemove", "--sync", *point, "click", "5"], check=True, timeout=TIMEOUT)

    def accessibles(self):
        """From the accessibility bus (AT-SPI), as a screen reader reads it,
        fresh on every query."""
        pyatspi = harness.pyatspi
        if pyatspi is None:
            return None
        found = []
        for document in self.documents():
            for accessible in descendants(document):
                role = ATSPI_ROLES.get(accessible.getRoleName())
                if role is None:
                    continue
                states = accessible.getState()
                attributes = dict(entry.split(":", 1) for entry in accessible.getAttributes() if ":" in entry)
                held = {
                    "focused": states.contains(pyatspi.STATE_FOCUSED),
                    "busy": states.contains(pyatspi.STATE_BUSY),
                    "disabled": not states.contains(pyatspi.STATE_ENABLED),
                    "readonly": role == "textbox" and not states.contains(pyatspi.STATE_EDITABLE),
                }
                found.append(
                    {
                        "role": role,
                        "name": accessible.name,
                        "text": accessible.queryText().getText(0, -1) if role in ("textbox", "status") else "",
                        "states": [state for state, has in held.items() if has],
                        "live": attributes.get("live"),
                    }
                )
        return found


class Firefox(Browser):
    """Firefox ESR over WebDriver BiDi (Debian has no geckodriver), through
    puppeteer-core in a node process that answers one request a line."""

    name = "firefox"
    # More of Firefox's preferences, for a subclass (the benchmark's).
    extra_prefs = {}

    def __init__(self, language, large_text=False):
        modules = os.environ.get("GESCHENK_PUPPETEER_MODULES")
        if not modules:
            raise RuntimeError(
                "GESCHENK_PUPPETEER_MODULES names no folder with puppeteer-core: run scripts/test-web.sh"
            )
        super().__init__(language, large_text)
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
        prefs = dict(self.extra_prefs)
        if large_text:
            # The minimum font size of the page's language group.
            prefs["font.minimum-size.x-western"] = MINIMUM_FONT_SIZE
        try:
            self.request(
                "launch",
                language=self.language,
                profile=os.path.join(self.folder, "profile"),
                width=WINDOW_SIZE[0],
                height=WINDOW_SIZE[1],
                prefs=prefs,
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

    def wheel(self, x, y):
        self.request("wheel", x=x, y=y, pixels=WHEEL_NOTCH)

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
