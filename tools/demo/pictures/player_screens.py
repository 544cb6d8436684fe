"""The pictures of the configuration, save/load and backlog screens.

Each screen's buttons come from its layout table in tools/demo/tables (the row's label is the
button's text and its rectangle where it stands): the background shows every button in its
normal look, the parts sheet its hover look at the row's hover source and its pressed look at the
row's pressed source. The rest (section titles, slider tracks, the preview frame, the slots'
frames) is drawn here. Drawn with ImageMagick and the IPA fonts, read back as raw RGBA.
"""
import csv
import os
import subprocess

from make_pictures import bmp32_rows

TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tables")
FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"

PAPER = "#f0ecfa"
INK = "#3a2e5c"
BORDER = "#6e5aa0"
FACE = "#ded4f2"
HOVER = "#fff3a0"
PRESSED = "#f4c860"
TRACK = "#b8a8dc"


def bmp_from_rgba(width, height, rgba):
    """A bottom-up 32-bit BI_RGB BMP of top-down RGBA bytes."""
    bgra = bytearray(rgba)
    bgra[0::4], bgra[2::4] = rgba[2::4], rgba[0::4]
    stride = width * 4
    return bmp32_rows(width, height, b"".join(bytes(bgra[y * stride:(y + 1) * stride])
                                              for y in range(height - 1, -1, -1)))


def magick(width, height, background, ops):
    out = subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:" + background,
                          "-font", FONT, *ops, "-depth", "8", "RGBA:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    assert len(out) == width * height * 4, (len(out), width, height)
    return bmp_from_rgba(width, height, out)


def rows(table):
    """(label, x, y, w, h, hover x, hover y, pressed x, pressed y) of every row of a table."""
    with open(os.path.join(TABLES, table + ".csv"), encoding="utf-8") as f:
        lines = list(csv.reader(f))[2:]
    return [(r[0], *map(int, (r[2], r[3], r[4], r[5], r[8], r[9], r[10], r[11]))) for r in lines]


def box(x, y, w, h, fill, stroke=BORDER):
    return ["-fill", fill, "-stroke", stroke, "-strokewidth", "2",
            "-draw", "roundrectangle %d,%d %d,%d 6,6" % (x + 1, y + 1, x + w - 2, y + h - 2),
            "-stroke", "none"]


def text(x, y, label, size=15, fill=INK):
    return ["-fill", fill, "-pointsize", str(size), "-annotate", "+%d+%d" % (x, y), label]


def button(x, y, w, h, label, fill):
    """A framed button with its label; a tall one (a save slot) is a frame alone."""
    if h > 60:
        return box(x, y, w, h, fill)
    size = min(15, h - 8)
    return box(x, y, w, h, fill) + text(x + 8, y + (h + size) // 2 - 2, label, size)


def background(table, decorations, skip=()):
    ops = []
    for n, (label, x, y, w, h, *_src) in enumerate(rows(table), 1):
        if w > 0 and n not in skip:
            ops += button(x, y, w, h, label, FACE)
    return magick(800, 600, PAPER, decorations + ops)


def parts(table, extra=(), skip=()):
    """The hover and pressed look of every row at its sources; 1600 x 800 with alpha."""
    ops = list(extra)
    for n, (label, x, y, w, h, hx, hy, px, py) in enumerate(rows(table), 1):
        if w > 0 and n not in skip:
            ops += button(hx, hy, w, h, label, HOVER) + button(px, py, w, h, label, PRESSED)
    return magick(1600, 800, "none", ops)


# --- Configuration ---
CONFIG_TITLES = [
    (30, 87, "画面"), (30, 117, "全画面の種類"), (30, 147, "画像の待ち"), (30, 177, "書体"),
    (30, 207, "未読スキップ"), (30, 237, "ボタン表示"), (30, 267, "ボックスへ移動"),
    (30, 297, "送りで音声停止"), (30, 351, "文字の速さ"), (30, 374, "自動送り"),
    (30, 402, "窓の透明度"), (30, 434, "見本"),
    (430, 80, "確認するもの"), (430, 228, "音量"), (430, 252, "全体"), (430, 276, "音楽"),
    (430, 302, "音声"), (430, 327, "効果"), (430, 470, "人物ごとの音声"), (430, 542, "音量"),
]
SLIDERS = [(168, 339, 210), (168, 362, 210), (168, 390, 210), (546, 240, 180), (546, 264, 180),
           (546, 290, 180), (546, 315, 180), (546, 530, 180)]


def config_bg():
    ops = text(30, 40, "設定", 24)
    for x, y, label in CONFIG_TITLES:
        ops += text(x, y, label, 14)
    for x, y, w in SLIDERS:
        ops += ["-fill", TRACK, "-draw", "rectangle %d,%d %d,%d" % (x, y + 5, x + w + 8, y + 8)]
    ops += box(36, 440, 348, 57, "none", TRACK)
    return background("system3-1", ops)


def config_parts():
    # The knob at (560, 87) and the preview's window panel at (0, 110), both as the screen
    # takes them.
    extra = ["-fill", BORDER, "-draw", "rectangle 560,87 567,100",
             "-fill", "#fbfaff", "-draw", "roundrectangle 0,110 343,162 8,8"]
    return parts("system3-1", extra)


# --- Save and load ---
def save_bg(title):
    """The slots as empty frames (a slot's picture covers its row), the other rows as buttons."""
    ops = text(30, 22, title, 18)
    for label, x, y, w, h, *_src in rows("system5-1")[:8]:
        ops += box(x, y, w, h, "#ffffff", TRACK)
    return background("system5-1", ops, skip=range(1, 9))


def save_parts():
    return parts("system5-1")


# --- Backlog ---
def backlog_overlay():
    """Dims the game; the scroll buttons, the close button and the track are part of it."""
    ops = ["-fill", "rgba(20,16,40,0.72)", "-draw", "rectangle 0,0 799,599",
           "-fill", "rgba(184,168,220,0.9)", "-draw", "rectangle 742,60 760,541"]
    for label, x, y, w, h, *_src in rows("system8"):
        if w > 0:
            ops += box(x, y, w, h, FACE) + text(x + 6, y + h - 6, label, min(14, h - 6))
    ops += text(30, 40, "これまでの会話", 20, "#f0ecfa")
    return magick(800, 600, "none", ops)


def backlog_parts():
    # The voice button at (0, 60) 32 x 18 and the scroll knob at (32, 60) 24 x 13.
    ops = box(0, 60, 32, 18, HOVER) + ["-fill", INK, "-draw", "polygon 10,64 10,74 22,69",
                                       "-fill", BORDER, "-draw", "roundrectangle 32,60 55,72 4,4"]
    return magick(64, 80, "none", ops)


PICTURES = {
    "system/config_bg.bmp": config_bg,
    "system/config_parts.bmp": config_parts,
    "system/save_bg.bmp": lambda: save_bg("セーブ"),
    "system/save_parts.bmp": save_parts,
    "system/load_bg.bmp": lambda: save_bg("ロード"),
    "system/load_parts.bmp": save_parts,
    "system/backrog.bmp": backlog_overlay,
    "system/backrog_parts.bmp": backlog_parts,
}
