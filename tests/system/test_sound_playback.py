"""What the engine's static sound buffers play reaches the sound device: tones, levels, pan.
Streaming in real time: test_sound_realtime.py."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
import qmsound  # noqa: E402


class FileSinkPlayback(unittest.TestCase):
    """Static buffers through the ALSA file sink: what was played, not when."""

    def play(self, rig, name, *args):
        out = os.path.join(rig.state, "out-%s.wav" % name.replace(".", "_"))
        rig.env["QM_WAV_OUT"] = out
        r = rig.wine([qmsound.player(), qmsound.fixture(name), "static"] + list(args), timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        rate, channels, frames = qmsound.read_wav(out)
        self.assertEqual((rate, channels), (44100, 2))
        span = qmsound.sounding(frames)
        self.assertIsNotNone(span, "nothing was played")
        return frames[span[0]:span[1]]

    def test_each_kind_of_file_plays_its_tone_once(self):
        cases = [("t440_m22.wav", 440, 1.0), ("t880_s44_ima.wav", 880, 1.0),
                 ("t440_s44.mp3", 440, 1.0), ("t880_m44.ogg", 880, 1.0),
                 ("short440_m44.ogg", 440, 0.3)]
        with qmrig.Rig() as rig:
            for name, freq, seconds in cases:
                with self.subTest(name):
                    played = self.play(rig, name)
                    self.assertAlmostEqual(len(played) / 44100.0, seconds, delta=0.06)
                    inner = played[2205:-2205]  # away from the edges of the span's blocks
                    for ch in (0, 1):
                        self.assertAlmostEqual(qmsound.frequency(inner, ch), freq, delta=3)
                        self.assertAlmostEqual(qmsound.rms(inner, ch), qmsound.FULL, delta=0.03)

    def test_volume_and_pan_set_the_levels_in_hundredths_of_a_decibel(self):
        # (volume, pan) -> expected gain of the left and right channel
        cases = [((-600, 0), (10 ** -0.3, 10 ** -0.3)),
                 ((-2000, 0), (0.1, 0.1)),
                 ((0, -600), (1.0, 10 ** -0.3)),
                 ((0, 1200), (10 ** -0.6, 1.0)),
                 ((0, 10000), (0.0, 1.0))]
        with qmrig.Rig() as rig:
            for (volume, pan), (left, right) in cases:
                with self.subTest(volume=volume, pan=pan):
                    played = self.play(rig, "t440_s44.wav", "--volume", str(volume),
                                       "--pan", str(pan))
                    self.assertAlmostEqual(qmsound.rms(played, 0), qmsound.FULL * left, delta=0.01)
                    self.assertAlmostEqual(qmsound.rms(played, 1), qmsound.FULL * right, delta=0.01)

    def test_without_a_sound_device_nothing_is_created(self):
        with qmrig.Rig() as rig:
            empty = os.path.join(rig.state, "no-alsa.conf")
            open(empty, "w").close()
            rig.env["ALSA_CONFIG_PATH"] = empty
            r = rig.wine([qmsound.player(), qmsound.fixture("t440_s44.wav"), "static"], timeout=60)
            lines = dict(l.split() for l in r.stdout.splitlines() if len(l.split()) == 2)
            self.assertNotEqual(lines.get("init"), "0")
            self.assertEqual(lines.get("create"), "1")
            self.assertEqual(lines.get("play"), "1")


if __name__ == "__main__":
    unittest.main()
