#!/usr/bin/python3
"""The marketing library and the synonyms window of the real quorvane on its embedded
engine, used through the accessibility bus: opens an article from the list (in its window
and in place of the analysis page), pages the
template gallery to its end, downloads a template into a temporary Documents folder
(named by the XDG user directories) and looks a word up in the synonyms window, keeping
a screenshot of each.

usage: library_test.py --app build/src/quorvane --sources . --screenshots DIR
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import app_driver  # noqa: E402
from app_driver import (STEP_TIMEOUT, RunningApp, children, click, find, item_descriptions,  # noqa: E402
                        point_at, press_key, showing, type_text, wait_until, walk, web_nodes)
import x11_windows  # noqa: E402

OPTIONS = None
Atspi = None
SESSION = None

RUN_TIMEOUT = 420  # the whole run, below the CTest timeout
PAGE_TIMEOUT = 60  # a web page on the embedded engine, or a download
TEMPLATES = 24  # in the library the engine ships
KEY_RETURN = 0xFF0D
KEY_DOWN = 0xFF54


def setUpModule():
    global SESSION, Atspi
    SESSION = app_driver.start_desktop(OPTIONS.screenshots)
    unittest.addModuleCleanup(SESSION.stop)
    Atspi = app_driver.Atspi


def files_under(folder):
    """Every file below `folder`, as paths relative to it."""
    found = set()
    for root, _dirs, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


class LibraryAndSynonymsTest(unittest.TestCase):
    """One launch; the steps run in order, each on what the one before left."""
    localisation = "en"
    appearance = "light"

    @classmethod
    def setUpClass(cls):
        # A home of its own whose Documents folder is not called Documents, so the file
        # can only land there through the XDG user directories.
        cls.home = os.path.join(SESSION.root, f"home-{cls.localisation}-{cls.appearance}")
        cls.documents = os.path.join(cls.home, "Papers")
        os.makedirs(cls.documents)
        config = SESSION.env["XDG_CONFIG_HOME"]
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "user-dirs.dirs"), "w", encoding="utf-8") as dirs:
            dirs.write('XDG_DOCUMENTS_DIR="$HOME/Papers"\n')
        cls.before = files_under(SESSION.root)
        cls.app = RunningApp(SESSION, OPTIONS.app, cls.localisation, cls.appearance,
                             os.path.join(OPTIONS.screenshots, f"quorvane-{cls.localisation}-{cls.appearance}.log"),
                             {"HOME": cls.home})
        cls.addClassCleanup(cls.app.end)
        cls.text = app_driver.strings(OPTIONS.sources, cls.localisation)
        cls.window = cls.app.wait_for_main_window()

    def screenshot(self, node, name):
        name = f"{self.localisation}-{self.appearance}-{name}"
        return self.app.screenshot(node, os.path.join(OPTIONS.screenshots, name + ".png"))

    def pick_tool(self, key):
        app_driver.pick_tool(self.window, self.text[key])

    def close(self, window, title):
        self.assertEqual(x11_windows.close_window(title), 1, f"one window titled {title!r}")
        wait_until(lambda: not showing(window), STEP_TIMEOUT, f"window {title!r} closed")

    def loaded_document(self, page):
        """The web document inside `page` once it has content."""
        for node in web_nodes(page):
            if node.get_role() == Atspi.Role.DOCUMENT_WEB and node.get_child_count() > 0:
                return node
        return None

    def test_1_gallery_pages_to_its_end_and_a_template_downloads(self):
        self.pick_tool("Creative")
        grid = find(self.window, description="myCatColletionView")
        self.assertIsNotNone(grid)
        self.assertEqual(grid.get_name(), self.text["templatesGrid"])

        def tiles():
            return [tile for tile in children(grid) if tile.get_role() == Atspi.Role.LIST_ITEM]

        # Pages of 12 come while the last tile shows; the empty page after the last says so once.
        alerts = []
        wait_until(lambda: alerts.extend(self.app.answer_alerts()) or alerts, PAGE_TIMEOUT, "the end-of-list alert")
        self.assertEqual(len(alerts), 1, alerts)
        self.assertIn(self.text["nomore"], alerts[0])
        wait_until(lambda: len(tiles()) == TEMPLATES, STEP_TIMEOUT, f"{TEMPLATES} tiles")
        names = [tile.get_name() for tile in tiles()]
        self.assertEqual(len(set(names)), TEMPLATES, names)
        self.screenshot(self.window, "library-1-gallery")
        self.assertEqual(self.app.answer_alerts(), [])

        # The last template: the one the second page brought.
        chosen = tiles()[-1]
        title = chosen.get_name()
        click(chosen)
        detail = wait_until(lambda: self.app.window("creativeWindow", title), STEP_TIMEOUT, "the template window")
        page = find(detail, description="webView")
        wait_until(lambda: self.loaded_document(page), PAGE_TIMEOUT, "the template page")
        button = find(detail, description="downloadButton", role=Atspi.Role.PUSH_BUTTON)
        self.assertEqual(button.get_name(), self.text["download"])
        self.screenshot(detail, "library-2-template")

        click(button)
        wait_until(lambda: button.get_name() == self.text["open"], PAGE_TIMEOUT, "the button to say open")
        # No notification service runs here: the window's status line says it.
        status = find(detail, description="statusLine")
        wait_until(lambda: showing(status) and status.get_name() == self.text["downloadFinish"], STEP_TIMEOUT,
                   "the download finished message")
        saved = sorted(files_under(self.documents))
        self.assertEqual(len(saved), 1, saved)
        self.assertRegex(saved[0], r"^[^/]+\.pptx?$")
        self.assertGreater(os.path.getsize(os.path.join(self.documents, saved[0])), 1000)
        # Nowhere else: no file of that name anywhere in the session, the home included.
        elsewhere = [path for path in files_under(SESSION.root) - self.before
                     if os.path.basename(path) == saved[0]]
        self.assertEqual(elsewhere, [os.path.relpath(os.path.join(self.documents, saved[0]), SESSION.root)])
        self.screenshot(detail, "library-3-downloaded")
        self.assertEqual(self.app.answer_alerts(), [])
        self.close(detail, title)

    def test_2_an_article_opens_in_its_window(self):
        self.pick_tool("Analyze")
        articles = find(self.window, description="tableView", role=Atspi.Role.LIST)
        self.assertIsNotNone(articles)
        self.assertEqual(articles.get_name(), self.text["articlesList"])
        rows = wait_until(lambda: [row for row in children(articles) if row.get_role() == Atspi.Role.LIST_ITEM],
                          PAGE_TIMEOUT, "the article titles")
        self.assertEqual(len(rows), 12)
        title = rows[1].get_name()
        click(rows[1])
        window = wait_until(lambda: self.app.window("postWIndow", title), STEP_TIMEOUT, "the article window")
        page = find(window, description="webView")
        document = wait_until(lambda: self.loaded_document(page), PAGE_TIMEOUT, "the article")
        heading = wait_until(lambda: next((node for node in web_nodes(document)
                                           if node.get_role() == Atspi.Role.HEADING and node.get_name()), None),
                             STEP_TIMEOUT, "the article's heading")
        self.assertEqual(heading.get_name(), title)
        self.screenshot(window, "library-4-article")
        self.close(window, title)
        self.assertEqual(self.app.answer_alerts(), [])

        # "Read here" from a row's menu: the article takes the analysis page's place.
        title = rows[0].get_name()
        # Qt leaves a widget's context menu off the accessibility tree: it is seen on the
        # screen, and its one item chosen by keyboard.
        point_at(rows[0])
        before = self.app.still_screen()
        click(rows[0], "b3c")
        wait_until(lambda: self.app.still_screen(1) != before, STEP_TIMEOUT, "the row's menu")
        press_key(KEY_DOWN)
        press_key(KEY_RETURN)
        split = find(self.window, description="splitViewController")
        wait_until(lambda: item_descriptions(split) == ["SidebarViewController", "PostDetailViewController",
                                                        "postVCID"], STEP_TIMEOUT, "the article page in the window")
        detail = find(split, description="PostDetailViewController")
        self.assertEqual(find(detail, description="titleTextField").get_name(), title)
        document = wait_until(lambda: self.loaded_document(find(detail, description="webView")), PAGE_TIMEOUT,
                              "the article beside the list")
        wait_until(lambda: any(node.get_role() == Atspi.Role.HEADING and node.get_name() == title
                               for node in web_nodes(document)), STEP_TIMEOUT, "the article's heading")
        self.assertIsNone(self.app.window("postWIndow"))
        self.screenshot(self.window, "library-5-article-here")
        click(find(detail, description="backButton"))
        wait_until(lambda: item_descriptions(split) == ["SidebarViewController", "analysisVC", "postVCID"],
                   STEP_TIMEOUT, "the analysis page back")
        self.assertIsNone(self.app.window("postWIndow"))
        self.assertEqual(self.app.answer_alerts(), [])

    def test_3_synonyms_window_looks_a_word_up(self):
        def label(node):
            # Menu titles carry their mnemonic mark ("&File", "文件(&F)").
            return (node.get_name() or "").replace("(&", "(").replace("&", "")

        menu_bar = find(self.window, role=Atspi.Role.MENU_BAR)
        file_menu = next(node for node in walk(menu_bar) if node.get_role() == Atspi.Role.MENU_ITEM
                         and label(node) in (self.text["FileMenu"], self.text["FileMenu"] + "(F)"))
        click(file_menu)
        item = wait_until(lambda: next((node for node in walk(file_menu)
                                        if node.get_role() == Atspi.Role.MENU_ITEM
                                        and label(node) in (self.text["Synonyms"], self.text["Synonyms"] + "(S)")
                                        and showing(node)), None),
                          STEP_TIMEOUT, "the Synonyms menu item")
        click(item)
        window = wait_until(lambda: self.app.window("SynonymsWindow", self.text["Synonyms"]), STEP_TIMEOUT,
                            "the synonyms window")
        page = find(window, description="webView")
        document = wait_until(lambda: self.loaded_document(page), PAGE_TIMEOUT, "the synonyms page")
        field = wait_until(lambda: next((node for node in web_nodes(document)
                                         if node.get_role() in (Atspi.Role.ENTRY, Atspi.Role.TEXT)), None),
                           STEP_TIMEOUT, "the search field")

        def buttons():
            return {node.get_name() for node in web_nodes(document) if node.get_role() == Atspi.Role.PUSH_BUTTON}

        before = buttons()
        click(field)
        type_text("happy")
        press_key(KEY_RETURN)

        def synonyms():
            # The new buttons but the recent search's own.
            return sorted(buttons() - before - {"happy", ""})

        found = wait_until(synonyms, PAGE_TIMEOUT, "synonyms of happy")
        self.assertTrue({"glad", "felicitous"} & set(found), found)
        self.screenshot(window, "library-6-synonyms")
        self.assertEqual(self.app.answer_alerts(), [])


class LibraryInTraditionalChineseDarkTest(LibraryAndSynonymsTest):
    """The same in the traditional Chinese interface, dark (an English word: the test
    types through the keyboard)."""
    localisation = "zh-Hant"
    appearance = "dark"


if __name__ == "__main__":
    app_driver.main(sys.modules[__name__], RUN_TIMEOUT)
