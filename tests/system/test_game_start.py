"""The game program started as a user would: instance checks, installation check, its window."""
import contextlib
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402
from qmgame import CAPTION, CLASS, game_exe, game_window, install_reg  # noqa: E402,F401


# Over YES of the yes/no box, in game coordinates.
YES_BUTTON = (399, 326)


def quit_game(rig, game, timeout=30):
    """Ends the running game as a player does: the window's close command, then YES of the quit
    box, clicked until the box has faded in and takes the click; returns the exit code."""
    window = game_window(rig)
    close = rig.wine([qmrig.qmtest(), "close-window", CLASS], timeout=30)
    if close.returncode != 0:
        raise AssertionError("the game window is not there to close")
    return answer_quit_yes(rig, game, window, timeout)


def answer_quit_yes(rig, game, window, timeout=30):
    """The quit box is asked for: YES, clicked until the box has faded in and takes the click and
    the game has ended; returns the exit code."""
    end = time.time() + timeout
    while game.poll() is None:
        if rig.box_shown():
            raise AssertionError("a message box appeared before the program ended")
        if time.time() > end:
            raise AssertionError("the game did not end within %s s of YES" % timeout)
        try:
            qmrig.click(rig, window, *YES_BUTTON)
        except subprocess.CalledProcessError:
            pass  # the window went with the game between the look and the click
        qmrig.wait_until(lambda: game.poll() is not None, timeout=0.3, step=0.05)
    return game.returncode


class GameStart(unittest.TestCase):
    @contextlib.contextmanager
    def box_up(self, rig, game, caption, text):
        """Reads the box and holds it open while the body looks at the running game; then presses
        OK and sees that nothing follows the box and the game ends."""
        box = rig.wine([qmrig.qmtest(), "box", "--press", "none"], timeout=60)
        self.assertEqual(box.returncode, 0, box.stderr)
        self.assertEqual(box.stdout.splitlines()[:2], [caption, text])
        self.assertIsNone(game.poll(), "the game ended before its box was answered")
        yield
        press = rig.wine([qmrig.qmtest(), "box", "--press", "ok"], timeout=60)
        self.assertEqual(press.returncode, 0, press.stderr)
        # No second box follows while the game runs out.
        self.assertEqual(rig.wait_exit_without_box(game), 0)

    def run_expecting_box(self, rig, text):
        game = rig.start([game_exe()])
        with self.box_up(rig, game, CAPTION, text):
            # The game refuses before it makes its window.
            self.assertEqual(rig.wine([qmrig.qmtest(), "find-window", CLASS]).returncode, 1)
            self.assertFalse([w for w in rig.x_windows() if w[2:] == (800, 600)])

    def test_refuses_beside_the_start_menu_or_a_running_game(self):
        menu_text = "起動メニューが起動されています、起動メニューを終了して再度起動して下さい。"
        cases = [
            ("start menu", ["Quillmoren_menu"], menu_text),
            ("game", ["Quillmoren_app"], "既にゲームが起動されています。"),
            ("both: only the start menu's message", ["Quillmoren_app", "Quillmoren_menu"],
             menu_text),
        ]
        for what, mutexes, text in cases:
            with self.subTest(what), qmrig.Rig() as rig:
                holders = [rig.hold("hold-mutex", m) for m in mutexes]
                self.run_expecting_box(rig, text)
                for h in holders:
                    h.stdin.close()

    def test_refuses_when_not_installed(self):
        not_installed = CAPTION + "がインストールされていません。"
        for omit in [None, "INSTALL_PATH", "LIB_ARC", "INSTALL_TYPE"]:
            with self.subTest(missing=omit or "the whole key"), qmrig.Rig() as rig:
                if omit:
                    rig.import_reg(install_reg(os.path.join(rig.state, "install"), omit=omit))
                self.run_expecting_box(rig, not_installed)

    def test_opens_its_window_and_ends_on_close_request(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            # Without the title's pictures its intro draws nothing over the black.
            qmrig.make_install(install, contents={"system.arc": qmrig.EMPTY_ARCHIVE})
            rig.import_reg(install_reg(install))
            game = rig.start([game_exe()])
            size = rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout", "30000"],
                            timeout=60)
            self.assertEqual(size.returncode, 0, "the game window did not appear")
            self.assertEqual(size.stdout.split(), ["800", "600"])
            # Without a window manager the X window is the client area: check it on screen.
            wins = qmrig.wait_until(
                lambda: [w for w in rig.x_windows() if w[1] == CAPTION and w[2:] == (800, 600)])
            self.assertTrue(wins, rig.x_windows())
            # The game area shows the back buffer that Init filled with black, and nothing else.
            shot = rig.screenshot(wins[0][0], os.path.join(rig.state, "window.png"))
            ident = subprocess.run(["convert", shot, "-format", "%w %h %[fx:maxima]", "info:"],
                                   capture_output=True, text=True, check=True).stdout
            self.assertEqual(ident.split(), ["800", "600", "0"])
            # A second copy is refused while this one runs.
            second = rig.start([game_exe()])
            box = rig.wine([qmrig.qmtest(), "box", "--press", "ok"], timeout=60)
            self.assertEqual(box.stdout.splitlines()[:2], [CAPTION, "既にゲームが起動されています。"])
            self.assertEqual(second.wait(timeout=30), 0)
            self.assertEqual(quit_game(rig, game), 0)

    def test_ends_with_a_box_when_direct_draw_has_no_pixel_format(self):
        # An 8-bit screen gives DirectDraw no pixel format the game draws in.
        with qmrig.Rig(depth=8) as rig:
            install = os.path.join(rig.state, "install")
            qmrig.make_install(install)
            rig.import_reg(install_reg(install))
            before = rig.wine([qmrig.qmtest(), "display-mode"], timeout=30)
            self.assertEqual(before.returncode, 0, before.stderr)
            game = rig.start([game_exe()])
            with self.box_up(rig, game, "ERROR", "DirectDrawに対応していません。"):
                # The box comes from the main loop: the window exists while it is up.
                self.assertEqual(rig.wine([qmrig.qmtest(), "find-window", CLASS]).returncode, 0)
            after = rig.wine([qmrig.qmtest(), "display-mode"], timeout=30)
            self.assertEqual(after.stdout, before.stdout)
            self.assertFalse(os.path.exists(os.path.join(install, "option.dat")))
            self.assertFalse(os.path.exists(os.path.join(install, "sys", "option.dat")))


if __name__ == "__main__":
    unittest.main()
