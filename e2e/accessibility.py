"""Finding and reading the program's controls on the accessibility bus, as a
screen reader would, and ending the servers a test started; shared by the
end-to-end tests."""

import contextlib
import subprocess
import time

TIMEOUT = 60.0

# The accessible names of the window and its controls, and the error box's caption.
WINDOW_NAME = "Simulation"
COUNT_NAME = "Anzahl der Versuche(max.999000000):"
RESULT_NAME = "Rel.Häufigkeit h ="
START_NAME = "Start der Simulation"
QUIT_NAME = "Beenden"
ERROR_CAPTION = "geschenk-simulation"
# What a run of 1000 trials shows to a German user: a multiple of 1/1000,
# so "0", "1" or "0," and 1 to 3 digits.
FREQUENCY_OF_1000_TRIALS = r"0|1|0,\d{1,3}"


def rejection(text):
    """The error box's message for a rejected count: the quote is a bidi
    isolate after a left-to-right mark, so the sentence reads left to right."""
    return f"\u200e'\u2068{text}\u2069' ist kein gültiger Integerwert."


def wait_for(what, probe, timeout=TIMEOUT, failure_note=lambda: ""):
    """Polls probe() until it returns something true and returns that.

    failure_note() is appended to the error when it gives up, to point at
    whatever the test kept of the failure."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # the bus or the window may still be coming up
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up after {timeout:.0f} s waiting for {what}" f"{failure_note()}")
        time.sleep(0.1)


def stop_processes(processes):
    """Ends the processes, the last started first, each politely if it listens."""
    for process in reversed(processes):
        process.terminate()
        try:
            process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            process.kill()


@contextlib.contextmanager
def stopped_on_failure(session):
    """Stops the session again when starting it, or what follows in the block,
    fails: tearDownModule does not run after a failed setUpModule."""
    try:
        yield
    except BaseException:
        session.stop()
        raise


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, name, role=None):
    for accessible in descendants(root):
        if accessible.name.strip() == name and (role is None or accessible.getRole() == role):
            return accessible
    return None


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def application_of(process):
    """The process's application on the accessibility bus, or None."""
    import pyatspi  # only once the bus is up: libatspi looks for it on import

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == process.pid:
            return app
    return None
