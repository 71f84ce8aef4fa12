#!/usr/bin/python3
"""Uses the real quorvane as a person would, through the accessibility bus: picks each
tool in the sidebar, checks which pages the window then holds, types into the analysis
text and reads its count back, rewrites a text on the embedded engine in both
appearances. Keeps a screenshot of each tool.

usage: app_accessibility_test.py --app build/src/quorvane --sources . --screenshots DIR
"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import app_driver  # noqa: E402
from app_driver import (STEP_TIMEOUT, RunningApp, children, click, find, has_state,  # noqa: E402
                        item_descriptions, showing, walk, wait_until, web_nodes)

OPTIONS = None
Atspi = None  # imported once the private session bus exists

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

SESSION = None


def setUpModule():
    global SESSION, Atspi, CONTROL_ROLES
    SESSION = app_driver.start_desktop(OPTIONS.screenshots)
    unittest.addModuleCleanup(SESSION.stop)
    Atspi = app_driver.Atspi
    CONTROL_ROLES = {Atspi.Role.PUSH_BUTTON, Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.LIST,
                     Atspi.Role.TABLE, Atspi.Role.PROGRESS_BAR, Atspi.Role.CHECK_BOX}


class AppThroughAccessibilityTest(unittest.TestCase):
    localisation = "en"
    appearance = "light"
    rewrites = True  # the rewrite tool's run, in the English light run and the dark one

    @classmethod
    def setUpClass(cls):
        cls.app = RunningApp(SESSION, OPTIONS.app, cls.localisation, cls.appearance,
                             os.path.join(OPTIONS.screenshots, f"quorvane-{cls.localisation}-{cls.appearance}.log"))
        cls.addClassCleanup(cls.app.end)
        cls.text = app_driver.strings(OPTIONS.sources, cls.localisation)
        cls.window = cls.app.wait_for_main_window()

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
        return self.app.answer_alerts()

    def screenshot(self, name):
        return self.app.screenshot(self.window, os.path.join(OPTIONS.screenshots, name + ".png"))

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


if __name__ == "__main__":
    app_driver.main(sys.modules[__name__], RUN_TIMEOUT)
