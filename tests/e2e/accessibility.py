"""The program as a screen reader reads it, through AT-SPI (pyatspi).

pyatspi finds the accessibility bus through the session bus of the environment it is imported
in, so it is imported only once the private desktop's bus exists.
"""
import contextlib
import os

from desktop_session import DesktopSession, Failure, wait_for

_pyatspi = None


def connect(env):
    """Joins the desktop's accessibility bus."""
    global _pyatspi
    for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
        os.environ[name] = env[name]
    import pyatspi  # noqa: E402  (needs the bus above)
    _pyatspi = pyatspi


@contextlib.contextmanager
def screen_reader_desktop(openbox_config):
    """A private desktop whose accessibility bus this process reads, as a screen reader does.
    One per process: pyatspi stays on the first bus it joins."""
    with DesktopSession(openbox_config) as desktop:
        connect(desktop.env)
        yield desktop


def _children(accessible):
    try:
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    except Exception:  # the object went away while being read
        return []


def _descendants(accessible):
    for child in _children(accessible):
        yield child
        yield from _descendants(child)


def _role(accessible):
    return accessible.getRole()


def _states(accessible):
    return accessible.getState()


def application(pid):
    """The program's accessible application, once it has joined the bus."""
    def find():
        desktop = _pyatspi.Registry.getDesktop(0)
        for app in _children(desktop):
            try:
                if app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        return None
    return wait_for("the program on the accessibility bus", find)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, -1)


def main_window(app, title):
    return wait_for("the accessible main window",
                    lambda: next((c for c in _children(app) if c.name == title), None))


def fields(window):
    """The single-line input fields in their order, and the multi-line result box."""
    texts = [d for d in _descendants(window) if _role(d) == _pyatspi.ROLE_TEXT]
    single = [t for t in texts if not _states(t).contains(_pyatspi.STATE_MULTI_LINE)]
    multi = [t for t in texts if _states(t).contains(_pyatspi.STATE_MULTI_LINE)]
    if len(multi) != 1:
        raise Failure("expected one result box, found %d multi-line texts" % len(multi))
    return single, multi[0]



def focused_field(window):
    """The focused input field's number (1-6) and its selected text, or (None, None) when the
    focus is on another control."""
    single, _ = fields(window)
    for number, field in enumerate(single, start=1):
        if _states(field).contains(_pyatspi.STATE_FOCUSED):
            text = field.queryText()
            if text.getNSelections() == 0:
                return number, ""
            start, end = text.getSelection(0)
            return number, text.getText(start, end)
    return None, None

def alerts(app):
    return [c for c in _children(app) if _role(c) == _pyatspi.ROLE_ALERT and
            _states(c).contains(_pyatspi.STATE_SHOWING)]


def alert_contents(alert):
    """The alert's name (its caption), description, the text it shows and its buttons."""
    texts = [d for d in _descendants(alert) if _role(d) == _pyatspi.ROLE_TEXT]
    buttons = [d for d in _descendants(alert) if _role(d) == _pyatspi.ROLE_PUSH_BUTTON]
    return {
        "name": alert.name,
        "description": alert.description,
        "texts": [text_of(t) for t in texts],
        "buttons": [b.name for b in buttons],
        "button_objects": buttons,
        "text_objects": texts,
    }


def centre_on_screen(accessible):
    extents = accessible.queryComponent().getExtents(_pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2
