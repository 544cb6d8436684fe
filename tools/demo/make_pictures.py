#!/usr/bin/env python3
"""Draws the demo's pictures into a content folder.

usage: make_pictures.py CONTENT_DIR

Writes 32-bit BMPs with alpha into CONTENT_DIR/<archive>/: here the frames of the three message
windows, the click-wait icon's sheet of five frames and the icon that the demo's text shows
inline (all in system/, the first picture sub-archive); then the pictures of every module in
tools/demo/pictures/ that holds a PICTURES table of "archive/name" to a drawing function.
Everything is drawn from shapes; nothing is copied.
"""
import glob
import importlib.util
import os
import struct
import sys

# Window frames: size, fill, border; the frame of window 0 has a tab behind the name plate.
FILL = (240, 236, 250)
BORDER = (110, 90, 160)
TAB = (218, 208, 242)


def bmp32_rows(width, height, rows):
    """A 32-bit BI_RGB BMP of its pixel rows as the file holds them: bottom-up BGRA bytes."""
    rows = bytes(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(rows), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(rows), 0, 0,
                              14 + len(header))
    return file_header + header + rows


def bmp32(width, height, pixel):
    """A bottom-up 32-bit BI_RGB BMP; pixel(x, y) gives (r, g, b, a) with y from the top."""
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b, a = pixel(x, y)
            rows += bytes((b, g, r, a))
    return bmp32_rows(width, height, rows)


class Canvas:
    """A top-down RGBA picture of flat shapes, for pictures too large to draw pixel by pixel.
    Colours are (r, g, b) or (r, g, b, a); the drawing methods return the canvas."""

    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.rows = [bytearray(self._bgra(colour) * width) for _ in range(height)]

    @staticmethod
    def _bgra(colour):
        return bytes((colour[2], colour[1], colour[0], colour[3] if len(colour) > 3 else 255))

    def rect(self, x, y, w, h, colour):
        x0, x1 = max(x, 0), min(x + w, self.width)
        if x1 > x0:
            run = self._bgra(colour) * (x1 - x0)
            for yy in range(max(y, 0), min(y + h, self.height)):
                self.rows[yy][x0 * 4:x1 * 4] = run
        return self

    def frame(self, x, y, w, h, fill, border, thickness=2):
        self.rect(x, y, w, h, border)
        return self.rect(x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness, fill)

    def disc(self, cx, cy, r, colour):
        for yy in range(cy - r, cy + r + 1):
            d = int((r * r - (yy - cy) ** 2) ** 0.5)
            self.rect(cx - d, yy, 2 * d + 1, 1, colour)
        return self

    def gradient(self, top, bottom):
        for y in range(self.height):
            t = y / max(self.height - 1, 1)
            c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
            self.rect(0, y, self.width, 1, c)
        return self

    def bmp(self):
        return bmp32_rows(self.width, self.height,
                          b"".join(bytes(self.rows[y]) for y in range(self.height - 1, -1, -1)))


def inside_rounded(x, y, left, top, right, bottom, radius):
    """Whether (x, y) lies in the rectangle [left, right) x [top, bottom) with rounded corners."""
    if x < left or y < top or x >= right or y >= bottom:
        return False
    cx = min(max(x, left + radius), right - 1 - radius)
    cy = min(max(y, top + radius), bottom - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def frame(width, height, tab=None, radius=14, border=3, alpha=235):
    def pixel(x, y):
        if not inside_rounded(x, y, 0, 0, width, height, radius):
            return (0, 0, 0, 0)
        if not inside_rounded(x, y, border, border, width - border, height - border,
                              radius - border):
            return BORDER + (255,)
        if tab and inside_rounded(x, y, *tab, 8):
            edge = not inside_rounded(x, y, tab[0] + 2, tab[1] + 2, tab[2] - 2, tab[3] - 2, 6)
            return (BORDER if edge else TAB) + (255,)
        return FILL + (alpha,)
    return bmp32(width, height, pixel)


def click_wait_sheet():
    """Five 40 x 40 frames of a small triangle pointing down, bobbing by a few pixels."""
    bob = [0, 2, 4, 2, 0]

    def pixel(x, y):
        f, u = divmod(x, 40)
        top = 12 + bob[f]
        v = y - top
        if 0 <= v < 14 and abs(u - 20) <= (14 - v) * 10 // 14:
            return BORDER + (255,)
        return (0, 0, 0, 0)
    return bmp32(200, 40, pixel)


def heart():
    def pixel(x, y):
        u, v = (x - 20) / 10.0, (14 - y) / 10.0
        if (u * u + v * v - 1) ** 3 - u * u * v * v * v <= 0:
            return (220, 40, 70, 255)
        return (0, 0, 0, 0)
    return bmp32(40, 40, pixel)


PICTURES = {
    # Window 0: the bottom of the stage, with the tab behind the name plate at (140, 462).
    "system/adv_win.bmp": lambda: frame(800, 144, tab=(128, 2, 420, 40)),
    # Window 1: a whole page of twenty lines.
    "system/win_full.bmp": lambda: frame(720, 580),
    # Window 2: vertical writing at the right.
    "system/win_tate.bmp": lambda: frame(300, 600),
    "system/adv_wait.bmp": click_wait_sheet,
    "system/emo_heart.bmp": heart,
}

MODULES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")


def all_pictures():
    """This file's pictures and those of every module in pictures/; a name twice is an error."""
    sys.modules.setdefault("make_pictures", sys.modules[__name__])
    table = dict(PICTURES)
    for path in sorted(glob.glob(os.path.join(MODULES, "*.py"))):
        spec = importlib.util.spec_from_file_location(
            "demo_pictures_" + os.path.basename(path)[:-3], path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        for name, draw in getattr(module, "PICTURES", {}).items():
            if name in table:
                raise SystemExit("%s: %s is drawn twice" % (path, name))
            table[name] = draw
    return table


def write_pictures(content_dir):
    """Writes every picture; returns their "archive/name" names."""
    table = all_pictures()
    for name, draw in table.items():
        path = os.path.join(content_dir, *name.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(draw())
    return sorted(table)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    for name in write_pictures(argv[1]):
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
