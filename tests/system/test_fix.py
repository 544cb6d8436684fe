"""The fix program run as a user would: from a folder holding the four replacements, against an
installation that the registry names, every message box read and answered."""
import os
import shutil
import stat
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402

CAPTION = "『Quillmoren』不具合修正プログラム"
FILES = ["Quillmoren.exe", "msg.arc", "ev2.arc", "se.arc"]
CONFIRM = ("『Quillmoren』の不具合修正作業を開始します。\n"
           "このプログラムを開始する場合は『Quillmoren』が\n"
           "お客様のパソコンにインストールされている必要があります。\n"
           "不具合修正作業を開始しても宜しいでしょうか？")
GAME_RUNNING = "『Quillmoren』が実行されています、終了後に再度当プログラムを実行して下さい。"
MENU_RUNNING = "『Quillmoren』メニューが実行されています、終了後に再度当プログラムを実行して下さい。"
NOT_INSTALLED = "『Quillmoren』がインストールされていません。"
NO_INSTALL_PATH = "インストールパスの取得に失敗しました。"
DONE = "不具合修正作業が完了しました。\n『Quillmoren』を起動しゲームをお楽しみ下さい。"
KEY = "[HKEY_CURRENT_USER\\Software\\Brevik\\Quillmoren]"


def not_found(name):
    return name + "が見つかりません。"


def replace_failed(name):
    return name + "の置き換えに失敗しました。修正前のファイルに戻しました。"


def reg_string(value):
    return '"%s"' % value.replace("\\", "\\\\")


def reg_expand_string(value):
    data = (value + "\0").encode("utf-16-le")
    return "hex(2):" + ",".join("%02x" % b for b in data)


class Installation:
    """A folder with the fix program and its four replacements, and an installed game."""

    def __init__(self, rig):
        self.rig = rig
        self.dist = os.path.join(rig.state, "dist")
        self.install = os.path.join(rig.state, "install")
        os.makedirs(self.dist)
        os.makedirs(self.install)
        shutil.copy(os.path.join(qmrig.build_dir(), "fix", "quillmoren_fix.exe"), self.dist)
        for i, name in enumerate(FILES):
            # Sizes differ between old and new so that a mixed state cannot pass for either.
            self.write(os.path.join(self.dist, name), b"new " + os.urandom(3000 + 1000 * i))
            self.write(os.path.join(self.install, name), b"old " + os.urandom(2000 + 700 * i))
        self.write(os.path.join(self.install, "option.dat"), b"the player's settings")

    @staticmethod
    def write(path, data):
        with open(path, "wb") as f:
            f.write(data)

    @staticmethod
    def contents(folder):
        return qmrig.folder_files(folder)

    def install_path(self, backslash=True):
        return qmrig.to_windows_path(self.install) + ("\\" if backslash else "")

    def register(self, backslash=True):
        """Writes the key with "INSTALL_PATH" naming the installation folder."""
        self.rig.import_reg(KEY + '\n"INSTALL_PATH"=' + reg_string(self.install_path(backslash))
                            + "\n")

    def run(self, presses, timeout=30):
        """Runs the fix program, answering one box per entry of presses; returns the boxes seen
        as (caption, text) and checks the program ended with exit code 0."""
        fix = self.rig.start([os.path.join(self.dist, "quillmoren_fix.exe")])
        boxes = []
        for press in presses:
            r = self.rig.wine([qmrig.qmtest(), "box", "--press", press, "--timeout", "20000"],
                              timeout=60)
            if r.returncode != 0:
                raise AssertionError("box %d did not appear after %s" % (len(boxes) + 1, boxes))
            caption, text = r.stdout.rstrip("\n").split("\n", 1)
            boxes.append((caption, text))
        try:
            code = fix.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            more = self.rig.wine([qmrig.qmtest(), "box", "--press", "ok"], timeout=60).stdout
            raise AssertionError("the program did not end after %s; next box: %r" % (boxes, more))
        if code != 0:
            raise AssertionError("exit code %d" % code)
        return boxes

    def leftovers(self):
        return sorted(n for n in os.listdir(self.install)
                      if n not in FILES and n != "option.dat")


class Fix(unittest.TestCase):
    def assertBoxes(self, boxes, texts):
        self.assertEqual(boxes, [(CAPTION, t) for t in texts])

    def test_refuses_beside_the_game_or_its_start_menu_and_beside_itself(self):
        cases = [
            ("game", ["Quillmoren_app"], [GAME_RUNNING]),
            ("start menu", ["Quillmoren_menu"], [MENU_RUNNING]),
            ("both: only the game's box", ["Quillmoren_app", "Quillmoren_menu"], [GAME_RUNNING]),
            ("a second fix program: silent", ["Quillmoren_fix"], []),
        ]
        with qmrig.Rig() as rig:
            inst = Installation(rig)
            inst.register()
            before = inst.contents(inst.install)
            for what, mutexes, texts in cases:
                with self.subTest(what):
                    holders = [rig.hold("hold-mutex", m) for m in mutexes]
                    self.assertBoxes(inst.run(["ok"] * len(texts)), texts)
                    for h in holders:
                        h.stdin.close()
                        h.wait(timeout=30)
                    self.assertEqual(inst.contents(inst.install), before)

    def test_cancel_ends_without_another_box(self):
        # Not installed: reading the registry would show the "not installed" box.
        with qmrig.Rig() as rig:
            inst = Installation(rig)
            before = inst.contents(inst.install)
            self.assertBoxes(inst.run(["cancel"]), [CONFIRM])
            self.assertEqual(inst.contents(inst.install), before)

    def test_refuses_without_an_installation_folder(self):
        too_long = "Z:\\" + "d" * 240 + "\\"  # the names with their staging suffix do not fit
        cases = [
            # what, the key's values as registry text (None: no key), the box
            ("key missing", None, NOT_INSTALLED),
            ("value missing", lambda inst: '"MEDIA_TYPE"="DVD"', NO_INSTALL_PATH),
            ("value empty", lambda inst: '"INSTALL_PATH"=""', NO_INSTALL_PATH),
            ("value not a plain string",
             lambda inst: '"INSTALL_PATH"=' + reg_expand_string(inst.install_path()),
             NO_INSTALL_PATH),
            ("value a number", lambda inst: '"INSTALL_PATH"=dword:00000001', NO_INSTALL_PATH),
            ("folder too long for the joined paths",
             lambda inst: '"INSTALL_PATH"=' + reg_string(too_long), NO_INSTALL_PATH),
        ]
        for what, values, text in cases:
            with self.subTest(what), qmrig.Rig() as rig:
                inst = Installation(rig)
                before = inst.contents(inst.install)
                if values:
                    rig.import_reg(KEY + "\n" + values(inst) + "\n")
                self.assertBoxes(inst.run(["ok", "ok"]), [CONFIRM, text])
                self.assertEqual(inst.contents(inst.install), before)

    def test_names_the_first_missing_replacement_and_copies_nothing(self):
        with qmrig.Rig() as rig:
            inst = Installation(rig)
            inst.register()
            before = inst.contents(inst.install)
            for name in FILES:
                with self.subTest(name):
                    path = os.path.join(inst.dist, name)
                    os.rename(path, path + ".away")
                    try:
                        self.assertBoxes(inst.run(["ok", "ok"]), [CONFIRM, not_found(name)])
                    finally:
                        os.rename(path + ".away", path)
                    self.assertEqual(inst.contents(inst.install), before)

    def test_replaces_all_four(self):
        cases = [
            ("folder with its backslash", True, []),
            ("folder without its backslash", False, []),
            ("a target not installed before", True, ["ev2.arc"]),
        ]
        for what, backslash, absent in cases:
            with self.subTest(what), qmrig.Rig() as rig:
                inst = Installation(rig)
                inst.register(backslash)
                for name in absent:
                    os.remove(os.path.join(inst.install, name))
                want = {n: d for n, d in inst.contents(inst.dist).items() if n in FILES}
                want["option.dat"] = inst.contents(inst.install)["option.dat"]
                self.assertBoxes(inst.run(["ok", "ok"]), [CONFIRM, DONE])
                self.assertEqual(inst.contents(inst.install), want)

    def test_a_failed_replacement_leaves_the_installation_as_it_was(self):
        cases = [
            ("game program held open", "Quillmoren.exe", "lock"),
            ("third file held open after two replaced", "ev2.arc", "lock"),
            ("last file read-only", "se.arc", "read-only"),
        ]
        for what, name, how in cases:
            with self.subTest(what), qmrig.Rig() as rig:
                inst = Installation(rig)
                inst.register()
                target = os.path.join(inst.install, name)
                before = inst.contents(inst.install)
                holder = None
                if how == "lock":
                    holder = rig.hold("lock-file", qmrig.to_windows_path(target))
                else:
                    os.chmod(target, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
                self.assertBoxes(inst.run(["ok", "ok"]), [CONFIRM, replace_failed(name)])
                if holder:
                    holder.stdin.close()
                    holder.wait(timeout=30)
                else:
                    self.assertFalse(os.stat(target).st_mode & stat.S_IWUSR)
                    os.chmod(target, stat.S_IRUSR | stat.S_IWUSR)
                self.assertEqual(inst.leftovers(), [])
                self.assertEqual(inst.contents(inst.install), before)


if __name__ == "__main__":
    unittest.main()
