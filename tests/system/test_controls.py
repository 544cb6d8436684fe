"""The demo's controls in the real program, by a player's clicks and keys on the Xvfb screen: the
system buttons' strip appears with the windows, a click on the auto button lights it and the pages
then go on by themselves (through the page with the letter-box bars), F2 opens the menu bar over
everything with every system button disabled, and the bar's close button closes it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmgame  # noqa: E402
import qmrig  # noqa: E402
from qmgame import near, pixel  # noqa: E402
from test_game_start import quit_game  # noqa: E402

# The auto button: second of the strip at (436, 428), buttons 36 x 22 from x 440 + 40 n, y 430.
AUTO_CENTRE = (440 + 40 + 18, 430 + 16)
AUTO_PROBE = (490, 434)  # inside the button, clear of its dots and of the hover outline
NORMAL, PRESSED, DISABLED = (70, 60, 120), (200, 170, 60), (110, 110, 110)
# The menu bar's band (y 520 on) and its "close" button at (650, 530).
BAND_PROBE = (20, 525)
BAND = (40, 30, 70)
CLOSE_BUTTON = (650 + 40, 530 + 10)


class Controls(unittest.TestCase):
    def test_buttons_auto_letter_box_and_menu_bar(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install, replace={"script": {
                "main.txt": b"<Jump controls.txt, top>\r\n"}})
            rig.import_reg(qmgame.install_reg(install))
            game = qmgame.Game(rig, install).start()
            window = game.window
            qmrig.start_new_story(rig, window)
            wait_for = game.wait

            # The strip is drawn over the stage (at 90 % over the room).
            wait_for(lambda i: near(pixel(i, *AUTO_PROBE), NORMAL, 30),
                     "the system buttons did not appear")
            top = game.at(400, 30)
            self.assertNotEqual(top, (0, 0, 0), "the room is not on the stage")
            qmrig.click(rig, window, *AUTO_CENTRE)
            wait_for(lambda i: near(pixel(i, *AUTO_PROBE), PRESSED, 30),
                     "the auto button is not lit")
            # Auto goes on to the second page, which brings the bars in; the third takes them out.
            wait_for(lambda i: pixel(i, 400, 30) == (0, 0, 0), "no letter-box bar", timeout=40)
            wait_for(lambda i: pixel(i, 400, 30) != (0, 0, 0), "the bar did not go", timeout=40)
            # F2: the menu bar, the system buttons disabled under it.
            qmrig.press_key(rig, window, "F2")
            image = wait_for(lambda i: near(pixel(i, *BAND_PROBE), BAND, 30), "no menu bar")
            self.assertTrue(near(pixel(image, *AUTO_PROBE), DISABLED, 30),
                            pixel(image, *AUTO_PROBE))
            qmrig.click(rig, window, *CLOSE_BUTTON)
            wait_for(lambda i: not near(pixel(i, *BAND_PROBE), BAND, 30), "the bar did not close")
            self.assertEqual(quit_game(rig, game.proc), 0)
            game.proc.stdout.close()


if __name__ == "__main__":
    unittest.main()
