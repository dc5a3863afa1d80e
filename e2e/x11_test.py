"""The built program as a user meets it.

A private X server (Xvfb) with a window manager (openbox) and an
accessibility bus; keys and clicks come from xdotool, and the window is read
back through AT-SPI, as a screen reader would. Each test starts the program
afresh. Run it inside its own D-Bus session:

    dbus-run-session -- /usr/bin/python3 x11_test.py PROGRAM SCREENSHOT.png

Every wait polls with a generous time-out, so a slow, busy machine only makes
it slower.
"""

import glob
import os
import re
import resource
import select
import subprocess
import tempfile
import typing
import unittest

import harness
from accessibility import ERROR_CAPTION, ERROR_ICON_NAME, descendants, find, has_state, rejection, text_of
from harness import TIMEOUT, wait_for

SCREENSHOT = ""


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout


class X11Session(harness.Session):
    """Xvfb, openbox and the accessibility bus, for all tests together."""

    def __init__(self):
        super().__init__("geschenk-e2e-")
        self.pictures = 0

    def start(self):
        self.start_display()
        self.spawn("/usr/libexec/at-spi-bus-launcher", "--launch-immediately")
        wait_for("the accessibility bus", lambda: "=" in run("xprop", "-root", "AT_SPI_BUS"))

    def start_display(self):
        """Xvfb on a free display, which DISPLAY then names, and openbox on it."""
        read_end, write_end = os.pipe()
        xvfb = self.spawn(
            "Xvfb",
            "-displayfd",
            str(write_end),
            "-screen",
            "0",
            "1280x1024x24",
            "-nolisten",
            "tcp",
            pass_fds=(write_end,),
        )
        os.close(write_end)
        # Xvfb writes the number and the newline separately and dies if the
        # pipe is closed before the newline.
        display = b""
        while not display.endswith(b"\n"):
            if not select.select([read_end], [], [], TIMEOUT)[0]:
                raise self.did_not_start(xvfb, "Xvfb")
            chunk = os.read(read_end, 64)
            if not chunk:
                raise self.did_not_start(xvfb, "Xvfb")
            display += chunk
        os.close(read_end)
        display = display.decode().strip()
        os.environ["DISPLAY"] = ":" + display
        os.environ.pop("WAYLAND_DISPLAY", None)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)  # the bus started on this display, no other

        self.spawn("openbox", "--sm-disable")
        wait_for(
            "openbox to manage the screen", lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
        )

    def failure_note(self):
        """Also saves the screen as it was at the failure."""
        logs_note = super().failure_note()
        self.pictures += 1
        path = os.path.join(os.path.dirname(SCREENSHOT) or ".", f"e2e-failure-{self.pictures}.png")
        try:
            run("import", "-window", "root", path)
            return f" (screen saved as {path}; logs in {self.workdir})"
        except Exception:
            return logs_note


def setUpModule():
    harness.start_session(X11Session())


def tearDownModule():
    harness.stop_session()


def click(accessible):
    box = accessible.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def active_window():
    """The window that the window manager holds active, or None."""
    found = re.search(r"0x[0-9a-f]+", run("xprop", "-root", "_NET_ACTIVE_WINDOW"))
    return int(found.group(), 16) if found else None


def keys(*names):
    run("xdotool", "key", "--delay", "50", *names)


def type_text(text):
    run("xdotool", "type", "--delay", "50", text)


def hold_clipboard(test, text):
    """Puts text on the clipboard, held by xclip until another takes it or
    the test ends."""
    holder = subprocess.Popen(
        ["xclip", "-selection", "clipboard", "-quiet"],
        stdin=subprocess.PIPE,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    holder.stdin.write(text.encode())
    holder.stdin.close()
    test.addCleanup(holder.wait, timeout=TIMEOUT)
    test.addCleanup(holder.terminate)
    held = lambda: subprocess.run(
        ["xclip", "-selection", "clipboard", "-o"], capture_output=True, timeout=TIMEOUT
    ).stdout
    wait_for("the clipboard to hold the text", lambda: held() == text.encode())


class ProgramTest(harness.ProgramTest):
    """The program on the X server, its window active, read afresh on every query."""

    def display_environment(self):
        return {"QT_QPA_PLATFORM": "xcb"}

    def start_program(self):
        super().start_program()
        self.app.set_cache_mask(harness.Atspi.Cache.NONE)

    def setUp(self):
        super().setUp()
        wait_for("the window to be active", lambda: has_state(self.window, harness.pyatspi.STATE_ACTIVE))

    def memo(self):
        return next(
            accessible
            for accessible in descendants(self.window)
            if has_state(accessible, harness.pyatspi.STATE_MULTI_LINE)
        )

    def window_id(self):
        return run("xdotool", "search", "--pid", str(self.program.pid), "--name", "^Simulation$").split()[0]

    def run_count(self, text):
        """Types text over the whole count and clicks Start."""
        click(self.count)
        keys("ctrl+a")
        type_text(text)
        wait_for(f"the count to read {text!r}", lambda: text_of(self.count) == text)
        click(self.start)

    def error_box(self, message):
        """Waits for the error box, checks it and closes it with Enter."""
        box = wait_for("an error box", lambda: find(self.app, ERROR_CAPTION, harness.pyatspi.ROLE_ALERT))
        wait_for(f"the message {message!r}", lambda: find(box, message))
        self.assertIsNotNone(find(box, ERROR_ICON_NAME))
        wait_for("the error box to take the keyboard", lambda: has_state(box, harness.pyatspi.STATE_ACTIVE))
        keys("Return")
        wait_for("the error box to close", lambda: find(self.app, ERROR_CAPTION, harness.pyatspi.ROLE_ALERT) is None)


class WindowTest(ProgramTest):
    def test_screen_readers_see_a_frame(self):
        self.assertEqual(self.window.getRole(), harness.pyatspi.ROLE_FRAME)

    def test_opens_with_100_selected_in_the_count(self):
        self.assertEqual(text_of(self.count), "100")
        self.assertEqual(text_of(self.result), "")
        wait_for("the focus in the count", lambda: has_state(self.count, harness.pyatspi.STATE_FOCUSED))
        self.assertEqual(tuple(self.count.queryText().getSelection(0)), (0, 3))

    def test_window_shows_the_32x32_application_icon(self):
        self.assertIn("Icon (32 x 32)", run("xprop", "-id", self.window_id(), "_NET_WM_ICON"))

    def test_outer_frame_is_859_by_601_at_289_141(self):
        expected = (289, 141, 859, 601)
        # The program corrects its size once the window manager reports the
        # frame, so give it time to settle before comparing.
        try:
            wait_for("the frame to settle", lambda: self.outer_frame() == expected)
        except AssertionError:
            pass
        self.assertEqual(self.outer_frame(), expected)

    def outer_frame(self):
        """Left, top, width and height of the window, frame included."""
        window_id = self.window_id()
        client = run("xwininfo", "-id", window_id)
        x, y, width, height = (
            int(re.search(pattern + r":\s+(-?\d+)", client).group(1))
            for pattern in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        )
        extents = run("xprop", "-id", window_id, "_NET_FRAME_EXTENTS")
        left, right, top, bottom = map(int, re.findall(r"\d+", extents.split("=")[1]))
        return (x - left, y - top, width + left + right, height + top + bottom)


class HighDensityTest(ProgramTest):
    """At twice the density the controls outgrow the window, which scrolls."""

    def display_environment(self):
        return {"QT_QPA_PLATFORM": "xcb", "QT_FONT_DPI": "192"}

    def test_the_focused_count_is_in_view_at_start(self):
        def inside(control):
            box = control.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
            window = self.window.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
            return (
                window.x <= box.x
                and box.x + box.width <= window.x + window.width
                and window.y <= box.y
                and box.y + box.height <= window.y + window.height
            )

        wait_for("the focus in the count", lambda: has_state(self.count, harness.pyatspi.STATE_FOCUSED))
        wait_for("the count in view", lambda: inside(self.count))
        # Not all of the controls fit: the window scrolls.
        self.assertFalse(inside(self.quit))


class ToolkitOptionsTest(ProgramTest):
    # The program takes no command line; the toolkit would read these.
    arguments = ("-qwindowtitle", "Fremd", "-reverse", "-style", "windows")

    def test_change_neither_the_title_nor_the_layout(self):
        # setUp found the window by its title "Simulation".
        self.assertIsNone(find(self.app, "Fremd"))
        window = self.window.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
        start = self.start.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
        quit_button = self.quit.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
        # Not mirrored: Start lies at 152 in the client, "Beenden" at 728.
        self.assertEqual(quit_button.x - start.x, 728 - 152)
        self.assertLess(start.x - window.x, 200)


def display_in_use(number):
    """Whether an X server may hold display :number. Besides its socket file
    and lock file in /tmp, a server listens on an abstract socket, which
    belongs to the network namespace and not to the file system: a chroot
    with its own /tmp sees no files of the host's servers, yet they answer."""
    if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        return True
    with open("/proc/net/unix") as sockets:
        return any(line.split()[-1] == f"@/tmp/.X11-unix/X{number}" for line in sockets if line.strip())


# Whether the program runs natively rather than under qemu, which needs more
# files and stack itself and starts the program by its own name.
NATIVE = os.environ.get("GESCHENK_E2E_NATIVE") == "1"
# AddressSanitizer and qemu need far more address space than the program.
ADDRESS_LIMITS = os.environ.get("GESCHENK_E2E_ADDRESS_LIMITS") == "1"
# Whether the machine has no graphics device that eglfs could draw on (a
# virtual machine without one, a container), as eglfs looks for one.
NO_GRAPHICS_DEVICE = not glob.glob("/sys/class/drm/card*") and not glob.glob("/dev/dri/card*")


def limited(**limits):
    """What lowers the given resource limits (soft, hard) in the program's
    process before it starts, as ulimit does in a shell."""

    def lower():
        for name, values in limits.items():
            resource.setrlimit(getattr(resource, name), values)

    return lower


class Start(typing.NamedTuple):
    """A start of the program from a shell: the variables set (None removes
    one) over an environment with the X server and no Wayland display or
    platform, the limits lowered, the name it is started by, and the line
    after the title with which it ends with status 1 (a pattern), or None
    where it shows the window with its text; there the line it prints (a
    pattern), or None where it prints nothing."""

    name: str
    variables: dict
    line: typing.Optional[str]
    limits: typing.Optional[typing.Callable] = None
    program_name: typing.Optional[str] = None
    title: str = "geschenk-simulation"
    note: typing.Optional[str] = None


def starts():
    """Every start the tests try, in one table."""
    dead = next(n for n in range(90, 200) if not display_in_use(n))
    x_server = {"DISPLAY": os.environ["DISPLAY"]}
    no_display = {"DISPLAY": None}
    # On the X server with accessibility on, where the event library
    # aborted for want of files.
    accessible = {**x_server, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
    platforms = r"vorhanden sind: ([a-z0-9-]+, )*xcb(, [a-z0-9-]+)*\."
    missing = "Kein Bildschirm für das Fenster: "
    scale = r"wird nicht beachtet; möglich ist ein Maßstab von 0\.5 bis 10\."
    density = r"wird nicht beachtet; möglich sind 48 bis 960 Punkte pro Zoll\."
    # A fontconfig configuration that names no font.
    no_fonts = os.path.join(harness.session.workdir, "no-fonts.conf")
    with open(no_fonts, "w") as config:
        config.write('<?xml version="1.0"?>\n<fontconfig/>\n')
    rows = [
        Start("DISPLAY unset", no_display, missing + r"DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt\."),
        Start("dead server", {"DISPLAY": f":{dead}"}, missing + rf"die Anzeige „:{dead}“ ist nicht erreichbar\."),
        Start(
            "no compositor",
            {**no_display, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "nirgends"},
            missing + r"die Anzeige „nirgends“ ist nicht erreichbar\.",
        ),
        # The display named is the one the platform tried, not the X server beside it.
        Start(
            "no compositor, an X server",
            {**x_server, "QT_QPA_PLATFORM": "wayland"},
            missing + r"die Anzeige „wayland-0“ ist nicht erreichbar\.",
        ),
        # libwayland's own complaint does not come before the line.
        Start(
            "no compositor, no runtime folder",
            {**no_display, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "nirgends", "XDG_RUNTIME_DIR": None},
            missing + r"die Anzeige „nirgends“ ist nicht erreichbar \(XDG_RUNTIME_DIR ist nicht gesetzt\)\.",
        ),
        # Qt's notice of the folder it takes instead is not printed.
        Start("no runtime folder", {**x_server, "XDG_RUNTIME_DIR": None}, None),
        # The toolkit tries the Wayland display first, then opens the window
        # on X: what it said of the display it did not reach is not printed.
        Start("a Wayland display not reached, an X server", {**x_server, "WAYLAND_DISPLAY": "nirgends"}, None),
        Start(
            "a Wayland display not reached, an X server, no runtime folder",
            {**x_server, "WAYLAND_DISPLAY": "nirgends", "XDG_RUNTIME_DIR": None},
            None,
        ),
        # Scales that would leave nothing to see are ignored, each said in a
        # line; the window opens at the screen's own scale.
        *(
            Start(
                f"QT_SCALE_FACTOR={value}", {"QT_SCALE_FACTOR": value}, None, note=f"QT_SCALE_FACTOR „{value}“ {scale}"
            )
            for value in ("0", "1e9", "-1")
        ),
        *(
            Start(f"QT_FONT_DPI={value}", {"QT_FONT_DPI": value}, None, note=f"QT_FONT_DPI „{value}“ {density}")
            for value in ("1", "100000")
        ),
        Start(
            "no fonts",
            {"FONTCONFIG_FILE": no_fonts},
            r"Keine Schrift für das Fenster: das System hat keine, die Ziffern zeigt\.",
        ),
        # The platform that draws its windows nowhere, into memory.
        Start("minimal", {"QT_QPA_PLATFORM": "minimal"}, r"Die Plattform „minimal“ kann das Fenster nicht zeigen\."),
        # Not taken for a missing display, and the platforms there are named.
        Start(
            "unknown platform",
            {"QT_QPA_PLATFORM": "nirgends"},
            r"Die Plattform „nirgends“ für das Fenster gibt es nicht; " + platforms,
        ),
        # A line break in the name shows as its picture, as in the error box.
        Start(
            "two unknown platforms, a line break",
            {"QT_QPA_PLATFORM": "nir\ngends;bogus"},
            "Die Plattformen „nir\u240agends“, „bogus“ für das Fenster gibt es nicht; " + platforms,
        ),
        # A framebuffer that is not there, as on a machine without one (a
        # Raspberry Pi has one at the default /dev/fb0).
        Start(
            "framebuffer without a device",
            {**no_display, "QT_QPA_PLATFORM": "linuxfb:fb=/nonexistent/fb0"},
            missing + r"die Plattform „linuxfb“ hat keinen gefunden\.",
        ),
        Start(
            "a platform of Vulkan windows alone",
            {**no_display, "QT_QPA_PLATFORM": "vkkhrdisplay"},
            r"Die Plattform „vkkhrdisplay“ kann das Fenster nicht zeigen\.",
        ),
    ]
    if NO_GRAPHICS_DEVICE:
        rows.append(
            Start(
                "eglfs without a graphics device",
                {**no_display, "QT_QPA_PLATFORM": "eglfs"},
                missing + r"die Plattform „eglfs“ hat kein Grafikgerät \(DRM\) gefunden\.",
            )
        )
    if NATIVE:
        rows += [
            Start(
                "ulimit -n 8",
                accessible,
                r"Zu wenige Dateideskriptoren für das Fenster: \d frei, mindestens 64 nötig \(ulimit -n\)\.",
                limited(RLIMIT_NOFILE=(8, 8)),
            ),
            Start(
                "ulimit -s 80",
                accessible,
                r"Zu wenig Stapelspeicher für das Fenster: 80 KiB erlaubt, mindestens \d+ KiB nötig \(ulimit -s\)\.",
                limited(RLIMIT_STACK=(80 * 1024, 80 * 1024)),
            ),
            # A right-to-left override in the program's name cannot turn the line.
            Start(
                "a bidi control in the name",
                no_display,
                missing + r"DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt\.",
                program_name="geschenk\u202e-simulation",
                title="geschenk<U\\+202E>-simulation",
            ),
        ]
    if ADDRESS_LIMITS:
        rows.append(
            Start(
                "ulimit -v 80000",
                accessible,
                r"Zu wenig Adressraum für das Fenster: 80000 KiB erlaubt, mindestens 524288 KiB nötig \(ulimit -v\)\.",
                limited(RLIMIT_AS=(80000 * 1024, 80000 * 1024)),
            )
        )
    return rows


def dark_pixels(window):
    """How many pixels of the window are nearly black, as its text is: none
    where it draws no text, as an empty grey window, or where the window is
    not mapped (import then reads nothing)."""
    picture = subprocess.run(
        ["import", "-window", window, "-depth", "8", "gray:-"], capture_output=True, timeout=TIMEOUT
    ).stdout
    return sum(1 for value in picture if value < 64)


class StartsTest(unittest.TestCase):
    """Where the window cannot be shown, the program says why in one German
    line and ends with status 1; where it can, it shows it and says nothing."""

    def spawn(self, start, workdir):
        removed = ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
        environment = {key: value for key, value in os.environ.items() if key not in removed}
        # The compositor's socket would be looked for in the runtime folder.
        environment["XDG_RUNTIME_DIR"] = workdir
        for key, value in start.variables.items():
            if value is None:
                environment.pop(key, None)
            else:
                environment[key] = value
        # The option is ignored: were it read, the program would start.
        return subprocess.Popen(
            [start.program_name or harness.PROGRAM, "-platform", "offscreen"],
            executable=harness.PROGRAM,
            env=environment,
            cwd=workdir,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
            text=True,
            preexec_fn=start.limits,
        )

    def test_each_start_ends_with_one_german_line_or_shows_the_window(self):
        for start in starts():
            with self.subTest(start.name), tempfile.TemporaryDirectory() as workdir:
                program = self.spawn(start, workdir)
                if start.line is None:
                    window = ("xdotool", "search", "--pid", str(program.pid), "--name", "^Simulation$")
                    try:
                        wait_for("the window", lambda: run(*window))
                        # Where a setting was ignored, the window must draw
                        # its text as well, not stand empty. The process has
                        # more than one window of the name (not all of them
                        # mapped), listed in no fixed order: the one that
                        # draws counts.
                        if start.note is not None:
                            wait_for(
                                "the window's text",
                                lambda: any(dark_pixels(shown) > 1000 for shown in run(*window).split()),
                            )
                    finally:
                        program.kill()
                    stderr = program.communicate(timeout=TIMEOUT)[1]
                    if start.note is None:
                        self.assertEqual(stderr, "")
                    else:
                        self.assertRegex(stderr, f"^{start.title}: {start.note}\n$")
                    continue
                try:
                    stderr = program.communicate(timeout=TIMEOUT)[1]
                except subprocess.TimeoutExpired:
                    program.kill()
                    program.communicate()
                    self.fail(f"still running after {TIMEOUT:.0f} s")
                self.assertEqual(program.returncode, 1, stderr)  # an abort gives -6, the event library's -5
                self.assertEqual(os.listdir(workdir), [])  # no core file
                self.assertEqual(len(stderr.splitlines()), 1, stderr)
                self.assertRegex(stderr, f"^{start.title}: {start.line}\n$")


@unittest.skipUnless(NATIVE, "qemu and the script that starts it need more files than the program")
class FewFilesTest(ProgramTest):
    """A soft limit of open files below the hard one is raised: the window comes."""

    limits = staticmethod(limited(RLIMIT_NOFILE=(8, resource.getrlimit(resource.RLIMIT_NOFILE)[1])))

    def test_window_opens_with_a_soft_limit_of_8_files(self):
        self.assertEqual(text_of(self.count), "100")


class StartTest(ProgramTest):
    def test_typed_count_gives_a_relative_frequency(self):
        # The count starts selected, so typing replaces it.
        type_text("1000")
        wait_for("the count to read 1000", lambda: text_of(self.count) == "1000")
        click(self.start)
        self.wait_for_frequency()
        run("xdotool", "mousemove", "--sync", "0", "0")  # no hover glow in the picture
        run("import", "-window", self.window_id(), "-frame", SCREENSHOT)

    def test_error_boxes_leave_the_result_and_the_window_usable(self):
        self.run_count("1000")
        shown = self.wait_for_frequency().group()

        self.run_count("abc")
        self.error_box(rejection("abc"))
        wait_for("the focus back on Start", lambda: has_state(self.start, harness.pyatspi.STATE_FOCUSED))
        self.assertEqual(text_of(self.result), shown)

        self.run_count("0")
        self.error_box("Ungültige Gleitkommaoperation.")
        self.assertEqual(text_of(self.result), shown)

        # Clear the result, so the next run is seen to arrive.
        click(self.result)
        keys("ctrl+a", "Delete")
        wait_for("the result to be empty", lambda: text_of(self.result) == "")
        self.run_count("1000")
        self.wait_for_frequency()


class ArabicSeparatorTest(ProgramTest):
    """Egypt's Arabic has its own decimal separator, U+066B; the digits stay ASCII."""

    def display_environment(self):
        return {"QT_QPA_PLATFORM": "xcb", "LC_ALL": "ar_EG.UTF-8"}

    def test_the_result_shows_the_locales_separator(self):
        type_text("1000")
        wait_for("the count to read 1000", lambda: text_of(self.count) == "1000")
        click(self.start)
        shown = wait_for("a frequency with U+066B", lambda: re.fullmatch("0\u066b[0-9]{1,3}", text_of(self.result)))
        self.assertTrue(0.55 < float(shown.group().replace("\u066b", ".")) < 0.72, shown.group())


class PasteTest(ProgramTest):
    def test_the_middle_button_pastes_the_selections_first_line(self):
        memo = self.memo()
        area = memo.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
        # Dragging over the memo's first lines selects them, line breaks included.
        run(
            "xdotool",
            "mousemove",
            "--sync",
            str(area.x + 20),
            str(area.y + 12),
            "mousedown",
            "1",
            "mousemove",
            "--sync",
            str(area.x + area.width // 2),
            str(area.y + area.height // 2),
            "mouseup",
            "1",
        )
        wait_for("a selection over several lines", lambda: memo.queryText().getNSelections() == 1)
        edit = self.count.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
        run(
            "xdotool",
            "mousemove",
            "--sync",
            str(edit.x + edit.width // 2),
            str(edit.y + edit.height // 2),
            "click",
            "2",
        )
        pasted = wait_for(
            "the selection's first line in the count",
            lambda: text_of(self.count).endswith("Fragestellung:") and text_of(self.count),
        )
        self.assertNotIn("Personen", pasted)

    def test_a_drop_of_the_memos_lines_onto_the_count_leaves_them_in_the_memo(self):
        memo = self.memo()
        lines = text_of(memo)
        click(self.count)
        keys("ctrl+a", "Delete")
        wait_for("the count to be empty", lambda: text_of(self.count) == "")
        click(memo)
        keys("ctrl+a")
        wait_for("the memo's text selected", lambda: memo.queryText().getNSelections() == 1)
        area = memo.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
        edit = self.count.queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
        x, y = area.x + 20, area.y + 12
        # The drag starts once the pointer has moved a few pixels with the
        # button held; the edit answers on every move, and the drop follows.
        run(
            "xdotool",
            *("mousemove", "--sync", str(x), str(y), "mousedown", "1"),
            *("mousemove", "--sync", str(x + 20), str(y + 10), "sleep", "0.3"),
            *("mousemove", "--sync", str(edit.x + 5), str(edit.y + edit.height // 2), "sleep", "0.3"),
            *("mousemove", "--sync", str(edit.x + 8), str(edit.y + edit.height // 2), "sleep", "0.3"),
            *("mouseup", "1"),
        )
        wait_for("the memo's first line in the count", lambda: text_of(self.count) == lines.split("\n")[0])
        # The drop took one line of nine: a copy, so the memo keeps them all.
        self.assertEqual(text_of(memo), lines)


class AccessibilityWriteTest(ProgramTest):
    """What a screen reader writes into the edits keeps the rules of a paste."""

    def written(self, edit, write):
        """Empties the edit, writes into it and returns its text once the write has arrived."""
        editable = edit.queryEditableText()
        editable.setTextContents("")
        wait_for("the edit to be empty", lambda: text_of(edit) == "")
        write(editable)
        return wait_for("the write to arrive", lambda: text_of(edit))

    def test_the_count_keeps_the_first_line_of_every_write(self):
        for name, lines in (("LF", "250\n999"), ("CR LF", "250\r\n999"), ("LS", "250\u2028999"), ("FF", "250\f999")):
            with self.subTest(name):
                hold_clipboard(self, lines)
                self.assertEqual(self.written(self.count, lambda editable: editable.pasteText(0)), "250")
                self.assertEqual(
                    self.written(self.count, lambda editable: editable.insertText(0, lines, len(lines))), "250"
                )
                self.assertEqual(self.written(self.count, lambda editable: editable.setTextContents(lines)), "250")

    def test_the_memo_counts_a_cr_lf_as_the_one_line_break_it_stores(self):
        memo = self.memo()
        lines = "1\r\n" * 20000
        stored = "1\n" * 16383 + "1"
        hold_clipboard(self, lines)
        self.assertEqual(self.written(memo, lambda editable: editable.pasteText(0)), stored)
        self.assertEqual(self.written(memo, lambda editable: editable.setTextContents(lines)), stored)

    def test_behind_an_error_box_the_edits_take_no_input_and_say_so(self):
        self.run_count("abc")
        wait_for("an error box", lambda: find(self.app, ERROR_CAPTION, harness.pyatspi.ROLE_ALERT))
        for edit in (self.count, self.result, self.memo()):
            self.assertFalse(has_state(edit, harness.pyatspi.STATE_EDITABLE))
            self.assertFalse(has_state(edit, harness.pyatspi.STATE_SENSITIVE))
        self.count.queryEditableText().setTextContents("1")
        self.error_box(rejection("abc"))
        self.assertEqual(text_of(self.count), "abc")
        for edit in (self.count, self.result, self.memo()):
            self.assertTrue(has_state(edit, harness.pyatspi.STATE_EDITABLE))


class EndTest(ProgramTest):
    def test_beenden_exits_with_status_0(self):
        click(self.quit)
        self.assertEqual(self.wait_for_exit(), 0)

    def test_alt_f4_exits_with_status_0(self):
        # The window manager takes Alt+F4 for the window it holds active,
        # which on a busy machine may lag behind the program's own notion.
        window = int(self.window_id())
        wait_for("the window manager to activate the window", lambda: active_window() == window)
        # A key press that a loaded server drops is pressed again; a second
        # close request to a program already ending changes nothing.
        for _ in range(5):
            keys("alt+F4")
            try:
                self.assertEqual(self.program.wait(timeout=TIMEOUT / 5), 0)
                return
            except subprocess.TimeoutExpired:
                pass
        self.assertEqual(self.wait_for_exit(), 0)


if __name__ == "__main__":
    SCREENSHOT = os.path.abspath(harness.take_arguments(__doc__))
    harness.run_tests()
