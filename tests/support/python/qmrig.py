"""The Wine rig for system tests: a private prefix, display and wineserver per test."""
import functools
import importlib.util
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
RIG = os.path.join(ROOT, "tools", "wine", "rig")


def demo_module(name, path):
    """A module of the demo's content tools (tools/demo/...), loaded from its file."""
    spec = importlib.util.spec_from_file_location(name, os.path.join(ROOT, "tools", "demo", path))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


make_tables = demo_module("demo_make_tables", "make_tables.py")
# The picture modules draw through the picture tool's shared helpers, as they do when it runs.
sys.modules.setdefault("make_pictures", demo_module("make_pictures", "make_pictures.py"))


def build_dir():
    return os.environ["QM_BUILD_DIR"]


def to_windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Rig:
    """One rig; use as a context manager. Every process it starts is ended on exit."""

    def __init__(self, depth=24, size="1280x1024"):
        self.depth = depth
        self.size = size
        wine_dir = os.path.join(build_dir(), "wine")
        os.makedirs(wine_dir, exist_ok=True)
        self.state = tempfile.mkdtemp(prefix="rig-", dir=wine_dir)
        self.template = os.path.join(build_dir(), "wine", "template")
        self.env = None
        self.procs = []

    def __enter__(self):
        subprocess.run([RIG, "up", self.state, self.template, str(self.depth), self.size], check=True,
                       stdin=subprocess.DEVNULL, timeout=180)
        self.env = dict(os.environ)
        with open(os.path.join(self.state, "env")) as f:
            for line in f:
                line = line.strip()
                if not line.startswith("export "):
                    continue
                for part in _split_exports(line[len("export "):]):
                    k, v = part.split("=", 1)
                    self.env[k] = v.strip('"')
        return self

    def __exit__(self, *exc):
        for p in self.procs:
            if p.poll() is None:
                p.kill()
                p.wait()
        subprocess.run([RIG, "down", self.state], stdin=subprocess.DEVNULL, timeout=60)
        shutil.rmtree(self.state, ignore_errors=True)
        return False

    @property
    def prefix(self):
        return self.env["WINEPREFIX"]

    def wine(self, args, timeout=60, input=None, check=False, cwd=None, env=None):
        """Runs a Windows program to its end; returns the CompletedProcess (text is UTF-8).
        env adds variables to the rig's."""
        return subprocess.run(["timeout", "-k", "5", str(timeout), "wine"] + list(args),
                              env=dict(self.env, **(env or {})), input=input, capture_output=True,
                              timeout=timeout + 10, check=check, cwd=cwd,
                              **({"text": True, "encoding": "utf-8", "errors": "replace"}))

    def start(self, args, stdin=subprocess.DEVNULL):
        """Starts a Windows program in the background."""
        p = subprocess.Popen(["wine"] + list(args), env=self.env, stdin=stdin,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.procs.append(p)
        return p

    def import_reg(self, text):
        """Imports registry text (without the version line) into the prefix."""
        path = os.path.join(self.state, "import.reg")
        body = "Windows Registry Editor Version 5.00\r\n\r\n" + text.replace("\n", "\r\n")
        with open(path, "wb") as f:
            f.write(b"\xff\xfe" + body.encode("utf-16-le"))
        r = self.wine(["regedit", "/S", to_windows_path(path)], timeout=60)
        if r.returncode != 0:
            raise RuntimeError("regedit failed: " + r.stderr)

    def hold(self, command, name):
        """Starts qmtest hold-mutex / lock-file and waits until it holds; close its stdin to end."""
        p = subprocess.Popen(["wine", qmtest(), command, name], env=self.env,
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
        self.procs.append(p)
        line = p.stdout.readline()
        if line.strip() != "ready":
            raise RuntimeError("%s %s did not start" % (command, name))
        return p

    def x_windows(self):
        """Top-level X windows as (id, name, width, height)."""
        out = subprocess.run(["xwininfo", "-root", "-children"], env=self.env,
                             capture_output=True, text=True, timeout=30).stdout
        result = []
        for line in out.splitlines():
            line = line.strip()
            if not line.startswith("0x"):
                continue
            wid = line.split()[0]
            name = line.split('"')[1] if '"' in line else ""
            geo = [t for t in line.split() if "x" in t and "+" in t]
            if geo:
                size = geo[0].split("+")[0].split("x")
                result.append((wid, name, int(size[0]), int(size[1])))
        return result

    def box_shown(self):
        """Whether a message box is on screen now."""
        return self.wine([qmtest(), "no-box", "--timeout", "0"], timeout=30).returncode == 1

    def window_shown(self, cls):
        """Whether a visible top-level window of the class is on screen now."""
        return self.wine([qmtest(), "wait-window", cls, "--timeout", "0"],
                         timeout=30).returncode == 0

    def wait_exit_without_box(self, proc, timeout=30):
        """Waits for proc to end, looking for a message box as long as it runs; returns its exit
        code. A box fails at once: the program would wait on it for ever."""
        end = time.time() + timeout
        while proc.poll() is None:
            if self.box_shown():
                raise AssertionError("a message box appeared before the program ended")
            if time.time() > end:
                raise AssertionError("the program did not end within %s s" % timeout)
        return proc.returncode

    def screenshot(self, window_id, path):
        subprocess.run(["import", "-window", window_id, path], env=self.env, check=True,
                       timeout=60, capture_output=True)
        return path


def _split_exports(text):
    parts, cur, quoted = [], "", False
    for ch in text:
        if ch == '"':
            quoted = not quoted
        if ch == " " and not quoted:
            if cur:
                parts.append(cur)
            cur = ""
        else:
            cur += ch
    if cur:
        parts.append(cur)
    return parts


MAIN_ARCHIVES = ["pict.arc", "script.arc", "sound.arc", "data.arc", "lib.arc"]
SUB_ARCHIVES = ["system.arc", "effect.arc", "ev1.arc", "ev2.arc", "std.arc", "bg.arc", "bgm.arc",
                "se.arc", "vo.arc"]
# An archive of no entries: entry count 0, not packed (the key does not matter).
EMPTY_ARCHIVE = b"\0" * 8


def arc_key(name):
    """An index key of the game build (QM_ARC_KEY_MAIN or QM_ARC_KEY_LIB) from its cache."""
    return _cached_key(build_dir(), name)


@functools.lru_cache(maxsize=None)
def _cached_key(build, name):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.rstrip("\n").split("=", 1)[1]
    raise KeyError(name)


def archive(files, key):
    """A stored (unpacked) archive of files, a dict of Shift-JIS-able names to bytes."""
    names = [n.encode("cp932") for n in files]
    index = bytearray()
    offset = 8 + 44 * len(files)
    for name, data in zip(names, files.values()):
        index += name.ljust(32, b"\0") + struct.pack("<III", len(data), len(data), offset)
        offset += len(data)
    k = key.encode("ascii")
    scrambled = bytes((b - k[j % len(k)]) & 0xFF for j, b in enumerate(index)) if k else index
    return struct.pack("<II", len(files), 0) + scrambled + b"".join(files.values())


def default_lists():
    """A data archive with the start-up lists and the story's tables holding their header lines
    only."""
    return archive({"イベントＣＧリスト.csv": "イベントＣＧリスト\r\nファイル名\r\n\r\n".encode("cp932"),
                    "省略.csv": "キー,,画像,パーツ,X,Y\r\n".encode("cp932"),
                    "variable.csv": "型,名前,値,最小,最大\r\n".encode("cp932"),
                    "iconlist.csv": "名前,ファイル\r\n".encode("cp932"),
                    "name.csv": "名前,値1,値2,値3,値4,値5,値6,値7\r\n".encode("cp932"),
                    "highlight.csv": b"\r\n"},
                   arc_key("QM_ARC_KEY_MAIN"))


def default_scripts():
    """A script archive whose first script runs through at once."""
    return archive({"main.txt": b"<JumpClear>\r\n"}, arc_key("QM_ARC_KEY_MAIN"))


TITLE_PICTURES = os.path.join("pictures", "title.py")


# The title's and the yes/no box's sounds by archive.
TITLE_SOUNDS = {"bgm": ["BGM_001.ogg"], "se": ["mouse.ogg", "ok.ogg", "dialog.ogg", "cancel.ogg"],
                "vo": ["%s_v%d.ogg" % (k, n) for k in ("brand", "title") for n in range(1, 5)]}


def title_files():
    """What the title screen and the yes/no box show and play, as the build made it: {"system":
    pictures, "lib": layout tables, "bgm", "se", "vo": sounds}, each a dict of name to bytes."""
    module = demo_module("demo_title_pictures", TITLE_PICTURES)
    content = os.path.join(build_dir(), "demo-content")
    files = {"system": {}, "lib": {}}
    sounds = os.path.join(build_dir(), "demo-sounds")
    for stem, names in TITLE_SOUNDS.items():
        files[stem] = {}
        for entry in names:
            with open(os.path.join(sounds, stem, entry), "rb") as f:
                files[stem][entry] = f.read()
    for name in module.PICTURES:
        stem, entry = name.split("/")
        with open(os.path.join(content, stem, entry), "rb") as f:
            files[stem][entry] = f.read()
    for entry in ("system4.lib", "system4-2.lib"):
        with open(os.path.join(content, "lib", entry), "rb") as f:
            files["lib"][entry] = f.read()
    return files


def lib_table(text):
    """A layout table as the system archive stores it: Shift-JIS, CR LF, scrambled by the first
    byte of the table key."""
    return make_tables.scramble(text.replace("\n", "\r\n").encode("cp932"))


def default_table_files():
    """The tables of the default system archive: a key table (the left button and Enter decide,
    the right button cancels) and system-button definitions of one group: a button off the screen,
    no pictures."""
    buttons = ("システムボタン定義\n番号,ファイル\n0,×\n□画像定義終了\n" + "見出し\n" * 9 +
               "グループ,×,,×,絶対,\n" + "状態,0,-100,-100,0,0,1,1\n" * 5 + "□定義終了\n")
    keys = "入力,動作\nホイール奥,\n中,\n左,決定\n右,取消\nEnter,決定\n"
    return {"system1.lib": lib_table(buttons), "system2.lib": lib_table(keys),
            "system1-2.lib": lib_table(buttons)}


def default_tables():
    """A system archive with the default tables."""
    return archive(default_table_files(), arc_key("QM_ARC_KEY_LIB"))


def make_install(install_dir, omit=(), contents=None):
    """Writes the fourteen archives the game opens into install_dir: the data archive with the
    start-up lists, the script archive with a first script, the system archive with the default
    tables and the title's, the first picture sub-archive and the sound sub-archives with the
    title's pictures and sounds (the way to the story), the others empty, unless contents maps a
    name to the bytes to write; the names in omit are left out."""
    os.makedirs(install_dir, exist_ok=True)
    contents = dict(contents or {})
    contents.setdefault("data.arc", default_lists())
    contents.setdefault("script.arc", default_scripts())
    # The title's files only when some archive of theirs is not given.
    if any(stem + ".arc" not in contents for stem in ("system", "lib", *TITLE_SOUNDS)):
        title = title_files()
        title["lib"].update(default_table_files())
        for stem, files in title.items():
            key = arc_key("QM_ARC_KEY_LIB" if stem == "lib" else "QM_ARC_KEY_MAIN")
            contents.setdefault(stem + ".arc", archive(files, key))
    for name in MAIN_ARCHIVES + SUB_ARCHIVES:
        path = os.path.join(install_dir, name)
        if name in omit:
            if os.path.exists(path):
                os.remove(path)
            continue
        with open(path, "wb") as f:
            f.write(contents.get(name, EMPTY_ARCHIVE))


# The title menu's first row (a new story) and the looks of its button (tools/demo/pictures).
TITLE_NEW_STORY = (650, 290)
TITLE_BUTTON_LOOKS = [(70, 70, 110), (240, 200, 90), (200, 90, 60)]
# A place of no button, where a click skips the title's intro.
TITLE_SKIP = (20, 20)


def screen_pixel(rig, window, x, y):
    """The colour of one pixel of the window now."""
    out = subprocess.run(["import", "-window", window, "-crop", "1x1+%d+%d" % (x, y), "-depth",
                          "8", "rgb:-"], env=rig.env, capture_output=True, timeout=60).stdout
    return tuple(out[:3]) if len(out) >= 3 else None


def title_menu_shown(rig, window, tol=8):
    p = screen_pixel(rig, window, *TITLE_NEW_STORY)
    return p is not None and any(all(abs(a - b) <= tol for a, b in zip(p, look))
                                 for look in TITLE_BUTTON_LOOKS)


def reach_title_menu(rig, window, timeout=60):
    """Clicks the brand and the intro away until the title's menu shows; whether it did."""
    end = time.time() + timeout
    while not title_menu_shown(rig, window):
        if time.time() > end:
            return False
        click(rig, window, *TITLE_SKIP)
        wait_until(lambda: title_menu_shown(rig, window), timeout=2, step=0.1)
    return True


def start_new_story(rig, window, timeout=60):
    """Starts a new story from the title as a player does: clicks the intro away, waits for the
    menu and clicks its first entry; returns once the menu has gone. A click that a fade took
    (the menu still shows) is made again."""
    end = time.time() + timeout
    while time.time() < end and reach_title_menu(rig, window, end - time.time()):
        click(rig, window, *TITLE_NEW_STORY)
        if wait_until(lambda: not title_menu_shown(rig, window, tol=16), timeout=3, step=0.1):
            return
    raise AssertionError("the title menu did not start a story")


def read_error_log(install_dir):
    """The lines of the game's error log in install_dir (none when it has not been written)."""
    path = os.path.join(install_dir, "GameErrorLog.txt")
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        return f.read().decode("cp932").splitlines()


DEMO_CONTENT = os.path.join(ROOT, "tools", "demo", "content")


def host_tool(name):
    """A content tool of the host tree (built beside this tree by tools/build.sh)."""
    path = os.path.join(ROOT, "build", "host", "tools", name)
    if not os.path.exists(path):
        raise RuntimeError("%s is missing: build the host tree (tools/build.sh host)" % path)
    return path


def demo_movies():
    """The demo's movies as made at build time: {name: path of the .mpg}."""
    folder = os.path.join(build_dir(), "movies", "demo")
    return {n: os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.endswith(".mpg")}


def install_movies(install_dir, movies, key):
    """Each movie ({name: path of an .mpg}) into install_dir/movie/NAME.bmp in its disguise, by the
    content tool, with the key block at the path key."""
    folder = os.path.join(install_dir, "movie")
    os.makedirs(folder, exist_ok=True)
    for name, path in movies.items():
        out = os.path.join(folder, name[:-len(".mpg")] + ".bmp")
        subprocess.run([host_tool("qm-movie"), "hide", key, path, out], check=True, timeout=60,
                       stdin=subprocess.DEVNULL, capture_output=True)


def demo_files():
    """The demo game's entries by archive name without ".arc": {stem: {entry: path}}, from the
    written content and what the build made (pictures, clips, tables, sounds)."""
    roots = [DEMO_CONTENT, os.path.join(build_dir(), "demo-content"),
             os.path.join(build_dir(), "demo-sounds")]
    result = {}
    for name in MAIN_ARCHIVES + SUB_ARCHIVES:
        stem = name[:-len(".arc")]
        files = result.setdefault(stem, {})
        for root in roots:
            folder = os.path.join(root, stem)
            if os.path.isdir(folder):
                for entry in sorted(os.listdir(folder)):
                    if not entry.startswith("."):
                        files[entry] = os.path.join(folder, entry)
    return result


def demo_install(install_dir, replace=None, leave_out=None):
    """Writes the demo game into install_dir: each folder of tools/demo/content, and of the content
    the build made (demo-content, demo-sounds), becomes the archive of its name (stored, with the
    index key of its role), every other archive is empty; the demo's movies go into its movie
    folder in their disguise. replace maps an archive's name without ".arc" to {file name: bytes}
    that replace or add entries; leave_out maps it to names left out."""
    replace = replace or {}
    leave_out = leave_out or {}
    contents = {}
    for stem, paths in demo_files().items():
        files = {}
        for entry, path in paths.items():
            with open(path, "rb") as f:
                files[entry] = f.read()
        files.update(replace.get(stem, {}))
        for entry in leave_out.get(stem, ()):
            files.pop(entry, None)
        key = arc_key("QM_ARC_KEY_LIB" if stem == "lib" else "QM_ARC_KEY_MAIN")
        contents[stem + ".arc"] = archive(files, key)
    make_install(install_dir, contents=contents)
    install_movies(install_dir, demo_movies(), os.path.join(DEMO_CONTENT, "data", "鍵.bmp"))


def folder_files(folder):
    """The files of a folder, a dict of name to bytes."""
    result = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            result[name] = f.read()
    return result


def qmtest():
    return os.path.join(build_dir(), "tests", "support", "qmtest.exe")


# How long a player holds a button or a key: the game takes one window message a frame and drops
# a release that is already queued when its press arrives, so a click needs its press and
# release a few frames apart, as a hand gives them.
PRESS_SECONDS = "0.15"


def click(rig, window, x, y, button=1):
    """A player's click at (x, y) of the game window: press, hold, release."""
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y),
                    "mousedown", str(button), "sleep", PRESS_SECONDS, "mouseup", str(button)],
                   env=rig.env, check=True, timeout=30)


# Where a key press puts the pointer: on the window, which gives it the focus.
KEY_POINTER = (790, 590)


def press_key(rig, window, key):
    """A player's key press on the game window (the pointer on it gives it the focus)."""
    subprocess.run(["xdotool", "mousemove", "--window", window, *map(str, KEY_POINTER),
                    "keydown", key, "sleep", PRESS_SECONDS, "keyup", key],
                   env=rig.env, check=True, timeout=30)


def wait_until(predicate, timeout=20.0, step=0.1):
    end = time.time() + timeout
    while time.time() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return None
