"""The read flags across runs of the game: "kidoku.dat" written when the game ends and read when
it starts again."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from test_game_start import CLASS, game_exe, install_reg, quit_game  # noqa: E402

MISMATCH = "既読情報が一致しませんので、既読情報を初期化します"

# Two scripts with waits or choices, in the index order of their folded names: main.txt (two
# waits, one choice), sub.txt (one wait). "ver.txt" and a script without either get no entry.
SCRIPTS = {
    "Main.txt": "【美香】「おはよう」<KW>\r\n次の行<TW 500>\r\n<SltAdd 1,はい>\r\n",
    "sub.txt": "<kw>\r\n",
    "ver.txt": "<KW>\r\n",
    "plain.txt": "text only\r\n",
}


def flag_file(entries, reserved=0):
    """kidoku.dat of (message flags, choice flags) per entry: reserved word, entry count, then
    each entry's lengths and bytes."""
    out = struct.pack("<II", reserved, len(entries))
    for messages, choices in entries:
        out += struct.pack("<I", len(messages)) + bytes(messages)
        out += struct.pack("<I", len(choices)) + bytes(choices)
    return out


NOTHING_READ = flag_file([([0, 0], [0]), ([0], [])])


class GameReadFlags(unittest.TestCase):
    def run_game(self, rig, install):
        """One run: start the game, wait for its window, quit it; the error log's new lines."""
        before = len(qmrig.read_error_log(install))
        game = rig.start([game_exe()])
        size = rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout", "30000"], timeout=60)
        self.assertEqual(size.returncode, 0, "the game window did not appear")
        self.assertEqual(quit_game(rig, game), 0)
        return qmrig.read_error_log(install)[before:]

    def test_flags_are_written_at_exit_and_read_at_the_next_start(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            scripts = {n: t.encode("cp932") for n, t in SCRIPTS.items()}
            qmrig.make_install(install, contents={
                "script.arc": qmrig.archive(scripts, qmrig.arc_key("QM_ARC_KEY_MAIN"))})
            rig.import_reg(install_reg(install))
            flags = os.path.join(install, "sys", "kidoku.dat")

            def written():
                with open(flags, "rb") as f:
                    return f.read()

            # A first run: no file yet; at the end the table is written with nothing read.
            self.assertFalse(os.path.exists(flags))
            self.assertEqual(self.run_game(rig, install), [])
            self.assertEqual(written(), NOTHING_READ)

            # What earlier runs recorded is read at the start and written back at the end (the
            # reserved word is ignored when read and written as 0).
            with open(flags, "wb") as f:
                f.write(flag_file([([1, 0], [1]), ([1], [])], reserved=0x5A))
            self.assertEqual(self.run_game(rig, install), [])
            self.assertEqual(written(), flag_file([([1, 0], [1]), ([1], [])]))

            # A file of another table (a script more or less): reported, every flag cleared.
            with open(flags, "wb") as f:
                f.write(flag_file([([1, 1], [1]), ([1], []), ([1], [])]))
            log = self.run_game(rig, install)
            self.assertEqual(len(log), 1, log)
            self.assertRegex(log[0], r"^\d{4}/\d{2}/\d{2} \d{2}:\d{2} : " + MISMATCH + "$")
            self.assertEqual(written(), NOTHING_READ)


if __name__ == "__main__":
    unittest.main()
