"""The player's screens in the real program: the right button opens the configuration screen or
the save screen over the story (as the player's setting for the right button says) and the right
button there returns to the story."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from test_game_start import CLASS, game_exe, install_reg, quit_game  # noqa: E402
from test_presentation import pixel, read_ppm  # noqa: E402

# The story stops at its first page.
STORY = "【湊】\r\nこんにちは<KW>\r\n"
SETTINGS_INTS = 88
SEEN_BYTES = 126
RIGHT_BUTTON = 35  # settings int: 0 hides the windows, 1 the save screen, 2 the configuration
# The screens' paper (tools/demo/pictures/player_screens.py) where the story's stage is black.
PAPER = (240, 236, 250)
SPOT = (10, 300)


def near(a, b, tol=6):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


class PlayerScreens(unittest.TestCase):
    def start(self, rig):
        game = rig.start([game_exe()])
        size = rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout", "30000"], timeout=60)
        self.assertEqual(size.returncode, 0, "the game window did not appear")
        window = qmrig.wait_until(lambda: [w for w in rig.x_windows() if w[2:] == (800, 600)])
        self.assertTrue(window, rig.x_windows())
        # A game that starts at its title menu starts a new story from there.
        start_new_story = getattr(qmrig, "start_new_story", None)
        if start_new_story:
            start_new_story(rig, window[0][0])
        return game, window[0][0]

    def spot(self, rig, window):
        return pixel(read_ppm(rig.screenshot(window, os.path.join(rig.state, "shot.png"))), *SPOT)

    def right_click(self, rig, window):
        subprocess.run(["xdotool", "mousemove", "--window", window, "400", "300", "click", "3"],
                       env=rig.env, check=True, timeout=30)

    def set_right_button(self, install, value):
        path = os.path.join(install, "sys", "option.dat")
        with open(path, "rb") as f:
            data = bytearray(f.read())
        at = len(data) - SEEN_BYTES - 4 * SETTINGS_INTS + 4 * RIGHT_BUTTON
        data[at:at + 4] = value.to_bytes(4, "little")
        with open(path, "wb") as f:
            f.write(data)

    def test_the_right_button_opens_each_screen_over_the_story_and_returns(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install, replace={"script": {"main.txt": STORY.encode("cp932")}})
            rig.import_reg(install_reg(install))
            # A first run leaves the settings behind.
            game, window = self.start(rig)
            self.assertEqual(quit_game(rig, game), 0)
            game.stdout.close()
            for value, screen in ((2, "configuration"), (1, "save")):
                with self.subTest(screen=screen):
                    self.set_right_button(install, value)
                    game, window = self.start(rig)
                    # A click while the story's opening fade runs is refused: click again until
                    # the screen has faded in.
                    shown = None
                    for _ in range(10):
                        self.right_click(rig, window)
                        shown = qmrig.wait_until(
                            lambda: near(self.spot(rig, window), PAPER), timeout=3, step=0.2)
                        if shown:
                            break
                    self.assertTrue(shown, "the %s screen did not open" % screen)
                    self.right_click(rig, window)
                    self.assertTrue(qmrig.wait_until(
                        lambda: self.spot(rig, window) == (0, 0, 0), timeout=10, step=0.2),
                        "the %s screen did not return to the story" % screen)
                    self.assertEqual(quit_game(rig, game), 0)
                    game.stdout.close()


if __name__ == "__main__":
    unittest.main()
