"""Finding and reading the program's controls on the accessibility bus, as a
screen reader would."""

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


ERROR_ICON_NAME = "Fehlersymbol"


def rejection(text):
    """The error box's message for a rejected count as a screen reader reads
    it: without the marks that isolate the quote where the box draws it."""
    return f"'{text}' ist kein gültiger Integerwert."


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
