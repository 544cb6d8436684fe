"""The real game program driven as a player drives it, in a rig on an installation: started, its
window found, looked at by screenshots and pixel probes at game coordinates, clicked and typed on
through the player's press-and-release (qmrig.click, qmrig.press_key), the buttons of the demo's
layout tables found by row, and at the end its exit code and error log."""
import csv
import os
import subprocess
import time

import qmrig

CAPTION = "「Quillmoren」"
CLASS = "BREVIK_QUILLMOREN"
DEMO_TABLES = os.path.join(qmrig.ROOT, "tools", "demo", "tables")


def game_exe():
    return os.path.join(qmrig.build_dir(), "game", "Quillmoren.exe")


def install_reg(install_dir, omit=None):
    """The registry values of an installation in install_dir, as .reg text; omit names a value
    left out."""
    win = qmrig.to_windows_path(install_dir) + "\\"
    values = {
        "INSTALL_PATH": win,
        "PICT_ARC": win + "pict.arc",
        "SCRIPT_ARC": win + "script.arc",
        "SOUND_ARC": win + "sound.arc",
        "DATA_ARC": win + "data.arc",
        "LIB_ARC": win + "lib.arc",
        "MEDIA_TYPE": "DVD",
    }
    lines = ["[HKEY_CURRENT_USER\\Software\\Brevik\\Quillmoren]"]
    for k, v in values.items():
        if k != omit:
            lines.append('"%s"="%s"' % (k, v.replace("\\", "\\\\")))
    if omit != "INSTALL_TYPE":
        lines.append('"INSTALL_TYPE"=dword:00000001')
    return "\n".join(lines) + "\n"


def game_window(rig):
    """The X window of the game's 800x600 client area."""
    wins = qmrig.wait_until(lambda: [w for w in rig.x_windows() if w[2:] == (800, 600)])
    if not wins:
        raise AssertionError("the game window is not on screen: %s" % rig.x_windows())
    return wins[0][0]


def read_ppm(path):
    """A picture file as (width, height, RGB bytes)."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                          check=True).stdout
    parts = data.split(maxsplit=4)
    w, h = int(parts[1]), int(parts[2])
    return w, h, parts[4]


def pixel(image, x, y):
    w, _, raw = image
    i = (y * w + x) * 3
    return tuple(raw[i:i + 3])


def near(a, b, tol):
    """Colour a (None where no pixel was read) within tol of b in every channel."""
    return a is not None and all(abs(p - q) <= tol for p, q in zip(a, b))


class Rect:
    """A button's rectangle on the screen, in game coordinates."""

    def __init__(self, label, x, y, w, h):
        self.label, self.x, self.y, self.w, self.h = label, x, y, w, h

    @property
    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def inside(self, dx, dy):
        """A point dx, dy from the top-left corner."""
        return self.x + dx, self.y + dy

    def __repr__(self):
        return "Rect(%r, %d, %d, %d, %d)" % (self.label, self.x, self.y, self.w, self.h)


def layout(table):
    """The rows of a demo layout table (tools/demo/tables/TABLE.csv) as the game numbers them:
    {1: Rect, 2: Rect, ...}; the first line (the row count) and the headings are not rows, and an
    empty line is a row of no rectangle (left out)."""
    with open(os.path.join(DEMO_TABLES, table + ".csv"), encoding="utf-8") as f:
        lines = f.read().splitlines()[2:]
    rows = {}
    for n, fields in enumerate(csv.reader(lines), start=1):
        if len(fields) >= 6:
            rows[n] = Rect(fields[0], *(int(v) for v in fields[2:6]))
    return rows


def button(table, row):
    """One row of a layout table, by its number (from 1) or its label (the first row of that
    label)."""
    rows = layout(table)
    if isinstance(row, int):
        return rows[row]
    for n in sorted(rows):
        if rows[n].label == row:
            return rows[n]
    raise KeyError("%s has no row %r" % (table, row))


class Game:
    """One run of the game program (or of a program that is the game and more, exe) in a rig on
    the installation in install_dir (the registry must point at it). start() waits for its window; the run is ended by the test (quit) or, if
    it is still running, by the rig."""

    def __init__(self, rig, install_dir, exe=None):
        self.rig, self.install, self.exe = rig, install_dir, exe or game_exe()
        self.proc, self.window, self.shots, self.output = None, None, 0, ""

    def start(self, timeout=30):
        self.proc = self.rig.start([self.exe])
        size = self.rig.wine([qmrig.qmtest(), "wait-window", CLASS, "--timeout",
                              str(timeout * 1000)], timeout=timeout + 30)
        if size.returncode != 0:
            raise AssertionError("the game window did not appear")
        self.window = game_window(self.rig)
        return self

    def screen(self):
        """A screenshot of the game area now, as read_ppm gives it."""
        self.shots += 1
        path = os.path.join(self.rig.state, "game%d.png" % (self.shots % 8))
        return read_ppm(self.rig.screenshot(self.window, path))

    def keep_screen(self):
        """The game area now, into a file that outlives the rig (a failure's record)."""
        folder = os.path.join(qmrig.build_dir(), "test-screens")
        os.makedirs(folder, exist_ok=True)
        return self.rig.screenshot(self.window, os.path.join(
            folder, "%s-%d.png" % (os.path.basename(self.install.rstrip("/")), os.getpid())))

    def at(self, x, y):
        return pixel(self.screen(), x, y)

    def click(self, x, y, button=1):
        qmrig.click(self.rig, self.window, x, y, button)

    def key(self, name):
        qmrig.press_key(self.rig, self.window, name)

    def move(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y)],
                       env=self.rig.env, check=True, timeout=30)

    def wait(self, predicate, what, timeout=30, step=0.2):
        """Waits until predicate(screen) holds for a screenshot; returns that screenshot, or fails
        with what."""
        def look():
            image = self.screen()
            return image if predicate(image) else None
        image = qmrig.wait_until(look, timeout=timeout, step=step)
        if image is None:
            raise AssertionError("%s (at the end: %s)" % (what, self.keep_screen()))
        return image

    def wait_pixel(self, x, y, colour, what, tol=0, timeout=30):
        return self.wait(lambda i: near(pixel(i, x, y), colour, tol), what, timeout=timeout)

    def until(self, predicate, act, what, timeout=60, settle=2.0):
        """Repeats act() (a click or a key) until predicate(screen) holds, looking for up to
        settle seconds after each: for steps a fade or a page in progress may swallow."""
        end = time.time() + timeout
        while time.time() < end:
            if predicate(self.screen()):
                return
            act()
            if qmrig.wait_until(lambda: predicate(self.screen()), timeout=settle, step=0.2):
                return
        raise AssertionError("%s (at the end: %s)" % (what, self.keep_screen()))

    def running(self):
        return self.proc.poll() is None

    def stop(self):
        """Ends a run that a failed step left going, so that the next run has the screen (and
        the game's one-instance lock) to itself."""
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=30)

    def box_shown(self):
        return self.rig.box_shown()

    def error_log(self):
        return qmrig.read_error_log(self.install)

    def wait_exit(self, timeout=30):
        """The exit code, once the game has ended without a message box; what it wrote to its
        standard output is in self.output."""
        code = self.rig.wait_exit_without_box(self.proc, timeout=timeout)
        self.output = self.proc.stdout.read().decode("utf-8", "replace")
        self.proc.stdout.close()
        return code
