"""The built program as a native Wayland client.

Weston's headless back end is the compositor; the program runs with
QT_QPA_PLATFORM=wayland and without DISPLAY, so it cannot fall back to X11.
Keys and clicks cannot be sent to a Wayland client from outside, so the
test works only through the accessibility bus: it writes the edit through
the editable-text interface and presses buttons through the action
interface. The session bus, the compositor and the accessibility bus all
live in a private runtime directory.

    /usr/bin/python3 wayland_test.py PROGRAM APP_ID

APP_ID is the name of the program's menu entry, without ".desktop".
"""

import os
import re
import subprocess

from gi.repository import Gio, GLib

import harness
from accessibility import ERROR_CAPTION, find, rejection, text_of
from harness import TIMEOUT, wait_for

APP_ID = ""
WAYLAND_SOCKET = "wayland-geschenk"
# Read only when the program is built with the sanitizers.
LEAK_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wayland_leaks.supp")


class WaylandSession(harness.Session):
    """A session bus and Weston in a private runtime directory."""

    def __init__(self):
        # mkdtemp makes the folder 0700, as Weston demands of a runtime directory.
        super().__init__("geschenk-wayland-")

    def start(self):
        os.environ["XDG_RUNTIME_DIR"] = self.workdir
        os.environ.pop("DISPLAY", None)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        bus = self.spawn("dbus-daemon", "--session", "--nofork", "--print-address", stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise self.did_not_start(bus, "The session bus")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address

        weston = self.spawn(
            "weston", "--backend=headless-backend.so", "--socket=" + WAYLAND_SOCKET, "--idle-time=0", "--no-config"
        )
        socket = os.path.join(self.workdir, WAYLAND_SOCKET)
        wait_for("Weston's socket or its end", lambda: os.path.exists(socket) or weston.poll() is not None)
        if not os.path.exists(socket):
            raise self.did_not_start(weston, "Weston")
        os.environ["WAYLAND_DISPLAY"] = WAYLAND_SOCKET


def setUpModule():
    harness.start_session(WaylandSession())


def tearDownModule():
    harness.stop_session()


class WaylandTest(harness.ProgramTest):
    """The program on Weston, which the test reaches through the accessibility bus alone."""

    def display_environment(self):
        leak_options = ":".join(filter(None, (os.environ.get("LSAN_OPTIONS"), "suppressions=" + LEAK_SUPPRESSIONS)))
        environment = {"QT_QPA_PLATFORM": "wayland", "LSAN_OPTIONS": leak_options}
        # A library the build wants mapped for the program's whole life (e2e/CMakeLists.txt says why).
        preload = os.environ.get("GESCHENK_E2E_PRELOAD")
        if preload:
            environment["LD_PRELOAD"] = preload
        return environment

    def enter_count(self, text):
        self.count.queryEditableText().setTextContents(text)
        wait_for(f"the count to read {text!r}", lambda: text_of(self.count) == text)

    @staticmethod
    def press_action(button):
        action = button.queryAction()
        return action, [action.getName(i) for i in range(action.nActions)].index("Press")

    def press(self, button):
        """Presses the button and waits until its click has been handled."""
        action, index = self.press_action(button)
        action.doAction(index)

    def press_without_waiting(self, button):
        """Presses the button and goes on at once.

        The program answers an action only once the click has been handled,
        which is never while an error box it opened is waiting, or after it
        has ended: so the call is sent without asking for an answer."""
        _, index = self.press_action(button)
        call = Gio.DBusMessage.new_method_call(button.app.bus_name, button.path, "org.a11y.atspi.Action", "DoAction")
        call.set_body(GLib.Variant("(i)", (index,)))
        call.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        accessibility_bus = Gio.DBusConnection.new_for_address_sync(
            self.accessibility_bus_address(),
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        )
        accessibility_bus.send_message(call, Gio.DBusSendMessageFlags.NONE)
        accessibility_bus.flush_sync()
        accessibility_bus.close_sync()

    @staticmethod
    def accessibility_bus_address():
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        reply = bus.call_sync(
            "org.a11y.Bus",
            "/org/a11y/bus",
            "org.a11y.Bus",
            "GetAddress",
            None,
            GLib.VariantType("(s)"),
            Gio.DBusCallFlags.NONE,
            -1,
        )
        return reply.unpack()[0]

    def test_count_gives_a_frequency_and_a_rejected_count_an_error_box(self):
        self.enter_count("1000")
        self.press(self.start)
        shown = self.wait_for_frequency().group()

        self.enter_count("abc")
        self.press_without_waiting(self.start)
        box = wait_for("an error box", lambda: find(self.app, ERROR_CAPTION, harness.pyatspi.ROLE_ALERT))
        wait_for("the message", lambda: find(box, rejection("abc")))
        ok = wait_for("the error box's button", lambda: find(box, "OK", harness.pyatspi.ROLE_PUSH_BUTTON))
        self.press(ok)
        wait_for("the error box to close", lambda: find(self.app, ERROR_CAPTION, harness.pyatspi.ROLE_ALERT) is None)
        self.assertEqual(text_of(self.result), shown)

    def test_while_a_box_shows_the_buttons_offer_no_action(self):
        self.enter_count("abc")
        self.press_without_waiting(self.start)
        box = wait_for("an error box", lambda: find(self.app, ERROR_CAPTION, harness.pyatspi.ROLE_ALERT))
        # The window behind the box is disabled: a screen reader can press neither button,
        # and can read the count but neither write it nor move its caret.
        for button in (self.start, self.quit):
            action = button.queryAction()
            self.assertNotIn("Press", [action.getName(i) for i in range(action.nActions)])
        self.count.queryEditableText().setTextContents("1000")
        self.count.queryText().setCaretOffset(1)
        self.assertEqual(text_of(self.count), "abc")
        self.assertEqual(self.count.queryText().caretOffset, 3)
        self.press(wait_for("the error box's button", lambda: find(box, "OK", harness.pyatspi.ROLE_PUSH_BUTTON)))
        wait_for("the error box to close", lambda: find(self.app, ERROR_CAPTION, harness.pyatspi.ROLE_ALERT) is None)

        self.enter_count("1000")
        self.press(self.start)
        self.wait_for_frequency()
        self.assertIsNone(self.program.poll())

    def test_the_app_id_names_the_menu_entry(self):
        # A compositor finds the window's menu entry and icon by its app id.
        trace = os.path.join(harness.session.workdir, "protocol.log")
        with open(trace, "w") as log:
            traced = subprocess.Popen(
                [harness.PROGRAM],
                stdout=subprocess.DEVNULL,
                stderr=log,
                env=dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client"),
            )
        try:
            with open(trace, encoding="utf-8", errors="replace") as log:
                app_id = wait_for("the window's app id", lambda: re.search(r'set_app_id\("([^"]*)"\)', log.read()))
        finally:
            traced.kill()
            traced.wait(timeout=TIMEOUT)
        self.assertEqual(app_id.group(1), APP_ID)

    def test_beenden_exits_with_status_0(self):
        self.press_without_waiting(self.quit)
        status = self.wait_for_exit()
        if status != 0:  # the note keeps the logs, which hold the program's own report
            self.fail(f"the program ended with status {status}{harness.session.failure_note()}")


if __name__ == "__main__":
    APP_ID = harness.take_arguments(__doc__)
    harness.run_tests()
