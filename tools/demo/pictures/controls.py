"""The demo's system buttons and menu bar: the strip of nine buttons above window 0 (one sheet
row per state: normal, hover, pressed, disabled, then the hover overlay) and the bar of six
buttons at the bottom of the screen (normal row, then hover row). A button shows its number in
dots; the menu bar's buttons their place in bars."""
import make_pictures
from make_pictures import bmp32, inside_rounded

BUTTON_W, BUTTON_H, BUTTONS = 36, 22, 9
STATE_COLOURS = [(70, 60, 120), (120, 100, 200), (200, 170, 60), (110, 110, 110)]
INK = (250, 248, 255)


def dots(u, v, count, width, height):
    """Whether (u, v) lies on one of count dots centred in a width x height cell."""
    span = count * 3 - 1
    left, top = (width - span) // 2, height // 2 - 1
    return 0 <= v - top < 2 and 0 <= u - left < span and (u - left) % 3 < 2


def button_sheet():
    def pixel(x, y):
        i, u = divmod(x, BUTTON_W)
        state, v = divmod(y, BUTTON_H)
        if state == 4:
            # The overlay: an outline that lies over the hovered button.
            inner = inside_rounded(u, v, 2, 2, BUTTON_W - 2, BUTTON_H - 2, 4)
            if inside_rounded(u, v, 0, 0, BUTTON_W, BUTTON_H, 6) and not inner:
                return INK + (255,)
            return (0, 0, 0, 0)
        if not inside_rounded(u, v, 0, 0, BUTTON_W, BUTTON_H, 6):
            return (0, 0, 0, 0)
        if dots(u, v, i + 1, BUTTON_W, BUTTON_H):
            return INK + (255,)
        return STATE_COLOURS[state] + (230,)
    return bmp32(BUTTON_W * BUTTONS, BUTTON_H * 5, pixel)


def button_strip():
    def pixel(x, y):
        if inside_rounded(x, y, 0, 0, 360, 26, 8):
            return make_pictures.BORDER + (150,)
        return (0, 0, 0, 0)
    return bmp32(360, 26, pixel)


# The menu bar: the base lies over the whole screen (1024 x 600, clipped), a band at the bottom.
MENU_WIDTHS = [56, 64, 80, 80, 80, 112]


def menu_base():
    def pixel(x, y):
        if y >= 520 and x < 800:
            return (40, 30, 70, 210)
        return (0, 0, 0, 0)
    return bmp32(1024, 600, pixel)


def menu_parts():
    lefts = [sum(MENU_WIDTHS[:i]) for i in range(6)]

    def pixel(x, y):
        row, v = divmod(y, 50)
        for i, left in enumerate(lefts):
            w = MENU_WIDTHS[i]
            u = x - left
            if 0 <= u < w:
                if not inside_rounded(u, v, 2, 4, w - 2, 46, 8):
                    return (0, 0, 0, 0)
                if dots(u, v, i + 1, w, 50):
                    return INK + (255,)
                return (STATE_COLOURS[1] if row else STATE_COLOURS[0]) + (240,)
        return (0, 0, 0, 0)
    return bmp32(sum(MENU_WIDTHS), 100, pixel)


PICTURES = {
    "system/sysbtn.bmp": button_sheet,
    "system/sysbtn_base.bmp": button_strip,
    "system/menu_base.bmp": menu_base,
    "system/menu_parts.bmp": menu_parts,
}
