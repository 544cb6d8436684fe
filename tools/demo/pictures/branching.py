"""The pictures of the demo's branching points (script/branch.txt): the choice row sheets, the
room behind the menu, the three doors of the mask selection with their hidden hit picture and
hover pictures, the zap panel's sheet, and the card pick's table, cards and captions."""
from make_pictures import bmp32, inside_rounded

ROW_W, ROW_H = 480, 43
# The strip at the left of a choice row: fully opaque, so that a screenshot tells the plain row
# from the pointed-at one.
ROW_STRIP = (8, 20)
ROW_PLAIN = (90, 70, 150)
ROW_HOVER = (230, 120, 30)

# The doors: their rectangles and hit colours.
DOORS = [((110, 170, 250, 470), (255, 0, 0)), ((330, 150, 470, 470), (0, 255, 0)),
         ((550, 170, 690, 470), (0, 0, 255))]
DOOR_FILL = [(170, 80, 70), (80, 150, 90), (70, 90, 170)]

CARD_W, CARD_H = 100, 150
LARGE_W, LARGE_H = 180, 300
CARD_COLOURS = [(200, 60, 60), (230, 160, 40), (60, 160, 80), (60, 120, 200), (150, 80, 190),
                (40, 170, 170)]


def choice_sheet(plain, hover, fill):
    def pixel(x, y):
        look, v = divmod(y, ROW_H)
        if not inside_rounded(x, v, 0, 0, ROW_W, ROW_H, 12):
            return (0, 0, 0, 0)
        if ROW_STRIP[0] <= x < ROW_STRIP[1] and 8 <= v < ROW_H - 8:
            return (hover if look else plain) + (255,)
        if not inside_rounded(x, v, 2, 2, ROW_W - 2, ROW_H - 2, 10):
            return (hover if look else plain) + (255,)
        return fill + (150 if look == 0 else 200,)
    return bmp32(ROW_W, ROW_H * 2, pixel)


def room():
    def pixel(x, y):
        if y > 430:
            return (120, 100, 80, 255)
        return (200 - y // 6, 210 - y // 8, 235, 255)
    return bmp32(800, 600, pixel)


def in_door(x, y, rect):
    left, top, right, bottom = rect
    return left <= x < right and top <= y < bottom


def doors():
    def pixel(x, y):
        for (rect, _), fill in zip(DOORS, DOOR_FILL):
            if in_door(x, y, rect):
                edge = not in_door(x, y, (rect[0] + 6, rect[1] + 6, rect[2] - 6, rect[3]))
                return (60, 40, 30, 255) if edge else fill + (255,)
        return (230, 220, 200, 255) if y < 470 else (150, 130, 110, 255)
    return bmp32(800, 600, pixel)


def hit():
    def pixel(x, y):
        for rect, colour in DOORS:
            if in_door(x, y, rect):
                return colour + (255,)
        return (0, 0, 0, 255)
    return bmp32(800, 600, pixel)


def door_glow(n):
    rect = DOORS[n][0]
    outer = (rect[0] - 10, rect[1] - 10, rect[2] + 10, rect[3])

    def pixel(x, y):
        if in_door(x, y, outer) and not in_door(x, y, rect):
            return (255, 240, 120, 255)
        return (0, 0, 0, 0)
    return bmp32(800, 600, pixel)


def zap_sheet():
    """Six rows of buttons (plain at the left, pointed at on the right) and the panel's strip."""
    colours = [(200, 80, 80), (80, 160, 90), (80, 110, 200), (200, 160, 60), (150, 80, 180),
               (60, 160, 160)]

    def pixel(x, y):
        if y >= 384:
            return (40, 30, 60, 200) if x < 256 else (0, 0, 0, 0)
        row, v = divmod(y, 64)
        u = x % 256
        if not inside_rounded(u, v, 4, 6, 252, 58, 10):
            return (0, 0, 0, 0)
        c = colours[row]
        if x >= 256:
            c = tuple(min(255, k + 60) for k in c)
        return c + (255,)
    return bmp32(512, 416, pixel)


def table():
    def pixel(x, y):
        band = ((x + y) // 40) % 2
        return (40 + band * 10, 70 + band * 10, 50, 255)
    return bmp32(800, 600, pixel)


def card(colour, face):
    def pixel(x, y):
        if not inside_rounded(x, y, 0, 0, CARD_W, CARD_H, 8):
            return (0, 0, 0, 0)
        if not inside_rounded(x, y, 4, 4, CARD_W - 4, CARD_H - 4, 6):
            return (240, 230, 200, 255)
        if face and inside_rounded(x, y, 30, 55, 70, 95, 20):
            return (250, 250, 240, 255)
        if not face and (x // 10 + y // 10) % 2:
            return (90, 40, 60, 255)
        return colour + (255,)
    return bmp32(CARD_W, CARD_H, pixel)


def large(colour):
    def pixel(x, y):
        if not inside_rounded(x, y, 10, 10, LARGE_W - 10, LARGE_H - 10, 20):
            return (240, 230, 200, 255)
        return colour + (255,)
    return bmp32(LARGE_W, LARGE_H, pixel)


def caption(colour, dots):
    def pixel(x, y):
        if not inside_rounded(x, y, 0, 0, 400, 60, 14):
            return (0, 0, 0, 0)
        for k in range(dots):
            if (x - 40 - 40 * k) ** 2 + (y - 30) ** 2 <= 120:
                return (255, 255, 255, 255)
        return colour + (220,)
    return bmp32(400, 60, pixel)


PICTURES = {
    "system/choices_parts.bmp": lambda: choice_sheet(ROW_PLAIN, ROW_HOVER, (250, 246, 255)),
    "system/h_choices_parts.bmp": lambda: choice_sheet((60, 90, 60), (240, 200, 40),
                                                       (235, 250, 235)),
    "system/zap_parts.bmp": zap_sheet,
    "system/branch_room.bmp": room,
    "system/branch_doors.bmp": doors,
    "system/branch_hit.bmp": hit,
    "system/sys_trtbg.bmp": table,
    "system/tarot_r99.bmp": lambda: card((120, 50, 70), False),
    "system/tarot_s99.bmp": lambda: large((120, 50, 70)),
}
for _n in range(3):
    PICTURES["system/branch_over%d.bmp" % _n] = (lambda n: lambda: door_glow(n))(_n)
for _v in range(1, 7):
    _c = CARD_COLOURS[_v - 1]
    PICTURES["system/tarot_r%02d.bmp" % _v] = (lambda c: lambda: card(c, True))(_c)
    PICTURES["system/tarot_s%02d.bmp" % _v] = (lambda c: lambda: large(c))(_c)
    PICTURES["system/tarot_c%02d.bmp" % _v] = (lambda c, v: lambda: caption(c, v))(_c, _v)
