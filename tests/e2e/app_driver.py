"""Drives the real quorvane as a person would, through the accessibility bus: the private
desktop, the app's windows and the nodes in them, its alerts and screenshots. Shared by
the end-to-end tests."""

import argparse
import json
import os
import signal
import sys
import time
import unittest

from desktop_session import DesktopSession
import xwd_screenshot

Atspi = None  # imported once the private session bus exists (start_desktop)

STARTUP_TIMEOUT = 90
STEP_TIMEOUT = 20


def start_desktop(screenshots, width=1600, height=1000):
    """A private desktop for a whole test module (libatspi finds its bus once, from the
    environment), with a screen of width x height. Nothing is configured, so the app
    serves itself from its embedded engine. The caller stops the session."""
    global Atspi
    os.makedirs(screenshots, exist_ok=True)
    session = DesktopSession(os.path.join(screenshots, "session.log"), width, height)
    try:
        session.start()
    except Exception:
        session.stop()
        raise
    for key in list(session.env):
        if key.startswith("QUORVANE_"):
            del session.env[key]
    os.environ.update(session.env)
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi as atspi
    Atspi = atspi
    Atspi.init()
    return session


def strings(sources, localisation):
    """The app's string tables for one localisation, merged."""
    folder = os.path.join(sources, "src", "resources", "strings")
    table = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(f".{localisation}.json"):
            with open(os.path.join(folder, name), encoding="utf-8") as stream:
                table.update(json.load(stream))
    return table


def wait_until(condition, timeout, what):
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            result = condition()
            if result:
                return result
        except Exception as error:  # the tree changes under our feet; try again
            last_error = error
        time.sleep(0.2)
    raise AssertionError(f"timed out after {timeout} s waiting for {what}"
                         + (f" (last error: {last_error})" if last_error else ""))


def children(node):
    found = []
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            found.append(child)
    return found


def walk(node, depth=40):
    yield node
    try:
        if depth == 0 or node.get_role() == Atspi.Role.DOCUMENT_WEB:
            return  # web page content is the page's own business
        below = children(node)
    except Exception:  # the node left the tree while it was walked (a page being replaced)
        return
    for child in below:
        yield from walk(child, depth - 1)


def find(root, description=None, name=None, role=None):
    for node in walk(root):
        if description is not None and node.get_description() != description:
            continue
        if name is not None and node.get_name() != name:
            continue
        if role is not None and node.get_role() != role:
            continue
        return node
    return None


def web_nodes(node, depth=60):
    """A web page's accessible nodes, depth first (the web view exposes them with
    QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY)."""
    yield node
    if depth:
        for child in children(node):
            yield from web_nodes(child, depth - 1)


def has_state(node, state):
    return node.get_state_set().contains(state)


def showing(node):
    return node is not None and has_state(node, Atspi.StateType.SHOWING)


def item_descriptions(split):
    """Descriptions of the pages a split shows, from left to right (the divider
    handles carry none)."""
    pages = [child for child in children(split) if child.get_description() and showing(child)]
    pages.sort(key=lambda page: page.get_extents(Atspi.CoordType.SCREEN).x)
    return [page.get_description() for page in pages]


def click(node, button="b1c"):
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(extents.x + extents.width // 2, extents.y + extents.height // 2, button)


def point_at(node):
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(extents.x + extents.width // 2, extents.y + extents.height // 2, "abs")


def pick_tool(window, label):
    """Clicks the sidebar row whose accessible name is `label` and waits for its selection."""
    tools = find(window, description="sidebarOutlineView", role=Atspi.Role.LIST)

    def row():
        return next(item for item in children(tools) if item.get_name() == label)

    click(row())
    wait_until(lambda: has_state(row(), Atspi.StateType.SELECTED), STEP_TIMEOUT, f"row {label!r} selected")


def type_text(text):
    Atspi.generate_keyboard_event(0, text, Atspi.KeySynthType.STRING)


def press_key(keysym):
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)


class RunningApp:
    """One launch of the app on the session, in a localisation and an appearance."""

    def __init__(self, session, app_path, localisation, appearance, log_path, extra_env=None, arguments=()):
        self.session = session
        env = {
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QTWEBENGINE_DISABLE_SANDBOX": "1",
            "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY": "1",
            "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu",
            "QUORVANE_LOCALISATION": localisation,
            "QUORVANE_APPEARANCE": appearance,
        }
        env.update(extra_env or {})
        self.process = session.launch([app_path, *arguments], env, log_path)

    def end(self):
        self.session.end(self.process)

    def windows(self):
        """The app's top-level windows (frames, dialogs, alerts, menus)."""
        if self.process.poll() is not None:
            raise RuntimeError(f"quorvane exited with {self.process.returncode}")
        for application in children(Atspi.get_desktop(0)):
            if application.get_process_id() != self.process.pid:
                continue
            application.set_cache_mask(Atspi.Cache.NONE)
            return children(application)
        return []

    def window(self, description, name=None):
        """The showing window that stands for `description` (and carries `name`), or None."""
        for window in self.windows():
            if (window.get_description() == description and (name is None or window.get_name() == name)
                    and showing(window)):
                return window
        return None

    def wait_for_main_window(self):
        return wait_until(lambda: self.window("MainWindowController", "Quorvane"), STARTUP_TIMEOUT,
                          "the main window on the accessibility bus")

    def answer_alerts(self, before_press=None):
        """Presses the button of each modal alert the app shows; returns the alerts' texts.
        before_press(alert, text), when given, sees each alert before it is answered."""
        texts = []
        for window in self.windows():
            if window.get_role() not in (Atspi.Role.ALERT, Atspi.Role.DIALOG) or not showing(window):
                continue
            texts.append(" ".join(node.get_name() for node in walk(window)
                                  if node.get_role() == Atspi.Role.LABEL and node.get_name()))
            if before_press is not None:
                before_press(window, texts[-1])
            button = find(window, role=Atspi.Role.PUSH_BUTTON)
            if button is None:
                raise AssertionError(f"an alert without a button: {texts[-1]!r}")
            click(button)
            wait_until(lambda: not showing(window), STEP_TIMEOUT, "the alert closed")
        return texts

    def still_screen(self, timeout=5):
        """The screen's pixels once they stop changing (pages and charts paint after the
        tree changes), or after `timeout` seconds."""
        previous = None
        deadline = time.monotonic() + timeout
        while True:
            current = xwd_screenshot.read_rgb(self.session.screen_file())[2]
            if current == previous or time.monotonic() > deadline:
                return current
            previous = current
            time.sleep(0.4)

    def screenshot(self, node, path):
        """Saves the part of the screen that `node` covers once the screen is still; returns
        its pixels."""
        self.still_screen()
        return xwd_screenshot.save(self.session.screen_file(), path, node.get_extents(Atspi.CoordType.SCREEN))


def main(module, run_timeout):
    """Runs a test module under a time limit, with its options (--app, --sources,
    --screenshots) in module.OPTIONS; on the limit or a kill, the module's SESSION and
    everything it started end too (they lead their own process groups)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--screenshots", required=True)
    module.OPTIONS, rest = parser.parse_known_args()

    def abandon(signum, _frame):
        print(f"e2e: stopping on signal {signum}", file=sys.stderr)
        if module.SESSION is not None:
            module.SESSION.stop()
        os._exit(1)

    signal.signal(signal.SIGTERM, abandon)
    signal.signal(signal.SIGALRM, abandon)
    signal.alarm(run_timeout)
    unittest.main(module=module, argv=[sys.argv[0], "-v"] + rest, warnings="ignore")
