#!/usr/bin/python3
"""Walks the five tools of the real quorvane with the keyboard alone (X key events from
xdotool, as a keyboard types them) and checks through the accessibility bus that each key
moves the focus to another control and that the sidebar's arrows, the Tools menu's
shortcuts and its mnemonics switch the tool. Keeps screenshots of the focus ring, light
and dark.

usage: keyboard_walk_test.py --app build/src/quorvane --sources . --screenshots DIR
"""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import app_driver  # noqa: E402
from app_driver import STEP_TIMEOUT, RunningApp, children, find, has_state, showing, wait_until, walk  # noqa: E402

OPTIONS = None
Atspi = None
SESSION = None
RUN_TIMEOUT = 400  # the whole run, below the CTest timeout
MAX_TABS = 40  # more than any tool's controls

# Sidebar rows in order: the tool's string key and the page its controls are on.
TOOLS = [("Analyze", "analysisVC"), ("AI", "ItemListViewController"), ("Summary", "ItemListViewController"),
         ("Duplicate", "ItemListViewController"), ("Creative", "creativeVC")]


def setUpModule():
    global SESSION, Atspi
    SESSION = app_driver.start_desktop(OPTIONS.screenshots)
    unittest.addModuleCleanup(SESSION.stop)
    Atspi = app_driver.Atspi


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], env=SESSION.env, check=True, capture_output=True,
                          text=True, timeout=STEP_TIMEOUT).stdout


def ancestors(node):
    parent = node.get_parent()
    while parent is not None:
        yield parent
        parent = parent.get_parent()


class KeyboardWalkTest(unittest.TestCase):
    appearance = "light"

    @classmethod
    def setUpClass(cls):
        cls.app = RunningApp(SESSION, OPTIONS.app, "en", cls.appearance,
                             os.path.join(OPTIONS.screenshots, f"keyboard-{cls.appearance}.log"))
        cls.addClassCleanup(cls.app.end)
        cls.text = app_driver.strings(OPTIONS.sources, "en")
        cls.window = cls.app.wait_for_main_window()
        cls.window_id = xdotool("search", "--sync", "--onlyvisible", "--pid", str(cls.app.process.pid),
                                "--name", "^Quorvane$").split()[0]
        cls.give_window_the_keyboard()

    @classmethod
    def give_window_the_keyboard(cls):
        # There is no window manager: the test gives the window the keyboard as one would, when
        # the window opens and when an alert over it has closed.
        xdotool("windowfocus", "--sync", cls.window_id)

    def key(self, *keys):
        xdotool("key", "--delay", "60", *keys)

    def focused(self):
        """The innermost control that has the keyboard focus, or None."""
        found = None
        for node in walk(self.window):
            if not has_state(node, Atspi.StateType.FOCUSED) or not showing(node):
                continue
            role = node.get_role()
            if role == Atspi.Role.DOCUMENT_WEB:
                continue  # a web page says it is focused whenever its own frame is
            if role == Atspi.Role.LIST_ITEM and not has_state(node.get_parent(), Atspi.StateType.FOCUSED):
                continue  # the current row of a list that has lost the focus
            found = node
        return found

    def describe(self, node):
        return (node.get_description() or "?", node.get_name() or "", node.get_role_name())

    def within(self, node, description):
        return node is not None and any(
            item.get_description() == description for item in [node, *ancestors(node)])

    def press_until(self, key, condition, what):
        """Presses `key` until `condition(focused)` holds; each press must move the focus to
        another control. Returns the controls visited."""
        visited = []
        current = wait_until(self.focused, STEP_TIMEOUT, "a focused control")
        for _ in range(MAX_TABS):
            if condition(current):
                return visited
            before = self.describe(current)
            self.key(key)
            current = wait_until(lambda: (lambda now: now if now and self.describe(now) != before else None)(
                self.focused()), STEP_TIMEOUT, f"the focus to leave {before} on {key}")
            visited.append(self.describe(current))
        self.fail(f"{what} not reached in {MAX_TABS} presses of {key}; visited {visited}")

    def sidebar_focused(self, node):
        return self.within(node, "sidebarOutlineView")

    def selected_row(self):
        tools = find(self.window, description="sidebarOutlineView", role=Atspi.Role.LIST)
        rows = [child for child in children(tools) if child.get_role() == Atspi.Role.LIST_ITEM]
        picked = [row.get_name() for row in rows if has_state(row, Atspi.StateType.SELECTED)]
        return picked[0] if len(picked) == 1 else None

    def page_showing(self, description):
        return showing(find(self.window, description=description))

    def tool_is(self, row):
        key, page = TOOLS[row]
        wait_until(lambda: self.selected_row() == self.text[key] and self.page_showing(page), STEP_TIMEOUT,
                   f"tool {key} picked and its page {page} showing (selected: {self.selected_row()})")

    def alerts(self):
        return [window for window in self.app.windows()
                if window.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG) and showing(window)]

    def answer_alert_with_return(self, text_key):
        """Return answers the alert that says `text_key`'s text."""
        alert = wait_until(self.alerts, STEP_TIMEOUT, f"the alert {text_key!r}")[0]
        shown = " ".join(node.get_name() for node in walk(alert)
                         if node.get_role() == Atspi.Role.LABEL and node.get_name())
        self.assertIn(self.text[text_key], shown)
        self.key("Return")
        wait_until(lambda: not showing(alert), STEP_TIMEOUT, "the alert closed")
        self.give_window_the_keyboard()

    def screenshot(self, name):
        self.app.screenshot(self.window, os.path.join(OPTIONS.screenshots, f"keyboard-{self.appearance}-{name}.png"))

    def test_walks_the_five_tools_with_the_keyboard(self):
        tab_orders = {}
        # From the first control the window focuses, Tab reaches the sidebar.
        self.press_until("Tab", self.sidebar_focused, "the sidebar")
        # The window opens on the first tool with no row picked yet: Space picks it.
        self.assertTrue(self.page_showing("analysisVC"))
        self.key("space")
        self.tool_is(0)
        self.screenshot("0-sidebar")
        for row, (key, page) in enumerate(TOOLS):
            with self.subTest(tool=key):
                if row > 0:
                    self.key("Down")
                    self.tool_is(row)
                    if key == "Creative":
                        # The gallery pages to its end once the whole list fits the window.
                        self.answer_alert_with_return("nomore")
                # Tab leads into the tool's page, Shift+Tab back to the sidebar.
                tab_orders[key] = self.press_until("Tab", lambda node: self.within(node, page), f"{page}")
                self.screenshot(f"{row}-{key}-focus")
                self.press_until("shift+Tab", self.sidebar_focused, "the sidebar again")
        # The list tools share one page: the same controls, in the same order, lead into it.
        self.assertEqual(tab_orders["AI"][-1], tab_orders["Summary"][-1])

        # Tools menu shortcuts and mnemonics.
        self.key("ctrl+1")
        self.tool_is(0)
        self.key("ctrl+4")
        self.tool_is(3)
        # Alt+T opens Tools, R picks "AI Rewrite" in it.
        self.key("alt+t")
        self.key("r")
        self.tool_is(1)
        # Alt+A presses the run button of the list page: with no text, the page says so.
        self.key("alt+a")
        self.screenshot("alert")
        self.answer_alert_with_return("contentLess")
        self.key("ctrl+1")
        self.tool_is(0)


class KeyboardWalkInDarkTest(KeyboardWalkTest):
    appearance = "dark"


if __name__ == "__main__":
    app_driver.main(sys.modules[__name__], RUN_TIMEOUT)
