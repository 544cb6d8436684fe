"""The demo story's stage in the real program: a room, two characters that fade in, move and one
of them fades out again under a zoom on the other's face, looked at on the screen of the rig
through probes of screenshots. The story is the demo content's "stage.txt", called from a main
script of the test's own."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from test_game_start import game_exe, install_reg, quit_game  # noqa: E402
from test_presentation import close, pixel, read_ppm  # noqa: E402

ROOT = qmrig.ROOT
# The colours of tools/demo/stage/make-stage-content.py.
SKY, FLOOR = (90, 140, 200), (110, 80, 50)
BODY_A, BODY_B = (230, 90, 90), (90, 120, 230)
SKIN = (250, 220, 190)

# What the screen shows, in the order the story shows it. Probes lie inside the bodies (the
# pictures are 300 x 500; a body is an ellipse about (150, 330) of radii 100 and 170).
STATES = [
    ("both standing", [((200, 450), BODY_A), ((600, 450), BODY_B), ((400, 450), FLOOR),
                       ((400, 250), SKY)]),
    ("both moved", [((350, 450), BODY_A), ((200, 450), FLOOR), ((650, 450), BODY_B),
                    ((520, 450), FLOOR)]),
    # The zoom at (560, 30) enlarges the first one's face, 4:3 from (275, 140).
    ("the second faded out", [((350, 450), BODY_A), ((650, 450), FLOOR), ((600, 450), FLOOR),
                              ((660, 100), SKIN)]),
]


class StageDemo(unittest.TestCase):
    def install(self, rig):
        content = os.path.join(qmrig.build_dir(), "demo-content")
        key = qmrig.arc_key("QM_ARC_KEY_MAIN")
        with open(os.path.join(ROOT, "tools", "demo", "content", "script", "stage.txt"), "rb") as f:
            stage = f.read()
        lists = {"イベントＣＧリスト.csv": "イベントＣＧリスト\r\nファイル名\r\n\r\n".encode("cp932"),
                 "省略.csv": "キー,,画像,パーツ,X,Y\r\n".encode("cp932")}
        lists.update(qmrig.folder_files(os.path.join(content, "data")))
        contents = {
            "script.arc": qmrig.archive({"main.txt": b"<JumpR stage.txt, top>", "stage.txt": stage},
                                        key),
            "data.arc": qmrig.archive(lists, key),
            "std.arc": qmrig.archive(qmrig.folder_files(os.path.join(content, "std")), key),
            "bg.arc": qmrig.archive(qmrig.folder_files(os.path.join(content, "bg")), key),
        }
        install = os.path.join(rig.state, "install")
        qmrig.make_install(install, contents=contents)
        rig.import_reg(install_reg(install))

    def test_characters_come_in_move_and_fade_out(self):
        with qmrig.Rig() as rig:
            self.install(rig)
            game = rig.start([game_exe()])
            win = qmrig.wait_until(lambda: [w for w in rig.x_windows() if w[2:] == (800, 600)],
                                   timeout=30)
            self.assertTrue(win, rig.x_windows())
            shot = os.path.join(rig.state, "shot.png")
            last = {}

            def shows(probes):
                image = read_ppm(rig.screenshot(win[0][0], shot))
                last["seen"] = [(xy, pixel(image, *xy)) for xy, _ in probes]
                return all(close(pixel(image, *xy), want, 6) for xy, want in probes)

            qmrig.start_new_story(rig, win[0][0])
            for i, (name, probes) in enumerate(STATES):
                with self.subTest(name):
                    self.assertTrue(qmrig.wait_until(lambda: shows(probes), timeout=20, step=0.2),
                                    "%s not shown; last: %s" % (name, last.get("seen")))
                    if os.environ.get("QM_KEEP_SHOTS"):
                        os.replace(shot, os.path.join(os.environ["QM_KEEP_SHOTS"], "stage%d.png" % i))
            self.assertEqual(quit_game(rig, game), 0)
            game.stdout.close()


if __name__ == "__main__":
    unittest.main()
