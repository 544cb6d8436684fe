"""The demo story's scene changes in the real program: the noise transition, the pattern
transition and the mask cross run one after the other, then snow falls; seen on screenshots of
the game window."""
import glob
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from test_game_start import quit_game  # noqa: E402

ROOT = qmrig.ROOT
CLASS = "BREVIK_QUILLMOREN"
PATTERN_COLOUR = (255, 200, 60)


def game_exe():
    return os.path.join(qmrig.build_dir(), "game", "Quillmoren.exe")


def install_reg(install_dir):
    win = qmrig.to_windows_path(install_dir) + "\\"
    lines = ["[HKEY_CURRENT_USER\\Software\\Brevik\\Quillmoren]"]
    for k, v in [("INSTALL_PATH", win), ("PICT_ARC", win + "pict.arc"),
                 ("SCRIPT_ARC", win + "script.arc"), ("SOUND_ARC", win + "sound.arc"),
                 ("DATA_ARC", win + "data.arc"), ("LIB_ARC", win + "lib.arc"),
                 ("MEDIA_TYPE", "DVD")]:
        lines.append('"%s"="%s"' % (k, v.replace("\\", "\\\\")))
    lines.append('"INSTALL_TYPE"=dword:00000001')
    return "\n".join(lines) + "\n"


def read_pixels(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                          check=True).stdout
    parts = data.split(maxsplit=4)
    return int(parts[1]), int(parts[2]), parts[4]


def classify(shot):
    """What a screenshot of the 800x600 game area shows: counts of noise, pattern and snow pixels
    in a sample every 4 pixels."""
    w, h, raw = shot
    noise = pattern = bright = 0
    for y in range(0, min(h, 600), 4):
        for x in range(0, min(w, 800), 4):
            i = (y * w + x) * 3
            r, g, b = raw[i], raw[i + 1], raw[i + 2]
            if max(r, g, b) - min(r, g, b) <= 12 and 40 <= r <= 215:
                noise += 1  # mid grey: the live noise
            if all(abs(c - p) <= 40 for c, p in zip((r, g, b), PATTERN_COLOUR)):
                pattern += 1
            if min(r, g, b) >= 150:
                bright += 1
    return {"noise": noise, "pattern": pattern, "bright": bright}


class DemoScenes(unittest.TestCase):
    def test_three_transitions_then_snow(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            scripts = {"main.txt": b"<JumpR scenes.txt, top>\r\n"}
            with open(os.path.join(ROOT, "tools", "demo", "content", "script", "scenes.txt"),
                      "rb") as f:
                scripts["scenes.txt"] = f.read()
            pictures = {}
            for path in glob.glob(os.path.join(qmrig.build_dir(), "demo-content", "effect", "*")):
                with open(path, "rb") as f:
                    pictures[os.path.basename(path)] = f.read()
            self.assertIn("雪.bmp", pictures)
            key = qmrig.arc_key("QM_ARC_KEY_MAIN")
            qmrig.make_install(install, contents={"script.arc": qmrig.archive(scripts, key),
                                                  "effect.arc": qmrig.archive(pictures, key)})
            rig.import_reg(install_reg(install))
            game = rig.start([game_exe()], stdin=subprocess.DEVNULL)
            window = qmrig.wait_until(
                lambda: [w for w in rig.x_windows() if w[2:] == (800, 600)], timeout=30)
            self.assertTrue(window, rig.x_windows())
            wid = window[0][0]
            qmrig.start_new_story(rig, wid)
            seen = []  # (time, what) for each screenshot showing something
            end = time.time() + 25
            snow_shots = 0
            while time.time() < end and snow_shots < 3:
                shot = read_pixels(rig.screenshot(wid, os.path.join(rig.state, "shot.png")))
                c = classify(shot)
                if c["noise"] > 2000:
                    seen.append("noise")
                elif c["pattern"] > 500:
                    seen.append("pattern")
                elif 5 <= c["bright"] < 3000 and c["noise"] < 500:
                    seen.append("snow")
                    snow_shots += 1
            order = [s for i, s in enumerate(seen) if i == 0 or seen[i - 1] != s]
            self.assertIn("noise", order, seen)
            self.assertIn("pattern", order, seen)
            self.assertIn("snow", order, seen)
            self.assertLess(order.index("noise"), order.index("pattern"), order)
            self.assertLess(order.index("pattern"), order.index("snow"), order)
            # Snow keeps falling once the scenes are over.
            self.assertEqual(order[-1], "snow", order)
            self.assertEqual(quit_game(rig, game), 0)


if __name__ == "__main__":
    unittest.main()
