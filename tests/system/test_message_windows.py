"""The demo's message text in the real program, looked at on the Xvfb screen in 8888 and 565: the
first page appears in window 0 with its name plate, revealed glyph by glyph; a click shows it
whole, the next click goes on to the next page."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402

sys.path.insert(0, os.path.join(qmrig.ROOT, "tools", "demo"))
import make_pictures  # noqa: E402
from test_game_start import CLASS, game_exe, install_reg, quit_game  # noqa: E402
from test_presentation import read_ppm, pixel  # noqa: E402

CONTENT = os.path.join(qmrig.ROOT, "tools", "demo", "content")

# Window 0 of the demo: at (0, 456), text origin (40, 34), 20-pixel glyphs 21 pixels apart and
# lines 35 apart; the name plate's second character at (140 + 22, 462 + 5).
FIRST_GLYPH = (40, 505)
# The first page has 27, 27 and 20 characters; its last but one ("す") ends the third line.
LAST_GLYPH = (40 + 21 * 18, 505 + 2 * 35)
PLATE_GLYPH = (162, 467)


def demo_archives():
    """The demo's content and pictures as the fourteen archives, with a main script that goes
    straight to the demo's text."""
    files = {}
    for folder in sorted(os.listdir(CONTENT)):
        for name in sorted(os.listdir(os.path.join(CONTENT, folder))):
            with open(os.path.join(CONTENT, folder, name), "rb") as f:
                files.setdefault(folder, {})[name] = f.read()
    pictures = os.path.join(qmrig.build_dir(), "wine", "demo-pictures")
    for name in make_pictures.write_pictures(pictures):
        stem, entry = name.split("/")
        with open(os.path.join(pictures, stem, entry), "rb") as f:
            files.setdefault(stem, {})[entry] = f.read()
    files.setdefault("script", {})["main.txt"] = b"<Jump text.txt, top>\r\n"
    files.setdefault("data", {}).setdefault("variable.csv", b"type,name,value,min,max\r\n")
    main, lib = qmrig.arc_key("QM_ARC_KEY_MAIN"), qmrig.arc_key("QM_ARC_KEY_LIB")
    return {stem + ".arc": qmrig.archive(entries, lib if stem == "lib" else main)
            for stem, entries in files.items()}


def near(c, want, tol):
    return all(abs(a - b) <= tol for a, b in zip(c, want))


def shows_glyph(image, corner, side=22, tol=8):
    """Whether the box holds a glyph: a black core inside a white outline."""
    x0, y0 = corner
    box = [pixel(image, x, y) for y in range(y0, y0 + side) for x in range(x0, x0 + side)]
    return (any(near(c, (0, 0, 0), tol) for c in box) and
            any(near(c, (255, 255, 255), tol) for c in box))


class MessageWindows(unittest.TestCase):
    def start(self, rig, install):
        game = rig.start([game_exe()])
        size = rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout", "30000"], timeout=60)
        self.assertEqual(size.returncode, 0, "the game window did not appear")
        window = qmrig.wait_until(lambda: [w for w in rig.x_windows() if w[2:] == (800, 600)])
        self.assertTrue(window, rig.x_windows())
        qmrig.start_new_story(rig, window[0][0])
        return game, window[0][0]

    def shot(self, rig, window):
        return read_ppm(rig.screenshot(window, os.path.join(rig.state, "shot.png")))

    def wait_for(self, rig, window, predicate, what, timeout=30):
        image = qmrig.wait_until(lambda: (lambda i: i if predicate(i) else None)(
            self.shot(rig, window)), timeout=timeout, step=0.2)
        self.assertIsNotNone(image, what)
        return image

    def click(self, rig, window):
        qmrig.click(rig, window, 400, 300)

    def close(self, rig, game):
        self.assertEqual(quit_game(rig, game), 0)
        game.stdout.close()

    def test_first_page_revealed_then_whole_then_the_next(self):
        archives = demo_archives()
        for depth in (24, 16):
            tol = 8 if depth == 16 else 0
            with self.subTest(depth=depth), qmrig.Rig(depth=depth) as rig:
                install = os.path.join(rig.state, "install")
                qmrig.make_install(install, contents=archives)
                rig.import_reg(install_reg(install))
                # A first run at the default speed shows the page with its name plate, then
                # leaves its settings behind.
                game, window = self.start(rig, install)
                image = self.wait_for(rig, window, lambda i: shows_glyph(i, LAST_GLYPH, tol=tol),
                                      "the first page was not shown")
                self.assertTrue(shows_glyph(image, FIRST_GLYPH, tol=tol))
                self.assertTrue(shows_glyph(image, PLATE_GLYPH, tol=tol))
                # The stage above the window stays black.
                self.assertEqual(pixel(image, 400, 200), (0, 0, 0))
                self.close(rig, game)
                # At text speed 0 a character starts every nine frames: 74 take 22 s.
                path = os.path.join(install, "sys", "option.dat")
                with open(path, "rb") as f:
                    data = bytearray(f.read())
                settings = len(data) - 126 - 352
                data[settings + 17 * 4:settings + 18 * 4] = (0).to_bytes(4, "little")
                with open(path, "wb") as f:
                    f.write(data)
                game, window = self.start(rig, install)
                image = self.wait_for(rig, window, lambda i: shows_glyph(i, FIRST_GLYPH, tol=tol),
                                      "the first glyph did not appear")
                self.assertFalse(shows_glyph(image, LAST_GLYPH, tol=tol))
                self.click(rig, window)
                image = self.wait_for(rig, window, lambda i: shows_glyph(i, LAST_GLYPH, tol=tol),
                                      "a click did not show the page whole", timeout=10)
                self.assertTrue(shows_glyph(image, FIRST_GLYPH, tol=tol))
                self.click(rig, window)
                # The next page is shorter: the old page's end is gone.
                self.wait_for(rig, window, lambda i: not shows_glyph(i, LAST_GLYPH, tol=tol),
                              "the next click did not go on", timeout=10)
                self.close(rig, game)


if __name__ == "__main__":
    unittest.main()
