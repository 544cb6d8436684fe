"""The title's and the yes/no box's pictures: the brand logo, the warning, the four characters'
title and special-menu backgrounds, the menus' button sheets and logos, the box's panel, lit
buttons and question strips, and the key list. All in system/, drawn from flat shapes."""
from make_pictures import Canvas

W, H = 800, 600
# The menus' buttons: the strip at the left of each sheet, then normal, hover and pressed
# pictures of every button, one below the other.
STRIP = 48
BUTTON_W, BUTTON_H, BUTTON_STEP = 200, 34, 40
NORMAL, HOVER, PRESSED = (70, 70, 110), (240, 200, 90), (200, 90, 60)
# The characters' title pictures and their special-menu pictures (character n at n - 1).
TITLE_COLOURS = [(60, 120, 200), (200, 120, 60), (80, 170, 90), (170, 80, 170)]
BRAND, BRAND_MARK = (20, 30, 90), (230, 200, 80)
WARNING, WARNING_BAND = (90, 20, 20), (250, 250, 250)
PANEL, PANEL_BORDER = (235, 232, 245), (110, 90, 160)
YES_LIT, NO_LIT = (120, 210, 120), (230, 120, 120)
KEY_LIST = (30, 60, 60)


def brand():
    return Canvas(W, H, BRAND).frame(250, 240, 300, 120, BRAND_MARK, (255, 255, 255)).bmp()


def warning():
    c = Canvas(W, H, WARNING).rect(0, 250, W, 100, WARNING_BAND)
    for i in range(5):
        c.rect(160 + i * 100, 285, 60, 30, WARNING)
    return c.bmp()


def background(colour, darker):
    c = tuple(v // 2 for v in colour) if darker else colour
    return lambda: Canvas(W, H, c).rect(0, 560, W, 40, tuple(v // 2 for v in c)).bmp()


def button_sheet(count):
    """The strip, then per button (marked by its number of dots) its three pictures."""
    c = Canvas(STRIP + 3 * BUTTON_W, 5 * BUTTON_STEP, (0, 0, 0, 0))
    c.rect(8, 0, 32, 5 * BUTTON_STEP, (250, 250, 250, 160))
    for i in range(count):
        y = i * BUTTON_STEP
        for look, colour in enumerate((NORMAL, HOVER, PRESSED)):
            x = STRIP + look * BUTTON_W
            c.frame(x, y, BUTTON_W, BUTTON_H, colour, (255, 255, 255))
            for d in range(i + 1):
                c.rect(x + 16 + d * 14, y + 12, 8, 10, (255, 255, 255))
    return c.bmp()


def logo(w, h):
    return lambda: Canvas(w, h, (0, 0, 0, 0)).frame(0, 0, w, h, (250, 250, 250, 200),
                                                    (60, 60, 90, 200)).bmp()


def panel():
    c = Canvas(352, 180, PANEL).rect(0, 0, 352, 3, PANEL_BORDER).rect(0, 177, 352, 3, PANEL_BORDER)
    c.frame(99, 104, 152, 24, (200, 200, 210), PANEL_BORDER)
    c.frame(99, 136, 152, 24, (200, 200, 210), PANEL_BORDER)
    return c.bmp()


def lit_buttons():
    return Canvas(152, 48, YES_LIT).rect(0, 24, 152, 24, NO_LIT).bmp()


def strips():
    """One 224 x 48 question per cell, each its own shade."""
    c = Canvas(448, 240, (0, 0, 0, 0))
    for row in range(5):
        for col in range(2):
            shade = 40 + 20 * (row * 2 + col)
            c.frame(col * 224, row * 48, 224, 48, (shade, shade, 200, 230), (40, 40, 80, 230))
    return c.bmp()


def key_list():
    c = Canvas(W, H, KEY_LIST)
    for i in range(8):
        c.rect(120, 80 + i * 56, 560, 36, (200, 220, 220))
    return c.bmp()


PICTURES = {
    "system/brandrogo.bmp": brand,
    "system/warning.bmp": warning,
    "system/title_parts.bmp": lambda: button_sheet(5),
    "system/specal_parts.bmp": lambda: button_sheet(4),
    "system/title_rogo.bmp": logo(520, 161),
    "system/specal_rogo.bmp": logo(208, 37),
    "system/dia_parts1.bmp": panel,
    "system/dia_parts2.bmp": lit_buttons,
    "system/dia_parts3.bmp": strips,
    "system/config_s_cut.bmp": key_list,
}
for n, colour in enumerate(TITLE_COLOURS, 1):
    PICTURES["system/title_%d.bmp" % n] = background(colour, False)
    PICTURES["system/specal_%d.bmp" % n] = background(colour, True)
