"""The demo's branching points played as a player plays them, with the mouse and the keys through
xdotool: the choice menu's rows, the mask selection's doors and the zap panel's buttons each go
down the branch picked (the globals in "option.dat" name it), and the card pick opens after them
with its cards turning over under the mouse."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from test_demo_story import read_system_data  # noqa: E402
from test_game_start import CLASS, game_exe, install_reg, quit_game  # noqa: E402
from test_presentation import pixel, read_ppm  # noqa: E402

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
    def setUp(self):
        self.shot_n = 0

    def xdo(self, rig, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=rig.env, check=True, timeout=30)

    def click(self, rig):
        """A player's click where the mouse is: the press held a moment before the release."""
        self.xdo(rig, "mousedown", 1, "sleep", qmrig.PRESS_SECONDS, "mouseup", 1)

    def screen(self, rig):
        self.shot_n += 1
        return read_ppm(rig.screenshot(self.win, os.path.join(rig.state, "s%d.png" % self.shot_n)))

    def wait_pixel(self, rig, x, y, colour, what):
        self.assertTrue(qmrig.wait_until(lambda: pixel(self.screen(rig), x, y) == colour,
                                         timeout=30, step=0.2), what)

    def start(self, rig, install):
        game = rig.start([game_exe()])
        size = rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout", "30000"], timeout=60)
        self.assertEqual(size.returncode, 0, "the game window did not appear")
        win = qmrig.wait_until(lambda: [w for w in rig.x_windows() if w[2:] == (800, 600)])
        self.assertTrue(win, rig.x_windows())
        self.win = win[0][0]
        qmrig.start_new_story(rig, self.win)
        return game

    def play(self, rig, install, choose):
        # Each run starts without the globals of the one before.
        data = os.path.join(install, "sys", "option.dat")
        if os.path.exists(data):
            os.remove(data)
        game = self.start(rig, install)
        try:
            self.steps(rig, choose)
        finally:
            shot = os.path.join(rig.state, "last.png")
            rig.screenshot(self.win, shot)
            self.assertEqual(quit_game(rig, game), 0)
            game.stdout.close()
        numbers, _, _ = read_system_data(os.path.join(install, "sys", "option.dat"))
        return {k: numbers[k] for k in ("g_demo_choice", "g_demo_door", "g_demo_zap")}

    def steps(self, rig, choose):
        # The menu: four rows, none pointed at while the mouse is away.
        self.xdo(rig, "mousemove", "--window", self.win, 60, 60)
        for row in range(4):
            self.wait_pixel(rig, *row_strip(row), ROW_PLAIN, "choice row %d did not show" % row)
        choose()
        # The doors: the green one glows under the mouse and takes the click.
        self.wait_pixel(rig, 400, 300, (80, 150, 90), "the doors did not show")
        self.xdo(rig, "mousemove", "--window", self.win, 400, 300)
        self.wait_pixel(rig, 325, 300, (255, 240, 120), "the green door does not glow")
        self.click(rig)
        # The zap panel's second button at the right edge.
        self.wait_pixel(rig, 785, 357 + 32, (80, 160, 90), "the zap panel did not slide in")
        self.xdo(rig, "mousemove", "--window", self.win, 785, 357 + 32)
        self.wait_pixel(rig, 785, 357 + 32, (140, 220, 150), "the zap button is not pointed at")
        self.click(rig)
        # The card pick: the card under the mouse turns over (card 1 of slot 0 lies somewhere;
        # the card at place 0 shows the back until pointed at, then a face).
        self.wait_pixel(rig, 614 + 50, 44 + 10, CARD_BACK, "the card pick did not open")
        turned = False
        for x, y in PLACES:
            self.xdo(rig, "mousemove", "--window", self.win, x + 50, y + 10)
            if qmrig.wait_until(lambda: pixel(self.screen(rig), x + 50, y + 10) != CARD_BACK,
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
            rig.import_reg(install_reg(install))

            def by_mouse():
                # Row 2, "家に帰る": pointed at, then clicked.
                self.xdo(rig, "mousemove", "--window", self.win, 400, 300 + 21)
                self.wait_pixel(rig, *row_strip(2), ROW_HOVER, "row 2 is not pointed at")
                self.click(rig)

            def by_keys():
                # Up from nothing pointed at wraps to the last row, "海を見に行く"; the click
                # away from the rows takes the row the keys picked.
                self.xdo(rig, "key", "Up")
                self.wait_pixel(rig, *row_strip(3), ROW_HOVER, "the up key did not pick row 3")
                self.click(rig)

            with self.subTest("mouse"):
                self.assertEqual(self.play(rig, install, by_mouse),
                                 {"g_demo_choice": 3, "g_demo_door": 2, "g_demo_zap": 2})
            with self.subTest("keys"):
                self.assertEqual(self.play(rig, install, by_keys),
                                 {"g_demo_choice": 4, "g_demo_door": 2, "g_demo_zap": 2})


if __name__ == "__main__":
    unittest.main()
