"""The game program plays the demo's movie as a player sees it: the disguised movie of the
installation's movie folder plays from a restored copy of the game's own, with its sound, and the
story goes on after it; the installed file is never written, not even by a playback that is killed,
and the copy a killed playback leaves is removed at the next start."""
import glob
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
import qmsound  # noqa: E402
from test_demo_story import read_system_data  # noqa: E402
from test_game_start import CLASS, game_exe, game_window, install_reg, quit_game  # noqa: E402

DEMO_MAIN = os.path.join(qmrig.DEMO_CONTENT, "script", "main.txt")
# How the demo's first script calls the movie script.
CALL_MOVIE = b"<JumpR movie.txt, top>\r\n"
OPENING_TONE = 660


def copies(rig):
    """The restored copies in the game's temporary folder of the rig's prefix."""
    return sorted(glob.glob(os.path.join(rig.prefix, "drive_c", "users", "*", "Temp", "Quillmoren",
                                         "qm*.mpg")))


def read(path):
    with open(path, "rb") as f:
        return f.read()


class MoviePlayback(unittest.TestCase):
    def start(self, rig):
        game = rig.start([game_exe()])
        size = rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout", "30000"], timeout=60)
        self.assertEqual(size.returncode, 0, "the game window did not appear")
        qmrig.start_new_story(rig, game_window(rig))
        return game

    def test_the_demo_story_plays_its_movie_with_its_sound_and_goes_on(self):
        with open(DEMO_MAIN, "rb") as f:
            main = CALL_MOVIE + f.read()
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            # Without the title's sounds: all that is heard is the movie's.
            qmrig.demo_install(install, replace={"script": {"main.txt": main}},
                               leave_out=qmrig.TITLE_SOUNDS)
            rig.import_reg(install_reg(install))
            installed = read(os.path.join(install, "movie", "opening.bmp"))
            # The renderer's sound on a true timeline: the file sink takes it faster than it
            # plays, and the renderer then leaves gaps.
            qmsound.realtime_sound(rig)
            wav = os.path.join(rig.state, "movie.wav")
            with qmsound.Recording(rig, wav):
                game = self.start(rig)
                # The movie plays from its copy as long as it runs; the copy goes at its end.
                self.assertTrue(qmrig.wait_until(lambda: copies(rig), timeout=30),
                                "no restored copy appeared: the movie did not play")
                self.assertTrue(qmrig.wait_until(lambda: not copies(rig), timeout=60),
                                "the movie did not end")
            self.assertEqual(quit_game(rig, game), 0)
            game.stdout.close()
            numbers, _, _ = read_system_data(os.path.join(install, "sys", "option.dat"))
            # The movie was waited for, then the story ran to its end.
            self.assertEqual((numbers["g_demo_movie"], numbers["g_demo_done"],
                              numbers["g_demo_runs"]), (1, 1, 1))
            self.assertEqual(read(os.path.join(install, "movie", "opening.bmp")), installed)
            self.assertFalse([line for line in qmrig.read_error_log(install)
                              if "movie" in line or "ムービー" in line], qmrig.read_error_log(install))
            # Its sound went to DirectShow's audio renderer: the opening's tone.
            _, _, frames = qmsound.read_wav(wav)
            span = qmsound.sounding(frames)
            self.assertIsNotNone(span, "the movie's sound was not played")
            heard = frames[span[0]:span[1]]
            self.assertAlmostEqual(qmsound.frequency(heard), OPENING_TONE,
                                   delta=OPENING_TONE * 0.02)
            # In one piece. Wine's player ends as far before the end as the stream starts after
            # 0 (half a second of this one's two).
            self.assertGreater(len(heard) / qmsound.RATE, 1.2)
            self.assertEqual(qmsound.silent_gaps(frames, span[0], span[1]), 0)

    def test_a_killed_playback_leaves_the_installation_as_it_was(self):
        # A looping movie plays until the game ends; the story goes on beneath it.
        main = b"<ImageMovieLoad opening.bmp, Loop>\r\n"
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install, replace={"script": {"main.txt": main}})
            rig.import_reg(install_reg(install))
            movie = os.path.join(install, "movie", "opening.bmp")
            installed = read(movie)
            game = self.start(rig)
            left = qmrig.wait_until(lambda: copies(rig), timeout=30)
            self.assertTrue(left, "the movie did not start")
            # As a crash would: no clean-up of the game's own runs.
            kill = rig.wine(["taskkill", "/F", "/IM", "Quillmoren.exe"], timeout=30)
            self.assertEqual(kill.returncode, 0, kill.stdout + kill.stderr)
            game.wait(timeout=30)
            game.stdout.close()
            self.assertEqual(read(movie), installed)
            self.assertEqual(copies(rig), left)
            # The next start removes what the killed one left and plays from a copy of its own.
            game = self.start(rig)
            self.assertTrue(qmrig.wait_until(
                lambda: copies(rig) and not set(left) & set(copies(rig)), timeout=30),
                copies(rig))
            self.assertEqual(quit_game(rig, game), 0)
            game.stdout.close()
            self.assertEqual(copies(rig), [])
            self.assertEqual(read(movie), installed)


if __name__ == "__main__":
    unittest.main()
