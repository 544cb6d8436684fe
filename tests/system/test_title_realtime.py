"""The game opens on its title as a player sees and hears it: the brand logo with its voice, the
warning, then the title picture of the character thrown for this run with the menu, the title
music and the character's line. The sound is heard on a true timeline."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
import qmsound  # noqa: E402
from test_game_start import quit_game  # noqa: E402
from test_title import BRAND, PLAIN, WARNING, TitleDriver  # noqa: E402

# The characters' voices are hummed at these pitches (tools/demo/make-sounds.sh); a note of the
# music that no voice's harmonics come near.
PITCHES = [175, 220, 262, 349]
MUSIC = 587


class TitleIntro(TitleDriver, unittest.TestCase):
    def test_brand_warning_then_the_title_with_its_music_and_voices(self):
        with qmrig.Rig() as rig:
            qmsound.realtime_sound(rig)
            out = os.path.join(rig.state, "title.wav")
            with qmsound.Recording(rig, out):
                game, window = self.start(rig)
                self.wait_shown(rig, window, PLAIN, BRAND, "no brand logo")
                self.wait_shown(rig, window, PLAIN, WARNING, "no warning")
                # The warning stays ten seconds; then the title picture and its menu.
                self.assertTrue(qmrig.wait_until(lambda: qmrig.title_menu_shown(rig, window),
                                                 timeout=30, step=0.2), "no title menu")
                n = self.character(rig, window)
                # Three seconds more of the sink's timeline: the music and the title line.
                heard = os.path.getsize(rig.capture) + 3 * qmsound.RATE * qmsound.FRAME_BYTES
                self.assertTrue(qmrig.wait_until(lambda: os.path.getsize(rig.capture) >= heard,
                                                 timeout=30))
            self.assertEqual(quit_game(rig, game), 0)
            frames = qmsound.read_wav(out)[2]
            span = qmsound.sounding(frames)
            self.assertIsNotNone(span, "nothing was played")
            step = int(0.2 * qmsound.RATE)

            def loudest(freq, first, last):
                return max(qmsound.tone_amplitude(frames[i:i + step], freq)
                           for i in range(first, max(first + 1, last - step), step // 2))
            # The brand voice in the first seconds, by the character's pitch; the title music
            # and line at the end.
            brand = span[0], span[0] + 3 * qmsound.RATE
            self.assertGreater(loudest(PITCHES[n - 1], *brand), 0.004)
            end = len(frames) - 3 * qmsound.RATE, len(frames)
            music = loudest(MUSIC, *end)
            self.assertGreater(music, 0.002)
            self.assertLess(loudest(MUSIC, *brand), music / 4, (n, music))



if __name__ == "__main__":
    unittest.main()
