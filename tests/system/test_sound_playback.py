"""What the engine's sound buffers play reaches the sound device: tones, levels, pan, streaming."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
import qmsound  # noqa: E402

FULL = 0.5 / 2 ** 0.5  # RMS of the fixtures' -6 dBFS sine


def player():
    return os.path.join(qmrig.build_dir(), "tests", "support", "qmsound.exe")


def fixture(name):
    return qmrig.to_windows_path(os.path.join(qmrig.build_dir(), "fixtures", "sound", name))


class FileSinkPlayback(unittest.TestCase):
    """Static buffers through the ALSA file sink: what was played, not when."""

    def play(self, rig, name, *args):
        out = os.path.join(rig.state, "out-%s.wav" % name.replace(".", "_"))
        rig.env["QM_WAV_OUT"] = out
        r = rig.wine([player(), fixture(name), "static"] + list(args), timeout=60)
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
                        self.assertAlmostEqual(qmsound.rms(inner, ch), FULL, delta=0.03)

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
                    self.assertAlmostEqual(qmsound.rms(played, 0), FULL * left, delta=0.01)
                    self.assertAlmostEqual(qmsound.rms(played, 1), FULL * right, delta=0.01)

    def test_without_a_sound_device_nothing_is_created(self):
        with qmrig.Rig() as rig:
            empty = os.path.join(rig.state, "no-alsa.conf")
            open(empty, "w").close()
            rig.env["ALSA_CONFIG_PATH"] = empty
            r = rig.wine([player(), fixture("t440_s44.wav"), "static"], timeout=60)
            lines = dict(l.split() for l in r.stdout.splitlines() if len(l.split()) == 2)
            self.assertNotEqual(lines.get("init"), "0")
            self.assertEqual(lines.get("create"), "1")
            self.assertEqual(lines.get("play"), "1")


class RealTimePlayback(unittest.TestCase):
    """Streaming buffers through a sink that plays in real time: what a player hears."""

    def record(self, rig, name, *args):
        out = os.path.join(rig.state, "rec-%s-%d.wav" % (name.replace(".", "_"), len(args)))
        with qmsound.Recording(rig, out):
            r = rig.wine([player(), fixture(name), "stream"] + list(args), timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return qmsound.read_wav(out)[2]

    def expected(self, rig, name):
        path = os.path.join(qmrig.build_dir(), "fixtures", "sound", name)
        return qmsound.decode_ogg(path, os.path.join(rig.state, "ref-%s.wav" % name))

    def assertHeard(self, frames, expected, seconds=None):
        """expected was played once in order, then silence only; with seconds (a range: the
        player's own clock decides when it stops) only that much of it."""
        found = qmsound.follow(frames, expected)
        self.assertIsNotNone(found, "nothing was played")
        count, inserted, end = found
        if seconds is None:
            self.assertEqual(count, len(expected), "played up to %.3f s only" % (count / 44100.0))
        else:
            self.assertGreaterEqual(count / 44100.0, seconds[0])
            self.assertLessEqual(count / 44100.0, seconds[1])
        self.assertLess(inserted, 4410, "%d frames of dropouts" % inserted)
        self.assertLessEqual(qmsound.peak(frames[end:]), 4, "sound after the end")

    def test_streams(self):
        with qmrig.Rig() as rig:
            qmsound.realtime_sound(rig)
            long_ogg = self.expected(rig, "long440_s44.ogg")
            with self.subTest("a non-looping stream plays all of it once, head and tail"):
                self.assertHeard(self.record(rig, "long440_s44.ogg"), long_ogg)
            with self.subTest("a looping stream plays past its length without a gap"):
                frames = self.record(rig, "long440_s44.ogg", "--loop", "--ms", "4500")
                self.assertHeard(frames, long_ogg * 2, seconds=(4.3, 5.5))
            with self.subTest("a looping stream shorter than its ring goes on looping"):
                # Its first fill is made before Play gives the loop flag, so silence follows
                # the first pass until the ring wraps.
                span = qmsound.sounding(self.record(rig, "short440_m44.ogg", "--loop",
                                                    "--ms", "2500"))
                self.assertIsNotNone(span, "nothing was played")
                self.assertGreater((span[1] - span[0]) / 44100.0, 2.2)
            with self.subTest("a stopped stream goes silent"):
                frames = self.record(rig, "long440_s44.ogg", "--ms", "2500", "--stop-ms", "1000")
                self.assertHeard(frames, long_ogg, seconds=(0.8, 1.6))
            with self.subTest("an MP3 stream"):
                frames = self.record(rig, "stream440_m44.mp3", "--ms", "3000")
                span = qmsound.sounding(frames)
                self.assertIsNotNone(span, "nothing was played")
                a, b = span
                self.assertGreater((b - a) / 44100.0, 2.8)
                self.assertEqual(qmsound.silent_gaps(frames, a + 4410, b - 4410), 0)
                self.assertAlmostEqual(qmsound.frequency(frames[a:b]), 440, delta=5)
                self.assertAlmostEqual(qmsound.rms(frames[a:b]), FULL, delta=0.03)


if __name__ == "__main__":
    unittest.main()
