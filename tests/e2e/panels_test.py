#!/usr/bin/python3
"""The summary, duplicate check and emotion panels on the embedded engine, used as a
person would: pastes a passage of one of our library's articles into the list page,
checks it for duplicates and opens the page found, summarises it, opens the emotion
panel and closes it again, in the light and the dark appearance. Keeps a screenshot of
each panel.

usage: panels_test.py --app build/src/quorvane --sources . --screenshots DIR
"""

import os
import sys
import tempfile
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import app_driver  # noqa: E402
from app_driver import (STEP_TIMEOUT, RunningApp, click, find, has_state, item_descriptions,  # noqa: E402
                        pick_tool, showing, type_text, wait_until, walk)

OPTIONS = None
Atspi = None
SESSION = None
CONTROL_ROLES = None  # roles that must carry a name

RUN_TIMEOUT = 420  # the whole run, below the CTest timeout
PANEL_TIMEOUT = 60

ARTICLE = "email-subject-lines"  # engine/library/articles/<language>/<slug>.md


def article_passage(language, slug):
    """The first plain paragraph of a library article, as a reader copies it."""
    path = os.path.join(OPTIONS.sources, "engine", "library", "articles", language, slug + ".md")
    with open(path, encoding="utf-8") as stream:
        body = stream.read().split("\n---\n", 1)[1]
    # About 40 words of English, or of Chinese characters.
    shortest = 200 if language == "en" else 60
    for paragraph in body.split("\n\n"):
        paragraph = " ".join(paragraph.split())
        if (len(paragraph) >= shortest and not paragraph.startswith(("#", "-", ">"))
                and not any(mark in paragraph for mark in "[*`_\"")):
            return paragraph
    raise AssertionError(f"no plain paragraph in {path}")


def setUpModule():
    global SESSION, Atspi, CONTROL_ROLES
    SESSION = app_driver.start_desktop(OPTIONS.screenshots)
    unittest.addModuleCleanup(SESSION.stop)
    Atspi = app_driver.Atspi
    CONTROL_ROLES = {Atspi.Role.PUSH_BUTTON, Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.LIST,
                     Atspi.Role.TABLE, Atspi.Role.PROGRESS_BAR, Atspi.Role.CHECK_BOX}


class PanelsOnTheEmbeddedEngineTest(unittest.TestCase):
    """One launch per class; the steps run in order on the one list page text."""
    appearance = "light"
    localisation = "en"
    language = "en"  # of the article the passage is copied from

    @classmethod
    def setUpClass(cls):
        # The desktop's opener is ours: it writes down the address the app asks it to open.
        folder = tempfile.mkdtemp(prefix="opener-", dir=SESSION.root)
        cls.opened_log = os.path.join(folder, "opened")
        opener = os.path.join(folder, "xdg-open")
        with open(opener, "w", encoding="utf-8") as stream:
            stream.write('#!/bin/sh\nprintf "%s\\n" "$1" >> "$E2E_OPENED_LOG"\n')
        os.chmod(opener, 0o755)
        cls.app = RunningApp(SESSION, OPTIONS.app, cls.localisation, cls.appearance,
                             os.path.join(OPTIONS.screenshots,
                                          f"quorvane-panels-{cls.localisation}-{cls.appearance}.log"),
                             {"PATH": folder + os.pathsep + os.environ.get("PATH", ""),
                              "E2E_OPENED_LOG": cls.opened_log})
        cls.addClassCleanup(cls.app.end)
        cls.text = app_driver.strings(OPTIONS.sources, cls.localisation)
        cls.window = cls.app.wait_for_main_window()

    def pick_tool(self, key):
        pick_tool(self.window, self.text[key])

    def answer_alerts(self):
        return self.app.answer_alerts()

    def screenshot(self, name, node):
        return self.app.screenshot(node, os.path.join(OPTIONS.screenshots, name + ".png"))

    def detail_split(self):
        split = find(self.window, description="splitViewController")
        self.assertIsNotNone(split, "main split")
        return wait_until(lambda: find(split, description="DetailSplitViewController"), STEP_TIMEOUT,
                          "the detail split")

    def wait_for_panels(self, detail, panels):
        wanted = ["ItemListViewController"] + panels
        wait_until(lambda: item_descriptions(detail) == wanted, STEP_TIMEOUT,
                   f"detail split items {wanted}, have {item_descriptions(detail)}")

    def assert_no_alert(self):
        self.assertEqual(self.answer_alerts(), [])

    def assert_controls_named(self, panel):
        unnamed = sorted(node.get_description() for node in walk(panel)
                         if node.get_description() and node.get_role() in CONTROL_ROLES
                         and showing(node) and not node.get_name())
        self.assertEqual(unnamed, [])

    def test_duplicate_check_summary_and_emotion(self):
        passage = article_passage(self.language, ARTICLE)

        # Duplicate check: the passage found in its article, with its address and a high level.
        self.pick_tool("Duplicate")
        detail = self.detail_split()
        self.wait_for_panels(detail, ["DuplicateID"])
        source = find(detail, description="oterTextView")
        self.assertIsNotNone(source, "the panel text")
        wait_until(lambda: showing(source), STEP_TIMEOUT, "the panel text showing")
        click(source)
        wait_until(lambda: has_state(source, Atspi.StateType.FOCUSED), STEP_TIMEOUT, "the panel text focused")
        if passage.isascii():
            type_text(passage)
        else:
            # Keys cannot be synthesised for Chinese characters: an input method commits
            # the text into the view, which this stands in for.
            Atspi.EditableText.insert_text(source, 0, passage, len(passage))
        wait_until(lambda: passage in " ".join(Atspi.Text.get_text(source, 0, -1).split()), STEP_TIMEOUT,
                   "the passage in the panel text")

        run = find(detail, description="modifyButton")
        self.assertEqual(run.get_name(), self.text["Duplicate"])
        click(run)
        panel = find(detail, description="DuplicateID")

        def first_row():
            table = find(panel, description="tableView")
            cells = [node for node in walk(table) if node.get_role() == Atspi.Role.TABLE_CELL and showing(node)]
            cells.sort(key=lambda node: node.get_extents(Atspi.CoordType.SCREEN).y)
            return cells[0] if cells and cells[0].get_name() else None

        row = wait_until(first_row, PANEL_TIMEOUT, "the first row of the duplicate check")
        self.assert_no_alert()
        # The cell reads "<level>: <passage>".
        level, _, shown_passage = row.get_name().partition(": ")
        self.assertEqual(level, self.text["High"])
        self.assertTrue(shown_passage, "the row shows a passage")
        self.assert_controls_named(panel)
        self.screenshot(f"{self.localisation}-{self.appearance}-duplicate", panel)

        # The row's link button sits at its right end; the page it opens is the article's.
        extents = row.get_extents(Atspi.CoordType.SCREEN)
        Atspi.generate_mouse_event(extents.x + extents.width - 40, extents.y + extents.height // 2, "b1c")

        def opened():
            if not os.path.exists(self.opened_log):
                return None
            with open(self.opened_log, encoding="utf-8") as stream:
                return stream.read().split()
        address = urllib.parse.urlsplit(wait_until(opened, STEP_TIMEOUT, "the row's page opened")[-1])
        self.assertEqual((address.scheme, address.hostname, address.path), ("http", "127.0.0.1", "/article"))
        self.assertEqual(urllib.parse.parse_qs(address.query), {"lang": [self.language], "slug": [ARTICLE]})

        # Summary of the same text: the list page keeps it across the two tools.
        self.pick_tool("Summary")
        self.wait_for_panels(detail, ["MDetailViewController"])
        run = find(detail, description="modifyButton")
        self.assertEqual(run.get_name(), self.text["Summary"])
        click(run)
        summary_panel = find(detail, description="MDetailViewController")
        summary = find(summary_panel, description="summaryTextView")
        self.assertIsNotNone(summary, "the summary text")

        def summarised():
            shown = Atspi.Text.get_text(summary, 0, -1).strip()
            progress = find(summary_panel, description="progressView")
            return shown and shown != self.text["Summarygenerating"] and not showing(progress) and shown

        shown = wait_until(summarised, PANEL_TIMEOUT, "the summary shown")
        self.assert_no_alert()
        # An extractive summary: its words (Chinese: its characters) come from the passage.
        pieces = (lambda text: set(text.split())) if self.language == "en" else set
        self.assertTrue(pieces(shown) <= pieces(passage), shown)
        self.assert_controls_named(summary_panel)
        self.screenshot(f"{self.localisation}-{self.appearance}-summary", summary_panel)
        self.screenshot(f"{self.localisation}-{self.appearance}-summary-tool", self.window)

        # The emotion panel takes the summary panel's place, and gives it back when closed.
        emotion_button = find(detail, description="emotionButton")
        self.assertIsNotNone(emotion_button, "the sentiment control")
        self.assertEqual(emotion_button.get_name(), self.text["panelEmotionButton"])
        click(emotion_button)
        self.wait_for_panels(detail, ["emotionVCID"])
        emotion = find(detail, description="emotionVCID")

        def charted():
            progress = find(emotion, description="progressView")
            charts = [find(emotion, description=name) for name in ("pieChartView", "funnelChartView")]
            return all(showing(chart) for chart in charts) and not showing(progress)

        wait_until(charted, PANEL_TIMEOUT, "the emotion charts shown")
        self.assert_no_alert()
        self.assert_controls_named(emotion)
        self.screenshot(f"{self.localisation}-{self.appearance}-emotion", emotion)
        self.screenshot(f"{self.localisation}-{self.appearance}-emotion-tool", self.window)
        close = find(emotion, description="closeButton")
        self.assertEqual(close.get_name(), self.text["panelCloseEmotion"])
        click(close)
        self.wait_for_panels(detail, ["MDetailViewController"])
        self.assert_no_alert()


class PanelsInDarkTest(PanelsOnTheEmbeddedEngineTest):
    appearance = "dark"


class PanelsInSimplifiedChineseTest(PanelsOnTheEmbeddedEngineTest):
    """A Chinese passage: the Chinese search pages, paths and records."""
    localisation = "zh-Hans"
    language = "zh-Hans"


if __name__ == "__main__":
    app_driver.main(sys.modules[__name__], RUN_TIMEOUT)
