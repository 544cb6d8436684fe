"""The demo game's story played by the game program: its scripts run to their end, and when the
player has closed the game the system data file holds the variables the story set, its global
ones kept from run to run; a script that is missing is named in the error log."""
import os
import re
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from test_game_archives import STAMP  # noqa: E402
from test_game_start import CLASS, game_exe, install_reg, quit_game  # noqa: E402
from test_presentation import pixel, read_ppm  # noqa: E402

SETTINGS_INTS = 88
SEEN_BYTES = 126
TEXT_SPEED = 17  # settings int, 8 by default


def read_system_data(path):
    """"option.dat" as (numeric variables, string variables, settings ints): the two tables map
    names to values and texts; the file must hold exactly what its counts promise."""
    with open(path, "rb") as f:
        data = f.read()
    n, m = struct.unpack_from("<II", data, 0)
    offset = 8
    numbers, strings = {}, {}
    for _ in range(n):
        _, name, value, _, _ = struct.unpack_from("<i32siii", data, offset)
        numbers[name.rstrip(b"\0").decode("cp932")] = value
        offset += 48
    for _ in range(m):
        _, name, text = struct.unpack_from("<i32s256s", data, offset)
        strings[name.rstrip(b"\0").decode("cp932")] = text.split(b"\0", 1)[0].decode("cp932")
        offset += 292
    settings = struct.unpack_from("<%di" % SETTINGS_INTS, data, offset)
    offset += 4 * SETTINGS_INTS + SEEN_BYTES
    if offset != len(data):
        raise ValueError("option.dat: %d bytes, its counts make %d" % (len(data), offset))
    return numbers, strings, settings


class DemoStory(unittest.TestCase):
    def play(self, rig, install, shown=None):
        """Starts the game, waits until the story has run through its variables (it then goes on to
        the stage scene, whose room fades in over the black screen; or until shown() holds), closes it as a player would
        (yes to the quit question) and returns what it left in "option.dat". The story is started
        from the title's menu."""
        game = rig.start([game_exe()])
        size = rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout", "30000"], timeout=60)
        self.assertEqual(size.returncode, 0, "the game window did not appear")
        win = qmrig.wait_until(lambda: [w for w in rig.x_windows() if w[2:] == (800, 600)])
        self.assertTrue(win, rig.x_windows())
        qmrig.start_new_story(rig, win[0][0])
        shot = os.path.join(rig.state, "shot.png")
        if shown is None:
            def shown():
                return pixel(read_ppm(rig.screenshot(win[0][0], shot)), 400, 300) != (0, 0, 0)
        self.assertTrue(qmrig.wait_until(shown, timeout=30, step=0.2),
                        "the story did not get there")
        self.assertEqual(quit_game(rig, game), 0)
        game.stdout.close()
        return read_system_data(os.path.join(install, "sys", "option.dat"))

    def test_the_story_runs_to_its_end_and_keeps_its_global_variables(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install)
            rig.import_reg(install_reg(install))
            for run in (1, 2):
                with self.subTest(run=run):
                    numbers, strings, settings = self.play(rig, install)
                    # The random throws: a die of 1-6, and luck thrown 0-20 into a variable
                    # whose maximum is 10; a six with full luck finds the clover.
                    dice, luck = numbers["dice"], numbers["luck"]
                    self.assertIn(dice, range(1, 7))
                    self.assertIn(luck, range(0, 11))
                    self.assertEqual(numbers["clover"], 1 if dice == 6 and luck == 10 else 0)
                    expected = {
                        # Five days in a loop: 71 coins; the walk's call spends them down to 10.
                        "day": 6, "coins": 10, "parity": 1,
                        # 15 + 71 + 30 stops at 100, then - 7; the good ending (both conditions
                        # of the first group hold).
                        "affection": 93, "ending": 1, "bonus": 930,
                        # The globals of the ending script: counted once per run, the score
                        # coins x 1000 + affection x 10 + ending.
                        "g_demo_done": 1, "g_demo_runs": run, "g_demo_clears": run,
                        "g_demo_ending": 1, "g_demo_dice": dice, "g_demo_score": 10931,
                        # What the story start sets.
                        "g_ex_story": 0, "g_scene_mode": 0, "g_scene_page": 0, "g_scene_no": 0,
                    }
                    self.assertEqual({k: numbers[k] for k in expected}, expected)
                    self.assertEqual(
                        {k: strings[k] for k in ("hero", "greeting", "g_demo_line")},
                        {"hero": "湊", "greeting": "おはよう、湊", "g_demo_line": "湊の所持金10枚"})
                    self.assertEqual(settings[TEXT_SPEED], 8)
                    # Every script and the variable table were found.
                    self.assertFalse([line for line in qmrig.read_error_log(install)
                                      if re.search(r"\.txt\]|variable\.csv", line)],
                                     qmrig.read_error_log(install))

    def test_a_missing_script_is_logged_and_the_game_still_closes(self):
        main = "<Mov g_demo_done, 1>\r\n<Jump lost.txt, top>\r\n<Mov g_demo_runs, 7>\r\n"
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install, replace={"script": {"main.txt": main.encode("cp932")}})
            rig.import_reg(install_reg(install))
            numbers, _, _ = self.play(rig, install, shown=lambda: [
                line for line in qmrig.read_error_log(install) if "lost.txt" in line])
            named = [line for line in qmrig.read_error_log(install) if "lost.txt" in line]
            self.assertEqual(len(named), 1, qmrig.read_error_log(install))
            self.assertRegex(named[0], "^" + STAMP + re.escape(
                "[×]ファイルのサイズが取得できませんでした [lost.txt]") + "$")
            # The story stopped in the empty script it could not read: the tag after the jump
            # never ran, what ran before it was kept.
            self.assertEqual((numbers["g_demo_done"], numbers["g_demo_runs"]), (1, 0))


if __name__ == "__main__":
    unittest.main()
