"""The system data file across runs of the game: "option.dat" written when the game ends and read
when it starts again; a damaged file is not taken and is replaced whole at the next exit."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from test_game_start import CLASS, game_exe, install_reg, quit_game  # noqa: E402

# name, value, minimum, maximum (numbers); name, text (strings)
NUMBERS = [("g_x", 0, 0, 100), ("score", 0, 0, 10), ("G_big", 0, 0, 100)]
STRINGS = [("g_name", "始め"), ("title", "題")]
VARIABLES = ("型,名前,値,最小,最大\r\n"
             + "".join(",%s,%d,%d,%d\r\n" % n for n in NUMBERS)
             + "".join("STR,%s,%s,,\r\n" % s for s in STRINGS))

SETTINGS_AT = 8 + 48 * len(NUMBERS) + 292 * len(STRINGS)
SIZE = SETTINGS_AT + 352 + 126


def default_settings():
    """The 88 settings of a first start, as integers (the byte groups as little-endian words)."""
    s = [0] * 88
    s[1] = s[3] = s[4] = s[5] = 1
    face = "ＭＳ ゴシック".encode("cp932").ljust(32, b"\0")
    s[9:17] = struct.unpack("<8i", face)
    s[17] = s[18] = s[19] = 8
    s[20] = 1
    s[24] = s[26] = 1
    s[30] = 76
    s[31] = struct.unpack("<i", bytes([255, 255, 255, 150]))[0]
    s[33] = 1
    s[34] = struct.unpack("<i", bytes([152, 210, 255, 0]))[0]
    s[36] = s[37] = 1
    for i in range(42, 63):
        s[i] = 8
    s[81] = 1
    for i in range(82, 88):
        s[i] = 1
    return s


def option_file(numbers, strings, settings, seen):
    out = struct.pack("<II", len(numbers), len(strings))
    for row, (name, value, low, high) in enumerate(numbers):
        out += struct.pack("<i", row) + name.encode("cp932").ljust(32, b"\0")
        out += struct.pack("<iii", value, low, high)
    for row, (name, text) in enumerate(strings):
        out += struct.pack("<i", len(numbers) + row) + name.encode("cp932").ljust(32, b"\0")
        out += text.encode("cp932").ljust(256, b"\0")
    return out + struct.pack("<88i", *settings) + bytes(seen)


def parse(data):
    """(numbers {name: value}, strings {name: text}, settings, seen) of an option.dat."""
    n, m = struct.unpack_from("<II", data)
    at, numbers, strings = 8, {}, {}
    for _ in range(n):
        name = data[at + 4:at + 36].split(b"\0")[0].decode("cp932")
        numbers[name] = struct.unpack_from("<i", data, at + 36)[0]
        at += 48
    for _ in range(m):
        name = data[at + 4:at + 36].split(b"\0")[0].decode("cp932")
        strings[name] = data[at + 36:at + 292].split(b"\0")[0].decode("cp932")
        at += 292
    settings = list(struct.unpack_from("<88i", data, at))
    return numbers, strings, settings, data[at + 352:at + 352 + 126]


class GameSystemData(unittest.TestCase):
    def run_game(self, rig):
        game = rig.start([game_exe()])
        shown = rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout", "30000"], timeout=60)
        self.assertEqual(shown.returncode, 0, "the game window did not appear")
        self.assertEqual(quit_game(rig, game), 0)

    def test_settings_globals_and_seen_pictures_outlive_the_run(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            lists = {"イベントＣＧリスト.csv": "イベントＣＧリスト\r\nファイル名\r\n\r\n",
                     "省略.csv": "キー,,画像,パーツ,X,Y\r\n",
                     "variable.csv": VARIABLES,
                     "iconlist.csv": "名前,ファイル\r\n",
                     "name.csv": "名前,値1,値2,値3,値4,値5,値6,値7\r\n"}
            data = qmrig.archive({k: v.encode("cp932") for k, v in lists.items()},
                                 qmrig.arc_key("QM_ARC_KEY_MAIN"))
            qmrig.make_install(install, contents={"data.arc": data})
            rig.import_reg(install_reg(install))
            path = os.path.join(install, "sys", "option.dat")

            def written():
                with open(path, "rb") as f:
                    return f.read()

            # A first start without the file: the defaults and the table's values are written.
            self.assertFalse(os.path.exists(path))
            self.run_game(rig)
            first = written()
            self.assertEqual(len(first), SIZE)
            numbers, strings, settings, seen = parse(first)
            self.assertEqual(numbers, {"g_x": 0, "score": 0, "G_big": 0})
            self.assertEqual(strings, {"g_name": "始め", "title": "題"})
            self.assertEqual(settings, default_settings())
            self.assertEqual(seen, bytes(126))
            self.assertFalse(os.path.exists(path + ".tmp"))

            # What a run stored comes back: the global variables (clamped to their bounds),
            # never the others; the settings, each within its range; the seen pictures, none
            # past entry 999.
            stored = default_settings()
            stored[17] = 3              # text speed
            stored[43] = 2              # music volume
            stored[78] = 78             # the save screen's page: 0-12
            stored[80] = 9              # the quick-save counter: 0-7
            seen = bytes(range(1, 126)) + b"\xff"
            with open(path, "wb") as f:
                f.write(option_file([("g_x", 5, 0, 100), ("score", 9, 0, 10),
                                     ("G_big", 500, 0, 1000)],
                                    [("g_name", "続き"), ("title", "別")], stored, seen))
            self.run_game(rig)
            numbers, strings, settings, got_seen = parse(written())
            self.assertEqual(numbers, {"g_x": 5, "score": 0, "G_big": 100})
            self.assertEqual(strings, {"g_name": "続き", "title": "題"})
            expected = list(stored)
            expected[78], expected[80] = 12, 7
            self.assertEqual(settings, expected)
            self.assertEqual(got_seen, seen[:125] + b"\0")

            # A file cut short is not taken: the run keeps the defaults and writes a whole file.
            with open(path, "wb") as f:
                f.write(first[:SETTINGS_AT + 100])
            self.run_game(rig)
            self.assertEqual(written(), first)


if __name__ == "__main__":
    unittest.main()
