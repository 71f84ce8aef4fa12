#!/usr/bin/python3
"""Uses the real quorvane as a person would, through the accessibility bus: picks each
tool in the sidebar, checks which pages the window then holds, types into the analysis
text and reads its count back, rewrites a text on the embedded engine in both
appearances. Keeps a screenshot of each tool.

usage: app_accessibility_test.py --app build/src/quorvane --sources . --screenshots DIR
"""

import argparse
import json
import os
import re
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import DesktopSession  # noqa: E402
import xwd_screenshot  # noqa: E402

OPTIONS = None
Atspi = None  # imported once the private session bus exists

STARTUP_TIMEOUT = 90
STEP_TIMEOUT = 20
RUN_TIMEOUT = 450  # the whole run, below the CTest timeout
REWRITE_TIMEOUT = 60

# A text the offline rewriter has words to change in (typed as it is, in every localisation).
REWRITE_SAMPLE = ("Our new coffee is very good and it is really cheap. "
                  "Buy it now because it will help you start the day quickly.")

# Sidebar rows in order, with what the window holds once a row is picked: the pages
# of the main split and, for the list tools, the pages of the detail split beside it.
TOOLS = [
    ("Analyze", ["SidebarViewController", "analysisVC", "postVCID"], None),
    ("AI", ["SidebarViewController", "DetailSplitViewController"], ["ItemListViewController"]),
    ("Summary", ["SidebarViewController", "DetailSplitViewController"],
     ["ItemListViewController", "MDetailViewController"]),
    ("Duplicate", ["SidebarViewController", "DetailSplitViewController"],
     ["ItemListViewController", "DuplicateID"]),
    ("Creative", ["SidebarViewController", "creativeVC"], None),
]

CONTROL_ROLES = None  # filled after import: roles that must carry a name


def strings(localisation):
    """The app's string tables for one localisation, merged."""
    folder = os.path.join(OPTIONS.sources, "src", "resources", "strings")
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
    if depth == 0 or node.get_role() == Atspi.Role.DOCUMENT_WEB:
        return  # web page content is the chart's own business
    for child in children(node):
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


def click(node):
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(extents.x + extents.width // 2, extents.y + extents.height // 2, "b1c")


SESSION = None


def setUpModule():
    """One private desktop for every launch: libatspi finds its bus once, from the
    environment."""
    global SESSION, Atspi, CONTROL_ROLES
    os.makedirs(OPTIONS.screenshots, exist_ok=True)
    SESSION = DesktopSession(os.path.join(OPTIONS.screenshots, "session.log"))
    unittest.addModuleCleanup(SESSION.stop)
    SESSION.start()
    # Nothing configured: the app serves itself from its embedded engine.
    for key in list(SESSION.env):
        if key.startswith("QUORVANE_"):
            del SESSION.env[key]
    os.environ.update(SESSION.env)
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi as atspi
    Atspi = atspi
    Atspi.init()
    CONTROL_ROLES = {Atspi.Role.PUSH_BUTTON, Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.LIST,
                     Atspi.Role.TABLE, Atspi.Role.PROGRESS_BAR, Atspi.Role.CHECK_BOX}


class AppThroughAccessibilityTest(unittest.TestCase):
    localisation = "en"
    appearance = "light"
    rewrites = True  # the rewrite tool's run, in the English light run and the dark one

    @classmethod
    def setUpClass(cls):
        cls.app = SESSION.launch([OPTIONS.app], {
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QTWEBENGINE_DISABLE_SANDBOX": "1",
            "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY": "1",
            "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu",
            "QUORVANE_LOCALISATION": cls.localisation,
            "QUORVANE_APPEARANCE": cls.appearance,
        }, os.path.join(OPTIONS.screenshots, f"quorvane-{cls.localisation}-{cls.appearance}.log"))
        cls.addClassCleanup(SESSION.end, cls.app)
        cls.text = strings(cls.localisation)
        cls.window = wait_until(cls._main_window, STARTUP_TIMEOUT, "the main window on the accessibility bus")

    @classmethod
    def _main_window(cls):
        if cls.app.poll() is not None:
            raise RuntimeError(f"quorvane exited with {cls.app.returncode}")
        for application in children(Atspi.get_desktop(0)):
            if application.get_process_id() != cls.app.pid:
                continue
            application.set_cache_mask(Atspi.Cache.NONE)
            for window in children(application):
                if (window.get_role() == Atspi.Role.FRAME and window.get_name() == "Quorvane"
                        and window.get_description() == "MainWindowController"):
                    return window
        return None

    def rows(self):
        tools = find(self.window, description="sidebarOutlineView", role=Atspi.Role.LIST)
        self.assertIsNotNone(tools, "sidebar list")
        self.assertEqual(tools.get_name(), self.text["ToolsList"])
        return [child for child in children(tools) if child.get_role() == Atspi.Role.LIST_ITEM]

    def pick_tool(self, key):
        """Clicks the sidebar row whose accessible name is the tool's label."""
        def row():
            return next(item for item in self.rows() if item.get_name() == self.text[key])

        click(row())
        wait_until(lambda: has_state(row(), Atspi.StateType.SELECTED), STEP_TIMEOUT, f"row {key} selected")

    def answer_alerts(self):
        """Presses the button of each modal alert the app shows; returns the alerts' texts."""
        texts = []
        for application in children(Atspi.get_desktop(0)):
            if application.get_process_id() != self.app.pid:
                continue
            for window in children(application):
                if window.get_role() not in (Atspi.Role.ALERT, Atspi.Role.DIALOG) or not showing(window):
                    continue
                texts.append(" ".join(node.get_name() for node in walk(window)
                                      if node.get_role() == Atspi.Role.LABEL and node.get_name()))
                button = find(window, role=Atspi.Role.PUSH_BUTTON)
                self.assertIsNotNone(button, "the alert's button")
                click(button)
                wait_until(lambda: not showing(window), STEP_TIMEOUT, "the alert closed")
        return texts

    def screenshot(self, name):
        path = os.path.join(OPTIONS.screenshots, name + ".png")
        # Pages and charts paint after the tree changes: wait for a still screen.
        previous = None
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            current = xwd_screenshot.read_rgb(SESSION.screen_file())[2]
            if current == previous:
                break
            previous = current
            time.sleep(0.4)
        return xwd_screenshot.save(SESSION.screen_file(), path, self.window.get_extents(Atspi.CoordType.SCREEN))

    def controls_on_screen(self):
        """Field name -> accessible name of the controls that show, that stand for a field."""
        return {node.get_description(): node.get_name() for node in walk(self.window)
                if node.get_description() and node.get_role() in CONTROL_ROLES and showing(node)}

    def test_sidebar_rows_switch_the_tool_pages(self):
        rows = self.rows()
        self.assertEqual([row.get_name() for row in rows], [self.text[key] for key, _, _ in TOOLS])
        self.assertTrue(all(row.get_description() == "SidebarCellView" for row in rows))

        split = find(self.window, description="splitViewController")
        self.assertIsNotNone(split, "main split")
        pictures = []
        # Back to the first tool at the end: its three items come back.
        for index, (key, main_items, detail_items) in enumerate(TOOLS + TOOLS[:1]):
            with self.subTest(tool=key, step=index):
                self.pick_tool(key)
                wait_until(lambda: item_descriptions(split) == main_items, STEP_TIMEOUT,
                           f"main split items {main_items}, have {item_descriptions(split)}")
                if detail_items is not None:
                    detail = find(split, description="DetailSplitViewController")
                    wait_until(lambda: item_descriptions(detail) == detail_items, STEP_TIMEOUT,
                               f"detail split items {detail_items}, have {item_descriptions(detail)}")
                    # The list page runs this tool: its run button says which, and the
                    # rewrite tool alone shows the source text with the editor beside it.
                    run = find(detail, description="modifyButton")
                    self.assertEqual(run.get_name(), self.text[key])
                    self.assertEqual(showing(find(detail, description="leftScrollView")), key == "AI")
                    self.assertEqual(showing(find(detail, description="otherScrollView")), key != "AI")
                # Every control on screen carries a human label.
                controls = self.controls_on_screen()
                self.assertIn("sidebarOutlineView", controls)
                self.assertEqual(sorted(field for field, name in controls.items() if not name), [])
                # The whole template list fits the window, so the gallery reaches its end at
                # once and says so, once; any other alert is a failure.
                alerts = self.answer_alerts()
                expected = [self.text["nomore"]] if key == "Creative" else []
                wait_until(lambda: alerts.extend(self.answer_alerts()) or len(alerts) >= len(expected),
                           STEP_TIMEOUT, f"alerts {expected}, have {alerts}")
                self.assertEqual([any(text in alert for text in expected) for alert in alerts],
                                 [True] * len(expected))
                pictures.append(self.screenshot(f"{self.localisation}-{index}-{key}"))
        # Each tool looks different from the one before.
        for index in range(len(pictures) - 1):
            self.assertNotEqual(pictures[index], pictures[index + 1], f"screens {index} and {index + 1}")

    def test_typing_into_the_analysis_text_updates_its_count(self):
        self.pick_tool("Analyze")
        content = find(self.window, description="contentTextView")
        self.assertIsNotNone(content)
        self.assertEqual(content.get_name(), self.text["analysisContent"])
        count = find(self.window, description="wordCountTextField")
        self.assertIsNotNone(count)

        def text():
            return Atspi.Text.get_text(content, 0, -1)

        before = text()
        self.assertEqual(count.get_name(), f"{len(before)} {self.text['wordcount']}")

        typed = "Fresh coffee, roasted daily."
        wait_until(lambda: showing(content), STEP_TIMEOUT, "content view showing")
        click(content)
        wait_until(lambda: has_state(content, Atspi.StateType.FOCUSED), STEP_TIMEOUT, "content view focused")
        Atspi.generate_keyboard_event(0, typed, Atspi.KeySynthType.STRING)
        wait_until(lambda: typed in text(), STEP_TIMEOUT, "typed text in the content view")
        after = text()
        # The label is read as its text: it shows the new count (ASCII: one character each).
        wait_until(lambda: count.get_name() == f"{len(after)} {self.text['wordcount']}", STEP_TIMEOUT,
                   f"count label for {len(after)} characters, have {count.get_name()!r}")
        self.screenshot(f"{self.localisation}-typed-Analyze")


    def test_rewriting_a_text_on_the_embedded_engine(self):
        if not self.rewrites:
            self.skipTest("the rewrite tool runs in the English light and dark runs")
        self.pick_tool("AI")
        source = find(self.window, description="leftTextView")
        self.assertIsNotNone(source)
        wait_until(lambda: showing(source), STEP_TIMEOUT, "source text showing")
        click(source)
        wait_until(lambda: has_state(source, Atspi.StateType.FOCUSED), STEP_TIMEOUT, "source text focused")
        Atspi.generate_keyboard_event(0, REWRITE_SAMPLE, Atspi.KeySynthType.STRING)
        wait_until(lambda: REWRITE_SAMPLE in Atspi.Text.get_text(source, 0, -1), STEP_TIMEOUT,
                   "typed text in the source view")

        table = find(self.window, description="readTableview")
        self.assertIsNotNone(table)

        def figures():
            return [cell.get_name() for cell in walk(table) if cell.get_role() == Atspi.Role.TABLE_CELL]

        click(find(self.window, description="modifyButton"))
        editor = find(self.window, description="rwriteVueView")
        self.assertIsNotNone(editor)

        def changes():
            # "2 changes · offline rewriter": the engine's rewriter answered with changes.
            for node in web_nodes(editor):
                found = re.match(r"(\d+) changes? · ", node.get_name() or "")
                if found and int(found.group(1)) > 0:
                    return node.get_name()
            return None

        wait_until(changes, REWRITE_TIMEOUT, "the rewriter's changes in the editor page")
        accept_all = next(node for node in web_nodes(editor)
                          if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == "Accept all")
        click(accept_all)

        def rewritten():
            # The "Rewritten" side, read as the person sees it once every change is accepted.
            side = next(node for node in web_nodes(editor)
                        if node.get_role() == Atspi.Role.SECTION and node.get_name() == "Rewritten")
            text = "".join(node.get_name() or "" for node in web_nodes(side)
                           if node.get_role() == Atspi.Role.LABEL and node.get_name() != "Rewritten")
            return text if "coffee" in text and text.split() != REWRITE_SAMPLE.split() else None

        shown = wait_until(rewritten, REWRITE_TIMEOUT, "the accepted rewrite in the editor page")
        self.assertLess(len(shown.split()), len(REWRITE_SAMPLE.split()) + 3, shown)
        # The rating of the editor page's text reaches the readability table.
        wait_until(lambda: any(value.endswith("+") for value in figures()), REWRITE_TIMEOUT,
                   "readability figures in the table")
        self.screenshot(f"{self.localisation}-{self.appearance}-rewritten-AI")


class AppInSimplifiedChineseTest(AppThroughAccessibilityTest):
    localisation = "zh-Hans"
    rewrites = False


class AppInTraditionalChineseTest(AppThroughAccessibilityTest):
    localisation = "zh-Hant"
    rewrites = False


class RewriteToolInDarkTest(AppThroughAccessibilityTest):
    """The rewrite tool once more, in the dark appearance."""
    appearance = "dark"

    def test_sidebar_rows_switch_the_tool_pages(self):
        self.skipTest("the light runs cover every tool")

    def test_typing_into_the_analysis_text_updates_its_count(self):
        self.skipTest("the light runs cover the analysis text")


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--screenshots", required=True)
    OPTIONS, rest = parser.parse_known_args()

    # The processes we started lead their own groups: end them on a timeout or kill too.
    def abandon(signum, _frame):
        print(f"e2e: stopping on signal {signum}", file=sys.stderr)
        if SESSION is not None:
            SESSION.stop()
        os._exit(1)

    signal.signal(signal.SIGTERM, abandon)
    signal.signal(signal.SIGALRM, abandon)
    signal.alarm(RUN_TIMEOUT)
    unittest.main(argv=[sys.argv[0], "-v"] + rest, warnings="ignore")


if __name__ == "__main__":
    main()
