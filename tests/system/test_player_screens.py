"""The player's screens in the real program, opened from the story by the system buttons as a
player does: configuration, save, load and backlog each fade in over the story, and the right
button there returns to it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmgame  # noqa: E402
import qmrig  # noqa: E402
from qmgame import near, pixel  # noqa: E402
from test_game_start import quit_game  # noqa: E402

# The demo's controls scene: its pages show the windows and the system buttons over the room.
STORY = b"<Jump controls.txt, top>\r\n"
# The system buttons' strip at (436, 428): 36 x 22 buttons from x 440 + 40 n, y 430; the backlog
# is the third, save the fourth, load the fifth, configuration the eighth.
def button(n):
    return (440 + 40 * n + 18, 430 + 11)


def probe(n):
    return (440 + 40 * n + 10, 434)


NORMAL = (70, 60, 120)
# Where each screen shows itself and the story does not: the configuration screen's slider track,
# the save and load screens' white slot, the backlog's scroll track.
SLIDER = (184, 168, 220)
SLOT = (255, 255, 255)
TRACK = (166, 151, 198)
SCREENS = [("backlog", 2, (750, 300), TRACK), ("configuration", 7, (250, 345), SLIDER),
           ("save", 3, (200, 170), SLOT), ("load", 4, (200, 170), SLOT)]


# The click-wait icon at the window's bottom right.
ICON = (110, 90, 160)


def waiting(image):
    return any(near(pixel(image, x, y), ICON, 20) for x in range(750, 780) for y in range(562, 585))


class PlayerScreens(unittest.TestCase):
    def test_each_screen_opens_from_its_system_button_and_returns(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install, replace={"script": {"main.txt": STORY}})
            rig.import_reg(qmgame.install_reg(install))
            game = qmgame.Game(rig, install).start()
            window = game.window
            qmrig.start_new_story(rig, window)

            def at(point):
                return game.at(*point)

            def wait_for(predicate, what, timeout=30):
                self.assertTrue(qmrig.wait_until(predicate, timeout=timeout, step=0.2), what)

            wait_for(lambda: near(at(probe(1)), NORMAL, 30), "the system buttons did not appear")
            # On to the second page: once the first waits for its click (its icon shows), a
            # click ends it into the backlog.
            wait_for(lambda: waiting(game.screen()),
                     "the first page does not wait for its click")
            qmrig.click(rig, window, 400, 300)
            wait_for(lambda: not waiting(game.screen()),
                     "the click did not end the first page")
            for name, n, spot, look in SCREENS:
                with self.subTest(screen=name):
                    before = at(spot)
                    self.assertFalse(near(before, look, 12), "%s: already on screen" % name)
                    qmrig.click(rig, window, *button(n))
                    wait_for(lambda: near(at(spot), look, 12), "the %s screen did not open" % name)
                    qmrig.click(rig, window, 400, 300, button=3)
                    wait_for(lambda: near(at(spot), before, 4),
                             "the %s screen did not return to the story" % name)
                    wait_for(lambda: near(at(probe(1)), NORMAL, 30),
                             "the system buttons did not come back after the %s screen" % name)
            self.assertEqual(quit_game(rig, game.proc), 0)
            game.proc.stdout.close()


if __name__ == "__main__":
    unittest.main()
