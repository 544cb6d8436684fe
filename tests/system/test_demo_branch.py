"""The demo's branching points played as a player plays them, with the mouse and the keys through
xdotool: the choice menu's rows, the mask selection's doors and the zap panel's buttons each go
down the branch picked (the globals in "option.dat" name it), and the card pick opens after them
with its cards turning over under the mouse."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmgame  # noqa: E402
import qmrig  # noqa: E402
from test_demo_story import read_system_data  # noqa: E402
from test_game_start import quit_game  # noqa: E402

DEMO_MAIN = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "demo", "content",
                         "script", "main.txt")
# The story starts with the branching scene.
CALL_BRANCH = b"<JumpR branch.txt, top>\r\n"

# The opaque strip at the left of each choice row, plain and pointed at
# (tools/demo/pictures/branching.py).
ROW_PLAIN = (90, 70, 150)
ROW_HOVER = (230, 120, 30)
# The card pick's places, and the back's colour where the cards are tested.
PLACES = [(614, 44), (637, 224), (548, 391), (348, 424), (291, 224), (396, 61)]
CARD_BACK = (120, 50, 70)


def row_strip(row):
    return 164 + 14, 210 + 45 * row + 21


class DemoBranch(unittest.TestCase):
    def start(self, rig, install):
        self.game = qmgame.Game(rig, install).start()
        qmrig.start_new_story(rig, self.game.window)
        return self.game.proc

    def play(self, rig, install, choose):
        # Each run starts without the globals of the one before.
        data = os.path.join(install, "sys", "option.dat")
        if os.path.exists(data):
            os.remove(data)
        game = self.start(rig, install)
        try:
            self.steps(choose)
        finally:
            self.assertEqual(quit_game(rig, game), 0)
            game.stdout.close()
        numbers, _, _ = read_system_data(os.path.join(install, "sys", "option.dat"))
        return {k: numbers[k] for k in ("g_demo_choice", "g_demo_door", "g_demo_zap")}

    def steps(self, choose):
        # The menu: four rows, none pointed at while the mouse is away.
        self.game.move(60, 60)
        for row in range(4):
            self.game.wait_pixel(*row_strip(row), ROW_PLAIN, "choice row %d did not show" % row)
        choose()
        # The doors: the green one glows under the mouse and takes the click.
        self.game.wait_pixel(400, 300, (80, 150, 90), "the doors did not show")
        self.game.move(400, 300)
        self.game.wait_pixel(325, 300, (255, 240, 120), "the green door does not glow")
        self.game.click(400, 300)
        # The zap panel's second button at the right edge.
        self.game.wait_pixel(785, 357 + 32, (80, 160, 90), "the zap panel did not slide in")
        self.game.move(785, 357 + 32)
        self.game.wait_pixel(785, 357 + 32, (140, 220, 150), "the zap button is not pointed at")
        self.game.click(785, 357 + 32)
        # The card pick: the card under the mouse turns over (card 1 of slot 0 lies somewhere;
        # the card at place 0 shows the back until pointed at, then a face).
        self.game.wait_pixel(614 + 50, 44 + 10, CARD_BACK, "the card pick did not open")
        turned = False
        for x, y in PLACES:
            self.game.move(x + 50, y + 10)
            if qmrig.wait_until(lambda: self.game.at(x + 50, y + 10) != CARD_BACK,
                                timeout=3, step=0.2):
                turned = True
                break
        self.assertTrue(turned, "no card turned over")

    def test_the_branch_picked_by_mouse_or_keys_is_the_one_taken(self):
        with open(DEMO_MAIN, "rb") as f:
            main = CALL_BRANCH + f.read()
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install, replace={"script": {"main.txt": main}})
            rig.import_reg(qmgame.install_reg(install))

            def by_mouse():
                # Row 2, "家に帰る": pointed at, then clicked.
                self.game.move(400, 300 + 21)
                self.game.wait_pixel(*row_strip(2), ROW_HOVER, "row 2 is not pointed at")
                self.game.click(400, 300 + 21)

            def by_keys():
                # Up from nothing pointed at wraps to the last row, "海を見に行く"; a click where
                # the key press left the pointer, away from the rows, takes the row the keys
                # picked.
                self.game.key("Up")
                self.game.wait_pixel(*row_strip(3), ROW_HOVER, "the up key did not pick row 3")
                self.game.click(*qmrig.KEY_POINTER)

            with self.subTest("mouse"):
                self.assertEqual(self.play(rig, install, by_mouse),
                                 {"g_demo_choice": 3, "g_demo_door": 2, "g_demo_zap": 2})
            with self.subTest("keys"):
                self.assertEqual(self.play(rig, install, by_keys),
                                 {"g_demo_choice": 4, "g_demo_door": 2, "g_demo_zap": 2})


if __name__ == "__main__":
    unittest.main()
