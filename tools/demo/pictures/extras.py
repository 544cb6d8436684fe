"""The pictures of the extras: the flow chart's pages, the affection screen, the picture, scene
and movie galleries, the music room, and the demo's event pictures that the galleries show.

Drawn on a canvas of rectangles and discs (a row-wise fill is fast enough for 800 x 600 and the
music room's large parts sheet); the layout tables in tools/demo/tables place them.
"""
from make_pictures import Canvas

WHITE = (255, 255, 255)
INK = (60, 50, 90)
# The four looks of a button: normal, hover, pressed, disabled.
LOOKS = [(200, 196, 228), (255, 236, 150), (250, 190, 90), (150, 150, 150)]
HUES = [(230, 120, 120), (120, 190, 120), (120, 150, 230), (220, 180, 90), (180, 120, 220),
        (100, 200, 200), (220, 140, 190)]


def background(top, bottom, marks=()):
    c = Canvas(800, 600)
    c.gradient(top, bottom)
    for x, y, w, h, colour in marks:
        c.rect(x, y, w, h, colour)
    return c.bmp()


def button(c, x, y, w, h, look, hue):
    """A button at (x, y) in one of its looks, a stripe of its own hue telling it apart."""
    c.frame(x, y, w, h, LOOKS[look], INK)
    c.rect(x + 6, y + h // 2 - 3, w - 12, 6, hue)


def thumbs(columns, rows, w, h, seed):
    """A sheet of thumbnails in a grid, each a small scene of its own colours."""
    c = Canvas(columns * w, rows * h, (0, 0, 0, 255))
    for i in range(columns * rows):
        x, y = w * (i % columns), h * (i // columns)
        hue = HUES[(i + seed) % len(HUES)]
        c.frame(x, y, w, h, hue + (255,), WHITE, 3)
        c.disc(x + w // 2, y + h // 2, min(w, h) // 4, WHITE)
    return c.bmp()


def locked_thumb():
    c = Canvas(150, 112, (90, 90, 100, 255))
    c.frame(0, 0, 150, 112, (90, 90, 100), (40, 40, 50), 3)
    c.rect(55, 50, 40, 32, (40, 40, 50))
    c.rect(63, 32, 6, 20, (40, 40, 50))
    c.rect(81, 32, 6, 20, (40, 40, 50))
    c.rect(63, 30, 24, 6, (40, 40, 50))
    return c.bmp()


def gallery_parts():
    """Switch buttons (130 x 40) at y 100 + 40k, tabs (100 x 36) at y 260 + 36k, four looks side
    by side; the scroll thumb at (208, 70)."""
    c = Canvas(600, 480)
    for k in range(4):
        for look in range(4):
            button(c, 130 * look, 100 + 40 * k, 130, 40, look, HUES[k])
    for k in range(6):
        for look in range(4):
            button(c, 100 * look, 260 + 36 * k, 100, 36, look, HUES[k + 1])
    c.frame(208, 70, 24, 13, (250, 190, 90), INK)
    return c.bmp()


def event_picture(width, height, hue):
    c = Canvas(width, height)
    c.gradient(hue, WHITE)
    for i in range(6):
        c.disc(100 + 160 * i, height // 2 + (i % 2) * 80 - 40, 50, INK + (255,))
    return c.bmp()


def music_parts():
    """The music room's sheet: knob and list thumb at y 20, the track labels (280 x 30, three
    looks at x 0, 290, 580) from y 40, the buttons of rows 1-4 (110 x 36) at y 680 + 40k, rows
    5-10 (60 x 36) at y 930 + 38k, track titles at (136 (t mod 6), 856 + 16 (t div 6)), covers
    at (880 + 192 (t mod 4), 192 (t div 4))."""
    c = Canvas(1648, 1200)
    c.rect(240, 20, 8, 14, INK)
    c.frame(248, 20, 24, 16, (250, 190, 90), INK)
    for t in range(21):
        for look in range(3):
            button(c, 290 * look, 40 + 30 * t, 280, 30, look, HUES[t % len(HUES)])
        c.frame(136 * (t % 6), 856 + 16 * (t // 6), 136, 16, HUES[t % len(HUES)], INK, 1)
        x, y = 880 + 192 * (t % 4), 192 * (t // 4)
        c.frame(x, y, 192, 192, HUES[t % len(HUES)] + (255,), WHITE, 4)
        c.disc(x + 96, y + 96, 40 + 2 * (t % 5), WHITE + (255,))
    for k in range(4):
        for look in range(4):
            button(c, 110 * look, 680 + 40 * k, 110, 36, look, HUES[k])
    for k in range(6):
        for look in range(4):
            button(c, 64 * look, 930 + 38 * k, 60, 36, look, HUES[(k + 4) % len(HUES)])
    return c.bmp()


def flow_background(hue):
    c = Canvas(800, 600)
    c.gradient(hue, (250, 250, 255))
    return c.bmp()


def flow_lines(rows):
    """Lines down the columns of a page's node grid (six columns of 100 x 28 from (60, 90),
    34 pixels apart)."""
    c = Canvas(800, 600)
    for col in range(6):
        c.rect(60 + 110 * col + 48, 90, 4, 34 * ((rows + 5 - col) // 6), INK + (200,))
    return c.bmp()


def flow_icons():
    c = Canvas(200, 28)
    c.frame(0, 0, 100, 28, (235, 235, 250), INK)
    c.frame(100, 0, 100, 28, (255, 200, 90), INK)
    return c.bmp()


def flow_buttons():
    c = Canvas(480, 216)
    for tab in range(6):
        for look in range(4):
            button(c, 120 * look, 36 * tab, 120, 36, look, HUES[tab])
    return c.bmp()


def love_background():
    c = Canvas(800, 600)
    c.gradient((250, 220, 230), (255, 250, 250))
    for level in range(5):
        c.rect(30, 313 - 60 * level + 190, 740, 2, (220, 160, 180))
    return c.bmp()


def love_chips():
    """Four heroines' chips (128 x 192) in three sheet rows by level, the close button's two
    pictures (hovered, not) at y 576."""
    c = Canvas(512, 608)
    for heroine in range(4):
        for row in range(3):
            x, y = 128 * heroine, 192 * row
            c.disc(x + 64, y + 60, 40, HUES[heroine] + (255,))
            c.rect(x + 34, y + 100, 60, 80 - 20 * (2 - row), HUES[heroine] + (255,))
    c.frame(0, 576, 128, 32, LOOKS[1], INK)
    c.frame(128, 576, 128, 32, LOOKS[0], INK)
    return c.bmp()


def movie_parts(count, hue):
    c = Canvas(400, 40 * count)
    for k in range(count):
        for look in range(4):
            button(c, 100 * look, 40 * k, 100, 36, look, HUES[(k + hue) % len(HUES)])
    return c.bmp()


PICTURES = {
    "system/cg_bg.bmp": lambda: background((60, 70, 110), (120, 130, 170)),
    "system/cg_parts.bmp": gallery_parts,
    "system/cg_thum.bmp": lambda: thumbs(4, 6, 150, 112, 0),
    "system/サムネイル.bmp": locked_thumb,
    "system/mem_bg.bmp": lambda: background((90, 60, 100), (160, 120, 170)),
    "system/mem_parts.bmp": gallery_parts,
    "system/mem_thum.bmp": lambda: thumbs(4, 3, 150, 112, 3),
    "system/mus_bg.bmp": lambda: background((40, 60, 70), (90, 120, 130),
                                            [(60, 430, 200, 26, (30, 40, 50)),
                                             (728, 120, 24, 500, (30, 40, 50))]),
    "system/mus_parts.bmp": music_parts,
    "system/Extra_movie_base.bmp": lambda: background((30, 30, 40), (80, 80, 100)),
    "system/extra_movie_thum.bmp": lambda: thumbs(2, 1, 320, 180, 5),
    "system/extra_movie_parts01.bmp": lambda: movie_parts(2, 0),
    "system/extra_movie_parts02.bmp": lambda: movie_parts(4, 2),
    "system/Flow_BGa.bmp": lambda: flow_background((200, 220, 250)),
    "system/Flow_BGb.bmp": lambda: flow_background((210, 250, 210)),
    "system/Flow_BGc.bmp": lambda: flow_background((250, 230, 200)),
    "system/Flow_BGd.bmp": lambda: flow_background((240, 210, 250)),
    "system/Flow_BGe.bmp": lambda: flow_background((250, 210, 210)),
    "system/Flow_prologue_line.bmp": lambda: flow_lines(42),
    "system/Flow_camp_line.bmp": lambda: flow_lines(22),
    "system/Flow_Escape_line.bmp": lambda: flow_lines(18),
    "system/Flow_Survival01_line.bmp": lambda: flow_lines(80),
    "system/Flow_Survival02_line.bmp": lambda: flow_lines(50),
    "system/Flow_icon.bmp": flow_icons,
    "system/Flow_button.bmp": flow_buttons,
    "system/好感度画面_bg.bmp": love_background,
    "system/好感度チップセット.bmp": love_chips,
    # The event pictures the picture gallery's viewer shows; the first is wider than the screen.
    "ev1/ev_demo01.bmp": lambda: event_picture(1000, 700, (250, 200, 150)),
    "ev1/ev_demo02.bmp": lambda: event_picture(800, 600, (150, 200, 250)),
}
