"""The demo game played through by a player's clicks and keys in the real program: its first
picture and its music, the text pages of the message windows, the choice, the doors and the
zap panel; what the game shows is probed on screenshots at known pixels, what it plays is
captured, and it ends with exit code 0 without a message box or an entry in its error log.

The steps are functions of a running game (qmgame.Game), so that the play-through benchmark
(tools/bench/play-through-bench.py) plays the same game."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmgame  # noqa: E402
import qmrig  # noqa: E402
import qmsound  # noqa: E402
from qmgame import pixel  # noqa: E402
from test_demo_story import read_system_data  # noqa: E402
from test_message_windows import FIRST_GLYPH, LAST_GLYPH, PLATE_GLYPH, shows_glyph  # noqa: E402

# A place where a click reads on and hits no button, no choice row and no system button.
READ_ON = (400, 150)
# The stage's room (tools/demo/stage): its sky over the top half.
SKY_PROBE = (400, 30)
# The choice rows' opaque strip, plain and pointed at (tools/demo/pictures/branching.py); the
# rows stand 45 apart from y 210, 480 wide from x 164.
ROW_PLAIN, ROW_HOVER = (90, 70, 150), (230, 120, 30)
DOORS_PROBE, DOORS = (400, 300), (80, 150, 90)
GREEN_DOOR, GREEN_GLOW = (400, 300), ((325, 300), (255, 240, 120))
ZAP_SECOND, ZAP_PLAIN = (785, 357 + 32), (80, 160, 90)
# The music's bell, heard in its opening (tools/demo/make-sounds.sh).
BELL = 1244.5


def row_strip(row):
    return 164 + 14, 210 + 45 * row + 21


def row_centre(row):
    return 400, 210 + 45 * row + 21


def first_picture(game):
    """The room fades in over the black of the window's first frame."""
    game.wait(lambda i: pixel(i, *SKY_PROBE) != (0, 0, 0), "no first picture", timeout=30)


def text_pages(game):
    """The first page of window 0 with its speaker's name plate; a click shows it whole if it
    is still coming in, the next goes on to a shorter page."""
    game.wait(lambda i: shows_glyph(i, FIRST_GLYPH), "no text page", timeout=60)
    game.until(lambda i: shows_glyph(i, LAST_GLYPH), lambda: game.click(*READ_ON),
               "the first page did not show whole", timeout=20)
    if not shows_glyph(game.screen(), PLATE_GLYPH):
        raise AssertionError("no speaker's name plate")
    game.until(lambda i: not shows_glyph(i, LAST_GLYPH), lambda: game.click(*READ_ON),
               "a click did not go on to the next page")


def choice(game, row):
    """Reads on to the choice menu (through the pages, the scene changes and the movie) and
    takes a row by the mouse."""
    game.until(lambda i: all(pixel(i, *row_strip(r)) == ROW_PLAIN for r in range(4)),
               lambda: game.click(*READ_ON), "the choice did not come", timeout=120, settle=1.0)
    game.move(*row_centre(row))
    game.wait_pixel(*row_strip(row), ROW_HOVER, "the row is not pointed at")
    game.click(*row_centre(row))


def doors_and_zap(game):
    """The green door, then the zap panel's page."""
    game.wait_pixel(*DOORS_PROBE, DOORS, "the doors did not show")
    game.move(*GREEN_DOOR)
    game.wait_pixel(*GREEN_GLOW[0], GREEN_GLOW[1], "the green door does not glow")
    game.click(*GREEN_DOOR)
    game.wait_pixel(*ZAP_SECOND, ZAP_PLAIN, "the zap panel did not slide in")


def close_window(game):
    """The window's close command (the game has no quit question yet)."""
    if game.rig.wine([qmrig.qmtest(), "close-window", qmgame.CLASS], timeout=30).returncode:
        raise AssertionError("the game window is not there to close")


def first_run(game):
    first_picture(game)
    text_pages(game)
    choice(game, 1)
    doors_and_zap(game)
    close_window(game)


# The runs of the game in one play-through, in order.
RUNS = [first_run]


class PlayThrough(unittest.TestCase):
    def heard(self, wav):
        frames = qmsound.read_wav(wav)[2]
        self.assertIsNotNone(qmsound.sounding(frames), "nothing was played")
        step = 4410
        bell = max(qmsound.tone_amplitude(frames[i:i + step], BELL)
                   for i in range(0, min(len(frames), 44100 * 20) - step, step // 2))
        self.assertGreater(bell, 0.005, "the music's opening was not heard")

    def test_the_demo_played_through(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install)
            rig.import_reg(qmgame.install_reg(install))
            wav = os.path.join(rig.state, "run1.wav")
            rig.env["QM_WAV_OUT"] = wav
            game = qmgame.Game(rig, install).start()
            first_run(game)
            self.assertEqual(game.wait_exit(), 0)
            self.heard(wav)
            numbers, _, _ = read_system_data(os.path.join(install, "sys", "option.dat"))
            self.assertEqual((numbers["g_demo_choice"], numbers["g_demo_door"]), (2, 2))
            self.assertEqual(game.error_log(), [])


if __name__ == "__main__":
    unittest.main()
