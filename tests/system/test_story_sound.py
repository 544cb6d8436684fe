"""The story's sound channels heard through a sink that plays in real time: fades over their time,
a fade and a slide of one channel, the music lowered under a voice, the volume settings, a loop
point. A helper program runs the game's frame loop and sends script commands at given moments."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
import qmsound  # noqa: E402

FULL = 0.5 / 2 ** 0.5  # RMS of the fixtures' -6 dBFS sine
MS = 44.1  # frames per millisecond
# Settings fields: master, music and effect volume steps, music and all muted.
MASTER, MUSIC, EFFECTS, MUTE_MUSIC, MUTE_ALL = 42, 43, 46, 39, 38


def helper():
    return os.path.join(qmrig.build_dir(), "tests", "support", "qmstorysound.exe")


def fixture(name):
    with open(os.path.join(qmrig.build_dir(), "fixtures", "sound", name), "rb") as f:
        return f.read()


def install(rig):
    """An installation with the sounds the cases play, by sub-archive: music, effects, voices."""
    key = qmrig.arc_key("QM_ARC_KEY_MAIN")
    d = os.path.join(rig.state, "install")
    qmrig.make_install(d, contents={
        # An empty entry counts as absent in an archive: the story's script is one comment.
        "script.arc": qmrig.archive({"main.txt": b"// sound\r\n"}, key),
        "bgm.arc": qmrig.archive({"tone.ogg": fixture("long440_s44.ogg"),
                                  "loop.ogg": fixture("loop440_880_s44.ogg")}, key),
        "se.arc": qmrig.archive({"marker.wav": fixture("short440_m44.wav")}, key),
        "vo.arc": qmrig.archive({"voice.wav": fixture("t880_s44.wav")}, key),
    })
    return d


def level_db(frames, channel, start_ms, end_ms):
    """RMS of a channel between two moments, in dB of the fixtures' full level."""
    a, b = int(start_ms * MS), int(end_ms * MS)
    r = qmsound.rms(frames[max(0, a):max(0, b)], channel)
    return 20 * math.log10(r / FULL) if r > 0 else -200.0


def onset_ms(frames, channel=None, threshold=300):
    """The first 1 ms at which a channel (or either) sounds."""
    step = int(MS)
    for start in range(0, len(frames), step):
        chunk = frames[start:start + step]
        peak = max(max(abs(f[c]) for c in ((channel,) if channel is not None else (0, 1)))
                   for f in chunk)
        if peak > threshold:
            return start / MS
    return None


def span_ms(frames, channel, threshold=300):
    """The first and the last 1 ms in which a channel sounds, or None."""
    step = int(MS)
    loud = [start / MS for start in range(0, len(frames), step)
            if max(abs(f[channel]) for f in frames[start:start + step]) > threshold]
    return (loud[0], loud[-1] + 1) if loud else None


def crossing_ms(frames, channel, start_ms, end_ms, db, rising):
    """The first 10 ms window from start_ms on whose level is at or above (rising) or at or below
    db; its middle, or None."""
    t = start_ms
    while t + 10 <= end_ms:
        level = level_db(frames, channel, t, t + 10)
        if (level >= db) if rising else (level <= db):
            return t + 5
        t += 5
    return None


class StorySound(unittest.TestCase):
    def play(self, rig, d, steps, end, settings=()):
        """Runs the helper with the steps (moment, tag) and returns what was heard, from the
        first step's sound on (its moment is 0 on the returned timeline)."""
        args = [helper(), qmrig.to_windows_path(d), "--end", str(end)]
        for s in settings:
            args += ["--set", s]
        for at, tag in steps:
            args += ["--at", str(at), tag]
        out = os.path.join(rig.state, "rec-%d.wav" % len(os.listdir(rig.state)))
        with qmsound.Recording(rig, out):
            r = rig.wine(args, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("done", r.stdout, r.stdout + r.stderr)
        return qmsound.read_wav(out)[2]

    def rebase(self, frames, lead_ms):
        """The frames from the onset of the first sound, which the steps play lead_ms after
        their first moment."""
        t = onset_ms(frames)
        self.assertIsNotNone(t, "nothing was played")
        return frames[int((t - lead_ms) * MS):] if t >= lead_ms else frames

    def test_fades_and_slides(self):
        full = ("%d=10" % MASTER, "%d=10" % MUSIC)
        with qmrig.Rig() as rig:
            qmsound.realtime_sound(rig)
            d = install(rig)
            with self.subTest("a fade-in rises and a fade-out falls over its time"):
                # A marker at 0 gives the timeline; the fades are straight lines in decibels.
                f = self.rebase(self.play(rig, d, [
                    (500, "<SoundPlay 2, marker.wav>"),
                    (1500, "<SoundPlay 0, tone.ogg, ON, 1000>"),
                    (3500, "<SoundRun 0, Stop, ON, 1000>")], 5500, full), 0)
                rise = crossing_ms(f, 0, 1000, 2600, -20, True)
                self.assertIsNotNone(rise)
                self.assertAlmostEqual(rise, 1800, delta=100)
                self.assertAlmostEqual(crossing_ms(f, 0, 1000, 2600, -6, True) or 0, 1940,
                                       delta=100)
                self.assertAlmostEqual(level_db(f, 0, 2200, 2900), 0, delta=1)
                fall = crossing_ms(f, 0, 3000, 4500, -20, False)
                self.assertIsNotNone(fall)
                self.assertAlmostEqual(fall, 3200, delta=100)
                self.assertLess(level_db(f, 0, 4150, 5000), -60)
            with self.subTest("a fade and a slide of one channel both finish"):
                # On channel 0 the fade ends first, on channel 1 the slide; each channel ends
                # at the slide's -20 dB at full fade level.
                f = self.rebase(self.play(rig, d, [
                    (500, "<SoundPlay 2, marker.wav>"),
                    (1500, "<SoundPlay 0, tone.ogg, ON, 300>"),
                    (1500, "<SoundVolume 0, -2000, 1200>"),
                    (3300, "<SoundRun 0, Stop>"),
                    (3500, "<SoundPlay 1, tone.ogg, ON, 1200>"),
                    (3500, "<SoundVolume 1, -2000, 300>")], 5700, full), 0)
                self.assertAlmostEqual(level_db(f, 0, 2300, 2750), -20, delta=1.5)
                self.assertAlmostEqual(level_db(f, 0, 4300, 4950), -20, delta=1.5)

    def test_music_under_a_voice_and_the_volume_settings(self):
        with qmrig.Rig() as rig:
            qmsound.realtime_sound(rig)
            d = install(rig)
            with self.subTest("a voice lowers the music by a twentieth of the way to silence"):
                # The music on the left, the voice on the right. Each direction is set
                # between loading and starting: set after a start, the mixer may already have
                # played the first milliseconds in the middle.
                f = self.play(rig, d, [
                    (300, "<SoundLoad 0, tone.ogg>"), (300, "<SoundDir 0, Left>"),
                    (300, "<SoundRun 0, Play>"),
                    (1800, "<SoundLoad 5, voice.wav>"), (1800, "<SoundDir 5, Right>"),
                    (1800, "<SoundRun 5, Play>")], 4300,
                    ("%d=10" % MASTER, "%d=10" % MUSIC))
                left = onset_ms(f, 0)
                span = span_ms(f, 1)
                self.assertIsNotNone(span, "the voice was not heard")
                v0, v1 = span
                self.assertAlmostEqual(v1 - v0, 1000, delta=60)
                self.assertAlmostEqual(level_db(f, 0, left + 200, v0 - 100), 0, delta=0.7)
                self.assertAlmostEqual(level_db(f, 0, v0 + 100, v1 - 100), -5, delta=0.7)
                self.assertAlmostEqual(level_db(f, 0, v1 + 150, v1 + 900), 0, delta=0.7)
                self.assertLess(level_db(f, 1, left + 200, v0 - 100), -60)
            with self.subTest("volume steps and mutes per kind"):
                # The defaults: master at step 8 and music at 8 give -22 dB; effects at step 5
                # give -30 dB. Then the music is muted, then everything.
                f = self.play(rig, d, [
                    (300, "<SoundLoad 0, tone.ogg>"), (300, "<SoundDir 0, Left>"),
                    (300, "<SoundRun 0, Play>"),
                    (300, "<SoundLoad 2, marker.wav>"), (300, "<SoundLoop 2, ON>"),
                    (300, "<SoundDir 2, Right>"), (300, "<SoundRun 2, Play>"),
                    (1500, "set %d=1" % MUTE_MUSIC), (2500, "set %d=1" % MUTE_ALL)], 3500,
                    ("%d=5" % EFFECTS,))
                t = onset_ms(f)
                self.assertAlmostEqual(level_db(f, 0, t + 100, t + 1100), -22, delta=1)
                self.assertAlmostEqual(level_db(f, 1, t + 100, t + 1100), -30, delta=1)
                self.assertLess(level_db(f, 0, t + 1300, t + 2100), -60)
                self.assertAlmostEqual(level_db(f, 1, t + 1300, t + 2100), -30, delta=1)
                self.assertLess(level_db(f, 1, t + 2300, t + 3000), -60)

    def test_a_loop_point_is_heard(self):
        # One second of 440 Hz, one of 880 Hz; from the loop point at 1 s on only 880 Hz is
        # heard again, without end.
        with qmrig.Rig() as rig:
            qmsound.realtime_sound(rig)
            d = install(rig)
            f = self.play(rig, d, [
                (300, "<SoundLoad 0, loop.ogg>"), (300, "<SoundLoopPos 0, 1000>"),
                (300, "<SoundRun 0, Play>")], 5300, ("%d=10" % MASTER, "%d=10" % MUSIC))
            t = onset_ms(f)
            self.assertIsNotNone(t, "nothing was played")
            window = lambda a, b: f[int((t + a) * MS):int((t + b) * MS)]
            self.assertAlmostEqual(qmsound.frequency(window(100, 900)), 440, delta=5)
            for a in range(1100, 4600, 500):
                with self.subTest(at=a):
                    part = window(a, a + 300)
                    self.assertAlmostEqual(qmsound.frequency(part), 880, delta=5)
                    self.assertAlmostEqual(qmsound.rms(part), FULL, delta=0.03)


if __name__ == "__main__":
    unittest.main()
