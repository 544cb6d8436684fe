"""The demo story prepares its extras: when the player has closed the game, "option.dat" keeps
what unlocks part of each (the flow chart's tabs and nodes, the heroines' affection levels) and
marks the first event picture seen, which opens its cell of the picture gallery."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
import test_demo_story  # noqa: E402
from test_game_start import install_reg  # noqa: E402

SEEN_BYTES = 126


def seen_bits(path):
    """The CG-seen bytes at the end of "option.dat"."""
    with open(path, "rb") as f:
        return f.read()[-SEEN_BYTES:]


class DemoExtras(unittest.TestCase):
    def test_the_story_leaves_what_unlocks_the_extras(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install)
            rig.import_reg(install_reg(install))
            numbers, _, _ = test_demo_story.DemoStory.play(self, rig, install)
            expected = {"g_flow_menu_1": 1, "g_flow_menu_2": 1, "g_flow_menu_3": 0,
                        "g_root001": 1, "g_root003": 1, "g_zap001": 1, "g_zap002": 0,
                        "g_好感度_ソラフェ": 3, "g_好感度_オルミナ": 1, "g_好感度_ヴェスカ": 2,
                        "g_好感度_トゥメリ": 0, "g_demo_done": 1}
            self.assertEqual({k: numbers[k] for k in expected}, expected)
            bits = seen_bits(os.path.join(install, "sys", "option.dat"))
            # ev_demo01.bmp is row 0 of the event-picture list, ev_demo02.bmp (never shown) row 1.
            self.assertEqual(bits[0] & 0b11, 0b01)


if __name__ == "__main__":
    unittest.main()
