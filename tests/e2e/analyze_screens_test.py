#!/usr/bin/python3
"""Runs an analysis on the embedded engine in the real quorvane, as a person would
through the accessibility bus, and keeps screenshots of the Analyze page after the
run: in windows of 1280x800 and 1920x1080, in the light and dark appearances, in
English and traditional Chinese, and of a standard alert when one shows.

usage: analyze_screens_test.py --app build/src/quorvane --sources . --screenshots DIR
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import app_driver  # noqa: E402
from app_driver import STEP_TIMEOUT, RunningApp, click, find, showing, wait_until, walk  # noqa: E402

OPTIONS = None
Atspi = None  # imported once the private session bus exists
SESSION = None

WHOLE_TIMEOUT = 840   # the whole run, below the CTest timeout
RUN_TIMEOUT = 90      # one analysis on the embedded engine, summary included
GALLERY_TIMEOUT = 15  # the template gallery's end-of-list alert after start-up

WINDOWS = [(1280, 800), (1920, 1080)]  # the display holds the largest

SAMPLES = {
    "en": ("Our new cold brew coffee is smooth, rich and surprisingly affordable. Customers tell us "
           "it makes their mornings easier, and our baristas love how quickly it pours. Try it this "
           "week in every store and enjoy a free pastry with your first cup. Fresh coffee, roasted "
           "daily, delivered to your door when you need it."),
    "zh-Hant": ("我們全新的冷萃咖啡口感順滑，香氣濃郁，價格卻出乎意料地實惠。顧客告訴我們，它讓早晨變得更輕鬆，"
                "咖啡師也喜歡它出杯的速度。本週到任何門市品嚐，首杯即可免費獲得一份糕點。每天新鮮烘焙，"
                "在您需要的時候送到府上。"),
}


def setUpModule():
    global SESSION, Atspi
    width, height = max(WINDOWS)
    SESSION = app_driver.start_desktop(OPTIONS.screenshots, width, height)
    unittest.addModuleCleanup(SESSION.stop)
    Atspi = app_driver.Atspi


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1)


class AnalyzePageAfterARun(unittest.TestCase):
    def test_every_window_size_appearance_and_language(self):
        for width, height in WINDOWS:
            for localisation in ("en", "zh-Hant"):
                for appearance in ("light", "dark"):
                    with self.subTest(window=f"{width}x{height}", localisation=localisation,
                                      appearance=appearance):
                        self.run_analysis(width, height, localisation, appearance)

    def run_analysis(self, width, height, localisation, appearance):
        name = f"analyze-{width}x{height}-{localisation}-{appearance}"
        text = app_driver.strings(OPTIONS.sources, localisation)
        app = RunningApp(SESSION, OPTIONS.app, localisation, appearance,
                         os.path.join(OPTIONS.screenshots, name + ".log"),
                         arguments=["-geometry", f"{width}x{height}+0+0"])
        self.addCleanup(app.end)
        window = app.wait_for_main_window()
        extents = window.get_extents(Atspi.CoordType.SCREEN)
        self.assertEqual((extents.width, extents.height), (width, height))

        # The list page has fields of the same names: look inside the Analyze page.
        analysis = find(window, description="analysisVC")
        self.assertIsNotNone(analysis)
        content = find(analysis, description="contentTextView")
        button = find(analysis, description="analysisButton")
        summary = find(analysis, description="summaryTextView")
        table = find(analysis, description="readTableview")
        keywords = find(analysis, description="wordFrequencyTableview")
        self.assertTrue(content and button and summary and table and keywords)
        wait_until(lambda: showing(content), STEP_TIMEOUT, "the analysis text showing")
        sample = SAMPLES[localisation]
        self.assertTrue(Atspi.EditableText.set_text_contents(content, sample))
        wait_until(lambda: text_of(content) == sample, STEP_TIMEOUT, "the sample in the analysis text")

        alerts = []

        def keep_alert(alert, _text):
            # A picture of a standard alert in this appearance and language.
            app.screenshot(alert, os.path.join(OPTIONS.screenshots, name + "-alert.png"))

        def answer_alerts():
            shown = app.answer_alerts(keep_alert)
            alerts.extend(alert for alert in shown if text["nomore"] not in alert)
            return any(text["nomore"] in alert for alert in shown)

        # The template gallery loads beside and says once, in a modal alert, that it has
        # shown every template; until it is answered a click on the page goes to the alert.
        try:
            wait_until(answer_alerts, GALLERY_TIMEOUT, "the gallery's end-of-list alert")
        except AssertionError:
            pass  # not shown this time

        def figures():
            return [cell.get_name() for cell in walk(table) if cell.get_role() == Atspi.Role.TABLE_CELL]

        def finished():
            answer_alerts()
            return (not alerts and text_of(summary).strip() and button.get_name() == text["AI Analysis"]
                    and any(value.endswith("+") for value in figures()))

        click(button)
        try:
            wait_until(lambda: finished() or alerts, RUN_TIMEOUT, "the run's summary and readability figures")
        except AssertionError as error:
            raise AssertionError(f"{error}: summary {text_of(summary)!r}, button {button.get_name()!r}, "
                                 f"figures {figures()}") from None
        self.assertEqual(alerts, [], "no alert but the gallery's during a run on the embedded engine")

        # The keyword table holds the run's keywords under its column titles, each share
        # with one decimal.
        headers = [node.get_name() for node in walk(keywords)
                   if node.get_role() == Atspi.Role.TABLE_COLUMN_HEADER]
        self.assertEqual(headers, [text["analysisRankColumn"], text["analysisKeywordColumn"],
                                   text["analysisCountColumn"], text["analysisShareColumn"]])
        shares = [cell.get_name() for cell in walk(keywords)
                  if cell.get_role() == Atspi.Role.TABLE_CELL and cell.get_name().endswith("%")]
        self.assertTrue(shares, "keyword shares")
        for share in shares:
            self.assertRegex(share, r"^\d+\.\d%$")
        app.screenshot(window, os.path.join(OPTIONS.screenshots, name + ".png"))


if __name__ == "__main__":
    app_driver.main(sys.modules[__name__], WHOLE_TIMEOUT)
