"""What the engine's streaming buffers play, heard in real time: whole, looping, stopped, MP3.
ctest runs this alone (RUN_SERIAL): the sink plays in real time and the refills must keep up
with it, which the load of the other tests would disturb."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
import qmsound  # noqa: E402


class RealTimePlayback(unittest.TestCase):
    """Streaming buffers through a sink that plays in real time: what a player hears."""

    def record(self, rig, name, *args):
        out = os.path.join(rig.state, "rec-%s-%d.wav" % (name.replace(".", "_"), len(args)))
        with qmsound.Recording(rig, out):
            r = rig.wine([qmsound.player(), qmsound.fixture(name), "stream"] + list(args),
                         timeout=60)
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
                self.assertAlmostEqual(qmsound.rms(frames[a:b]), qmsound.FULL, delta=0.03)


if __name__ == "__main__":
    unittest.main()
