"""The demo game's sounds as its story plays them (tools/demo/content/script/sound.txt and the
sounds made at build time): music with a loop point, two effects, voices of two characters."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
import qmsound  # noqa: E402
from test_game_start import game_exe, game_window, install_reg, quit_game  # noqa: E402

MS = 44.1
# The sounds' own frequencies (tools/demo/make-sounds.sh).
BELL, CHIME, CLICK, VOICE_A, VOICE_B = 1244.5, 1900.0, 3000.0, 233.0, 147.0


def demo_install(rig, main):
    """The demo installation with a main script of the test's own beside the demo's scripts."""
    key = qmrig.arc_key("QM_ARC_KEY_MAIN")
    folders = [os.path.join(qmrig.ROOT, "tools", "demo", "content"),
               os.path.join(qmrig.build_dir(), "demo-sounds")]
    archives = {}
    for stem in ["data", "script", "bgm", "se", "vo"]:
        files = {}
        for folder in folders:
            d = os.path.join(folder, stem)
            for name in sorted(os.listdir(d)) if os.path.isdir(d) else []:
                with open(os.path.join(d, name), "rb") as f:
                    files[name] = f.read()
        if stem == "script":
            files["main.txt"] = main.encode("cp932")
        archives[stem + ".arc"] = qmrig.archive(files, key)
    d = os.path.join(rig.state, "install")
    qmrig.make_install(d, contents=archives)
    return d


def db(a, b):
    return 20 * math.log10(max(a, 1e-9) / max(b, 1e-9))


class DemoSound(unittest.TestCase):
    def tone(self, frames, freq, start_ms, end_ms):
        return qmsound.tone_amplitude(frames[int(start_ms * MS):int(end_ms * MS)], freq)

    def test_the_story_plays_its_music_effects_and_voices(self):
        # The story's sound parts at moments of their own; the music loops every six seconds
        # from its loop point, so each sound is compared with the same music six seconds later,
        # when nothing else plays.
        steps = [(300, "bgm"), (3000, "se_chime"), (4000, "voice_a1"), (5500, "voice_b1"),
                 (7000, "se_click")]
        with qmrig.Rig() as rig:
            qmsound.realtime_sound(rig)
            d = demo_install(rig, "// the moments come from the helper\r\n")
            args = [os.path.join(qmrig.build_dir(), "tests", "support", "qmstorysound.exe"),
                    qmrig.to_windows_path(d), "--end", "14500"]
            for at, label in steps:
                args += ["--at", str(at), "<JumpR sound.txt, %s>" % label]
            out = os.path.join(rig.state, "demo.wav")
            with qmsound.Recording(rig, out):
                r = rig.wine(args, timeout=60)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            f = qmsound.read_wav(out)[2]
            # The chime's onset is the timeline's 0.
            t0 = next((i / MS for i in range(0, len(f) - 441, 220)
                       if qmsound.tone_amplitude(f[i:i + 441], CHIME) > 0.01), None)
            self.assertIsNotNone(t0, "the chime was not heard")
            at = lambda ms: t0 + ms
            # The loop point: the bell of the opening (at 1 s of the music, which started 2.7 s
            # before the chime) is heard once; the music goes on past its end of 8 s from the
            # loop point, where no bell is: looped from its start, the bell would come again
            # 8 s after the first.
            bell = lambda t: self.tone(f, BELL, t, t + 100)
            tb = max(range(int(at(-2700)), int(at(0)), 20), key=bell)
            self.assertGreater(bell(tb), 0.005, "no bell in the opening")
            again = max(bell(t) for t in range(tb + 7800, tb + 8200, 20))
            self.assertGreater(db(bell(tb), again), 20)
            self.assertGreater(qmsound.rms(f[int(at(8500) * MS):int(at(9800) * MS)]), 0.005)
            for what, freq, sound, quiet in [
                    ("chime", CHIME, (50, 500), (6050, 6500)),
                    ("voice of A", VOICE_A, (1150, 1850), (7150, 7850)),
                    ("voice of B", VOICE_B, (2650, 3350), (8650, 9350)),
                    ("click", CLICK, (3850, 4100), (9850, 10100))]:
                with self.subTest(what):
                    heard = self.tone(f, freq, at(sound[0]), at(sound[1]))
                    music = self.tone(f, freq, at(quiet[0]), at(quiet[1]))
                    self.assertGreater(db(heard, music), 12, (heard, music))

    def test_the_game_plays_the_story_sound(self):
        # The game program itself, with a main script that calls the story's sound parts.
        main = "<JumpR sound.txt, bgm><JumpR sound.txt, se_chime><JumpR sound.txt, voice_b2>"
        with qmrig.Rig() as rig:
            qmsound.realtime_sound(rig)
            d = demo_install(rig, main)
            rig.import_reg(install_reg(d))
            out = os.path.join(rig.state, "game.wav")
            with qmsound.Recording(rig, out):
                game = rig.start([game_exe()])
                self.assertTrue(qmrig.wait_until(lambda: rig.window_shown("BREVIK_QUILLMOREN"),
                                                 timeout=30))
                qmrig.start_new_story(rig, game_window(rig))
                qmrig.wait_until(lambda: False, timeout=4)
                self.assertEqual(quit_game(rig, game), 0)
            f = qmsound.read_wav(out)[2]
            span = qmsound.sounding(f)
            self.assertIsNotNone(span, "nothing was played")
            self.assertGreater((span[1] - span[0]) / MS, 2500, "the music did not go on")
            # All three start together; the strongest moment of each sound's own frequency
            # stands well above what the music alone has there.
            step = int(100 * MS)
            loudest = lambda freq: max(qmsound.tone_amplitude(f[i:i + step], freq)
                                       for i in range(0, len(f) - step, step // 2))
            self.assertGreater(loudest(CHIME), 0.01)
            self.assertGreater(loudest(VOICE_B), 0.006)


if __name__ == "__main__":
    unittest.main()
