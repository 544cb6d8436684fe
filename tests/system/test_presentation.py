"""Presentation of the engine's back buffer, looked at on the Xvfb screen: a test pattern in the
window, in the stretched size modes, centred in full screen with black bars, and the fall-back to
the window where the display cannot take the full-screen mode."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from qmgame import near as close, pixel, read_ppm  # noqa: E402,F401

CAPTION = "「Quillmoren」"
CLASS = "BREVIK_QUILLMOREN"

RED, BLUE, YELLOW, MAGENTA = (255, 0, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255)
WHITE, GREY, BLACK = (255, 255, 255), (128, 128, 128), (0, 0, 0)
# Points of the 800x600 pattern: the four corner blocks (40x40), the centre block, the grey field.
PATTERN = [((5, 5), RED), ((794, 5), BLUE), ((5, 594), YELLOW), ((794, 594), MAGENTA),
           ((400, 300), WHITE), ((200, 300), GREY), ((600, 100), GREY)]


def bench_exe():
    return os.path.join(qmrig.build_dir(), "tools", "present-bench", "present-bench.exe")


class Presentation(unittest.TestCase):
    def show(self, rig, mode):
        """Starts the bench in a mode; returns its mode line's fields and the window's id."""
        p = rig.start([bench_exe(), "--mode", mode, "--hold"])
        line = p.stdout.readline().decode().split()
        self.assertEqual(line[:2], ["mode", mode], line)
        fields = dict(zip(line[2::2], map(int, line[3::2])))
        wins = qmrig.wait_until(lambda: [w for w in rig.x_windows() if w[1] == CAPTION])
        self.assertTrue(wins, rig.x_windows())
        return p, fields, wins[0]

    def expect_probes(self, rig, window, size, probes, tol):
        """Screenshots the window until every probe shows its colour (a few frames may pass)."""
        bad = []

        def shows_probes():
            wins = [w for w in rig.x_windows() if w[0] == window[0]]
            if not wins or wins[0][2:] != size:
                bad[:] = ["window size %s" % (wins[0][2:] if wins else None,)]
                return False
            image = read_ppm(rig.screenshot(window[0], os.path.join(rig.state, "shot.png")))
            bad[:] = [(xy, pixel(image, *xy), want) for xy, want in probes
                      if not close(pixel(image, *xy), want, tol)]
            return not bad

        if not qmrig.wait_until(shows_probes, timeout=10.0, step=0.2):
            self.fail("probes off: %s" % (bad,))

    def end(self, rig, p):
        rig.wine([qmrig.qmtest(), "close-window", CLASS], timeout=30)
        self.assertEqual(p.wait(timeout=30), 0)
        p.stdout.close()

    def test_window_and_stretched_size_modes(self):
        scaled = lambda sx, sy: [((int(x * sx), int(y * sy)), c) for (x, y), c in PATTERN]
        cases = [("window", (800, 600), PATTERN), ("size1", (640, 480), scaled(0.8, 0.8)),
                 ("size2", (800, 600), PATTERN)]
        for depth in (24, 16):
            tol = 8 if depth == 16 else 0
            with qmrig.Rig(depth=depth) as rig:
                for mode, size, probes in cases:
                    with self.subTest(depth=depth, mode=mode):
                        p, fields, window = self.show(rig, mode)
                        self.assertEqual(fields["format"], 8888 if depth == 24 else 565)
                        self.assertEqual(fields["fullscreen"], 0)
                        self.expect_probes(rig, window, size, probes, tol)
                        self.end(rig, p)

    def test_centred_full_screen_with_bars(self):
        # The image at (240, 84) of the 1280x768 screen; black bars on all four sides.
        probes = [((x + 240, y + 84), c) for (x, y), c in PATTERN]
        probes += [((100, 384), BLACK), ((1200, 384), BLACK), ((640, 40), BLACK),
                   ((640, 740), BLACK), ((239, 83), BLACK), ((1040, 684), BLACK)]
        for depth in (24, 16):
            with self.subTest(depth=depth), qmrig.Rig(depth=depth, size="1280x768") as rig:
                p, fields, window = self.show(rig, "centred")
                self.assertEqual((fields["result"], fields["fullscreen"], fields["centred"]),
                                 (0, 1, 1))
                self.expect_probes(rig, window, (1280, 768), probes, 8 if depth == 16 else 0)
                self.end(rig, p)

    def test_full_screen_the_display_cannot_take_falls_back_to_the_window(self):
        # 1280x1024 cannot become 1280x768, and no Xvfb screen can become 800x600.
        cases = [("centred", "1280x1024"), ("fullscreen", "1280x768")]
        for mode, screen in cases:
            with self.subTest(mode=mode, screen=screen), qmrig.Rig(size=screen) as rig:
                p, fields, window = self.show(rig, mode)
                self.assertNotEqual(fields["result"], 0)
                self.assertEqual((fields["fullscreen"], fields["centred"]), (0, 0))
                self.expect_probes(rig, window, (800, 600), PATTERN, 0)
                self.end(rig, p)


if __name__ == "__main__":
    unittest.main()
