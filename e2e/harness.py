"""What the end-to-end tests on every display system share: the session of
servers a test module starts once, the program started afresh for each test
and found on the accessibility bus, and the patient waits.

A test module names its session in setUpModule (start_session) and its
arguments in its main (take_arguments, run_tests)."""

import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from accessibility import (
    COUNT_NAME,
    FREQUENCY_OF_1000_TRIALS,
    QUIT_NAME,
    RESULT_NAME,
    START_NAME,
    WINDOW_NAME,
    application_of,
    find,
    text_of,
)

TIMEOUT = 60.0

PROGRAM = ""

# Filled in by start_session once the accessibility bus is up: libatspi looks
# for the bus on import, so they may only be imported after that.
pyatspi = None
Atspi = None
session = None


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true and returns that.

    When it gives up, the error points at whatever the session kept of the
    failure."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # the bus or the window may still be coming up
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up after {timeout:.0f} s waiting for {what}{session.failure_note()}")
        time.sleep(0.1)


class Session:
    """The servers of a test module, started once, with their logs in a
    private folder that a failure keeps."""

    def __init__(self, prefix):
        self.processes = []
        self.workdir = tempfile.mkdtemp(prefix=prefix)
        self.keep_logs = False

    def start(self):
        raise NotImplementedError

    def log_path(self, program):
        """The log of the processes that spawn started from program."""
        return os.path.join(self.workdir, os.path.basename(program) + ".log")

    def spawn(self, *command, **options):
        """Starts command with its output in its log, unless options take stdout."""
        with open(self.log_path(command[0]), "ab") as log:
            options.setdefault("stdout", log)
            process = subprocess.Popen(command, stderr=log, **options)
        self.processes.append(process)
        return process

    def make_locales(self, names):
        """Makes the C library's locales named (such as "de_DE.UTF-8") where
        the machine lacks one, into a folder of the session's that LOCPATH
        then names: the programs read their regional settings from them."""
        made = subprocess.run(["locale", "-a"], check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout
        made = {name.lower().replace("-", "") for name in made.split()}
        if all(name.lower().replace("-", "") in made for name in names):
            return
        folder = os.path.join(self.workdir, "locales")
        os.mkdir(folder)
        # Made into folders of their own (a path): a bare name would go into
        # the machine's locale archive.
        for name in names:
            language, charset = name.split(".")
            subprocess.run(
                ["localedef", "-i", language, "-f", charset, os.path.join(folder, name)],
                capture_output=True,
                timeout=TIMEOUT,
            )
            if not os.path.exists(os.path.join(folder, name, "LC_NUMERIC")):
                raise RuntimeError(f"localedef could not make {name}")
        os.environ["LOCPATH"] = folder

    def did_not_start(self, server, name):
        """The error for a server that spawn started and that never got ready:
        its own error output says why."""
        with contextlib.suppress(subprocess.TimeoutExpired):
            server.wait(timeout=5)  # for its last words
        self.keep_logs = True
        with open(self.log_path(server.args[0]), errors="replace") as log:
            output = log.read().strip()
        return RuntimeError(
            f"{name} did not start; it wrote:\n{output}" if output else f"{name} did not start, silently"
        )

    def failure_note(self):
        """What an error appends to point at the logs, which are then kept."""
        self.keep_logs = True
        return f" (logs in {self.workdir})"

    def stop(self):
        """Ends the processes, the last started first, each politely if it listens."""
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                process.kill()
            if process.stdout:
                process.stdout.close()
        if not self.keep_logs:
            shutil.rmtree(self.workdir, ignore_errors=True)


@contextlib.contextmanager
def stopped_on_failure(started):
    """Stops the session again when starting it, or what follows in the block,
    fails: tearDownModule does not run after a failed setUpModule."""
    try:
        yield
    except BaseException:
        started.stop()
        raise


def start_session(new_session, accessibility=True):
    """Starts the test module's session, then reaches for its accessibility bus
    unless it has none."""
    global pyatspi, Atspi, session
    session = new_session
    with stopped_on_failure(session):
        session.start()
        if not accessibility:
            return
        import pyatspi as imported_pyatspi
        from gi.repository import Atspi as imported_atspi
    pyatspi, Atspi = imported_pyatspi, imported_atspi


def stop_session():
    session.stop()


class ProgramTest(unittest.TestCase):
    """Starts the program before each test, finds its window and controls,
    and makes sure it is gone after."""

    arguments = ()
    # What the program's process runs before the program, to lower its limits.
    limits = None

    def setUp(self):
        self.start_program()
        self.find_controls()

    def display_environment(self):
        """The variables that put the program on the session's display."""
        raise NotImplementedError

    def start_program(self):
        # A German user (a decimal comma), unless the test names another.
        environment = {
            **os.environ,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LC_ALL": "de_DE.UTF-8",
            **self.display_environment(),
        }
        self.program = session.spawn(PROGRAM, *self.arguments, env=environment, preexec_fn=self.limits)
        self.addCleanup(self.end_program)
        self.app = wait_for("the program on the accessibility bus", lambda: application_of(self.program))

    def find_controls(self):
        # Only the window's name is certain: its role depends on its class.
        self.window = wait_for(f"the window {WINDOW_NAME!r}", lambda: find(self.app, WINDOW_NAME))
        self.count = wait_for(
            f"the edit named {COUNT_NAME!r}", lambda: find(self.window, COUNT_NAME, pyatspi.ROLE_TEXT)
        )
        self.result = wait_for(
            f"the edit named {RESULT_NAME!r}", lambda: find(self.window, RESULT_NAME, pyatspi.ROLE_TEXT)
        )
        self.start = find(self.window, START_NAME, pyatspi.ROLE_PUSH_BUTTON)
        self.quit = find(self.window, QUIT_NAME, pyatspi.ROLE_PUSH_BUTTON)
        self.assertIsNotNone(self.start)
        self.assertIsNotNone(self.quit)

    def end_program(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait(timeout=TIMEOUT)

    def wait_for_exit(self):
        """The program's exit status, once it has ended by itself."""
        try:
            return self.program.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail(f"the program was still running after {TIMEOUT:.0f} s{session.failure_note()}")

    def wait_for_frequency(self):
        return wait_for("a relative frequency", lambda: re.fullmatch(FREQUENCY_OF_1000_TRIALS, text_of(self.result)))


def take_arguments(usage):
    """Takes the program from the command line, and returns the argument
    after it, the test module's own; the rest is unittest's."""
    global PROGRAM
    if len(sys.argv) < 3:
        sys.exit(usage)
    PROGRAM = os.path.abspath(sys.argv[1])
    return sys.argv[2]


def run_tests():
    # pyatspi's own deprecation warnings would bury the report.
    unittest.main(module="__main__", argv=sys.argv[:1] + sys.argv[3:], verbosity=2, warnings="ignore")
