"""The game's archives at start-up: the boxes for missing archives, the error log for damaged
ones, and a start with every archive present."""
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from test_game_start import CLASS, game_exe, install_reg, quit_game  # noqa: E402

MISSING = "以下のアーカイブファイルが存在しません"
STAMP = r"\d{4}/\d{2}/\d{2} \d{2}:\d{2} : "


class GameArchives(unittest.TestCase):
    def start_with(self, rig, omit=(), contents=None):
        install = os.path.join(rig.state, "install")
        qmrig.make_install(install, omit=omit, contents=contents)
        rig.import_reg(install_reg(install))
        return install, rig.start([game_exe()])

    def test_missing_archives_are_listed_in_one_box(self):
        cases = [
            ("main archives", ["data.arc", "lib.arc"]),
            ("sub-archives", ["ev1.arc", "vo.arc"]),
            # The picture and sound main archives are never opened, so never missed.
            ("main before sub", ["script.arc", "se.arc", "pict.arc", "sound.arc"]),
        ]
        for what, omit in cases:
            with self.subTest(what), qmrig.Rig() as rig:
                install, game = self.start_with(rig, omit=omit)
                box = rig.wine([qmrig.qmtest(), "box", "--press", "ok", "--timeout", "30000"],
                               timeout=60)
                self.assertEqual(box.returncode, 0, box.stderr)
                win = qmrig.to_windows_path(install) + "\\"
                expected = [n for n in omit if n not in ("pict.arc", "sound.arc")]
                if what == "main before sub":
                    expected = ["script.arc"]  # start-up ends before the sub-archives
                # The box's CR LF reaches us as two line ends.
                lines = [line for line in box.stdout.splitlines() if line]
                self.assertEqual(lines[:2 + len(expected)],
                                 ["ERROR", MISSING] + ["・" + win + n for n in expected])
                # One box only: a second one would keep the game from ending.
                self.assertEqual(rig.wait_exit_without_box(game), 0)

    def test_damaged_archives_are_logged_not_boxed(self):
        with qmrig.Rig() as rig:
            # A main archive whose index cannot be read: logged, the game goes on with it empty;
            # a damaged sub-archive ends the start.
            install, game = self.start_with(
                rig, contents={"data.arc": b"\x05\0\0\0", "bg.arc": b"\xff\xff\0\0\0\0\0\0"})
            self.assertEqual(rig.wait_exit_without_box(game), 0)
            win = qmrig.to_windows_path(install) + "\\"
            log = qmrig.read_error_log(install)
            texts = [re.sub("^" + STAMP, "", line) for line in log]
            self.assertTrue(all(re.match(STAMP, line) for line in log), log)
            self.assertEqual(texts, [
                "[×]アーカイブの索引が壊れています [%sdata.arc]" % win,
                "[×]アーカイブデータがありませんでした [%sdata.arc]" % win,
                "[×]アーカイブの索引が壊れています [%sbg.arc]" % win,
                "[×]サブアーカイブデータがありませんでした [%sbg.arc]" % win,
            ])

    def test_starts_with_every_archive_present(self):
        with qmrig.Rig() as rig:
            install, game = self.start_with(rig, contents={"data.arc": qmrig.EMPTY_ARCHIVE})
            size = rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout", "30000"],
                            timeout=60)
            self.assertEqual(size.returncode, 0, "the game window did not appear")
            # The empty data archive lacks the event-picture list, read first at start-up, and
            # the story's tables: each is a line in the log, the newest also in the window's
            # title; no box.
            line = qmrig.wait_until(lambda: qmrig.read_error_log(install))
            self.assertTrue(line)
            self.assertRegex(line[0], "^" + STAMP +
                             re.escape("[×]ファイルのサイズが取得できませんでした "
                                       "[イベントＣＧリスト.csv]") + "$")
            titles = qmrig.wait_until(
                lambda: [w for w in rig.x_windows() if w[2:] == (800, 600) and
                         re.sub("^" + STAMP, "", qmrig.read_error_log(install)[-1]) in w[1]])
            self.assertTrue(titles, rig.x_windows())
            self.assertEqual(rig.wine([qmrig.qmtest(), "no-box"], timeout=30).returncode, 0)
            self.assertEqual(quit_game(rig, game), 0)


if __name__ == "__main__":
    unittest.main()
