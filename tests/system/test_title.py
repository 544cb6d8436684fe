"""The title's menu as a player uses it: it answers the mouse at its layout-table rectangles and
the arrow keys, and quitting, from the menu or by closing the window, asks first: no keeps the
game running."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmgame  # noqa: E402
import qmrig  # noqa: E402
from qmgame import CLASS, near  # noqa: E402
from test_game_start import quit_game  # noqa: E402

# The demo's title pictures (tools/demo/pictures/title.py): colours at a place of no button.
PLAIN = (100, 100)
BRAND, WARNING = (20, 30, 90), (90, 20, 20)
TITLE_COLOURS = [(60, 120, 200), (200, 120, 60), (80, 170, 90), (170, 80, 170)]
# The yes/no panel, beside its buttons and question; NO's middle.
PANEL_AT, PANEL = (240, 230), (235, 232, 245)
NO_BUTTON = (399, 358)
# The menu's rows: the middle of row n (from 1), 40 apart.
ROW_X = 650


def row_y(n):
    return 287 + 40 * (n - 1)


class TitleDriver:
    """What the title's tests do as a player: start the demo game, look and answer the box."""

    def start(self, rig):
        install = os.path.join(rig.state, "install")
        qmrig.demo_install(install)
        rig.import_reg(qmgame.install_reg(install))
        game = qmgame.Game(rig, install).start()
        return game.proc, game.window

    def wait_shown(self, rig, window, at, colour, what, timeout=30):
        self.assertTrue(qmrig.wait_until(lambda: near(qmrig.screen_pixel(rig, window, *at), colour, 8),
                                         timeout=timeout, step=0.1), what)

    def box_shown(self, rig, window):
        return near(qmrig.screen_pixel(rig, window, *PANEL_AT), PANEL, 8)

    def answer_no(self, rig, window):
        """Waits for the quit box, clicks NO until it takes the click, and sees it gone."""
        self.assertTrue(qmrig.wait_until(lambda: self.box_shown(rig, window), timeout=10),
                        "the quit box did not appear")
        for _ in range(20):
            qmrig.click(rig, window, *NO_BUTTON)
            if qmrig.wait_until(lambda: not self.box_shown(rig, window), timeout=1, step=0.1):
                break
        self.assertFalse(self.box_shown(rig, window))

    def character(self, rig, window):
        c = qmrig.screen_pixel(rig, window, *PLAIN)
        found = [n for n, colour in enumerate(TITLE_COLOURS, 1) if near(c, colour, 8)]
        self.assertTrue(found, c)
        return found[0]



class Title(TitleDriver, unittest.TestCase):
    def test_the_menu_by_mouse_and_keys_and_no_to_quitting(self):
        with qmrig.Rig() as rig:
            game, window = self.start(rig)
            # A click skips the intro.
            qmrig.click(rig, window, *qmrig.TITLE_SKIP)
            self.assertTrue(qmrig.wait_until(lambda: qmrig.title_menu_shown(rig, window),
                                             timeout=15, step=0.1), "no title menu")
            # The fourth row quits after asking, and no keeps the menu (the load and
            # configuration entries open their screens: tests/screens/title).
            qmrig.click(rig, window, ROW_X, row_y(4))
            self.answer_no(rig, window)
            self.assertIsNone(game.poll())
            self.assertTrue(qmrig.wait_until(lambda: qmrig.title_menu_shown(rig, window),
                                             timeout=5), "the menu did not come back")
            # The keys: from the first entry Up wraps to quit, which asks.
            qmrig.click(rig, window, *qmrig.TITLE_SKIP)
            for key in ("Down", "Up", "Return"):
                qmrig.press_key(rig, window, key)
            self.answer_no(rig, window)
            # The window's close command asks the same.
            self.assertEqual(rig.wine([qmrig.qmtest(), "close-window", CLASS]).returncode, 0)
            self.answer_no(rig, window)
            self.assertIsNone(game.poll())
            self.assertTrue(rig.window_shown(CLASS))
            self.assertEqual(quit_game(rig, game), 0)
            game.stdout.close()


if __name__ == "__main__":
    unittest.main()
