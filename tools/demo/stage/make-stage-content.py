#!/usr/bin/env python3
"""Makes the pictures and clips of the demo story's stage with ImageMagick: a room background, a
scrolling strip of clouds, two standing characters with a parts picture, and an eye-blink clip
(the sheet of its frames and its clip record). Writes them into OUTDIR/<archive>/ as the demo
installation builder takes them: backgrounds to bg, characters to std, clip records to data.

    make-stage-content.py OUTDIR
"""
import os
import struct
import subprocess
import sys

# Colours the demo's system test looks for; keep them in step with tests/system/test_stage_demo.py.
SKY = "rgb(90,140,200)"
FLOOR = "rgb(110,80,50)"
WINDOW = "rgb(200,200,210)"
BODY_A = "rgb(230,90,90)"
BODY_B = "rgb(90,120,230)"
SKIN = "rgb(250,220,190)"
RIBBON = "rgb(250,210,40)"

# A character: 300 x 500, a body ellipse and a head, eyes at (120..180, 95..105).
CHARACTER = [
    "-fill", "{body}", "-draw", "ellipse 150,330 100,170 0,360",
    "-fill", SKIN, "-draw", "circle 150,100 150,40",
    "-fill", "black", "-draw", "rectangle 120,95 135,105", "-draw", "rectangle 165,95 180,105",
]

# The eye clip of both characters: three 80 x 30 frames (open, half, closed) of the face from
# (110, 85).
EYE_OFFSET = (110, 85)
EYE_FRAME = (80, 30)


def convert(out, size, background, *ops, kind="PNG32"):
    subprocess.run(["convert", "-size", size, "xc:" + background, *ops, kind + ":" + out],
                   check=True)


def eye_frame(opening):
    """Draw operations of one eye frame at frame-local positions; opening 0 is closed."""
    ops = ["-fill", SKIN, "-draw", "rectangle 0,0 79,29", "-fill", "black"]
    for x in (10, 55):
        top, bottom = 15 - opening, 15 + opening
        ops += ["-draw", "rectangle %d,%d %d,%d" % (x, top, x + 15, max(top, bottom))]
    return ops


def clip_record(frames, loops, picture):
    """The 1392-byte clip file: 40 frame records, the loop count, the picture's name, alpha blit."""
    data = bytearray(1392)
    for i, (sx, sy, w, h, duration) in enumerate(frames):
        struct.pack_into("<7i", data, i * 28, sx, sy, w, h, 0, 0, duration)
    struct.pack_into("<i", data, 1124, loops)
    name = picture.encode("cp932")
    data[1129:1129 + len(name)] = name
    return bytes(data)


def main():
    if len(sys.argv) != 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(sys.argv) == 2 else 2
    out = sys.argv[1]
    folders = {k: os.path.join(out, k) for k in ("bg", "std", "data")}
    for f in folders.values():
        os.makedirs(f, exist_ok=True)
    bg, std, data = folders["bg"], folders["std"], folders["data"]

    convert(os.path.join(bg, "stage_room.png"), "800x600", FLOOR,
            "-fill", SKY, "-draw", "rectangle 0,0 799,299",
            "-fill", WINDOW, "-draw", "rectangle 560,60 740,240", kind="PNG24")
    # Clouds that scroll: a strip the width of the stage, tiled seamlessly by the scroll.
    convert(os.path.join(bg, "stage_clouds.png"), "800x100", "none",
            "-fill", "rgba(255,255,255,0.85)",
            "-draw", "ellipse 120,50 90,28 0,360", "-draw", "ellipse 430,40 120,30 0,360",
            "-draw", "ellipse 690,60 80,24 0,360")
    for name, body in (("stage_girl_a.png", BODY_A), ("stage_girl_b.png", BODY_B)):
        convert(os.path.join(std, name), "300x500", "none",
                *[op.format(body=body) for op in CHARACTER])
    convert(os.path.join(std, "stage_ribbon.png"), "60x40", "none",
            "-fill", RIBBON, "-draw", "polygon 0,0 30,20 0,39", "-draw", "polygon 59,0 30,20 59,39",
            "-draw", "circle 30,20 30,12")
    # The frames side by side: each drawn in its own 80 x 30 cell.
    frames_png = []
    for i, opening in enumerate((5, 2, 0)):
        cell = os.path.join(std, ".eye%d.png" % i)
        convert(cell, "%dx%d" % EYE_FRAME, "none", *eye_frame(opening))
        frames_png.append(cell)
    subprocess.run(["convert", *frames_png, "+append", "+repage", "PNG32:" + os.path.join(std, "stage_eye.png")],
                   check=True)
    for cell in frames_png:
        os.remove(cell)
    w, h = EYE_FRAME
    # Open for three seconds, then half, closed, half; played for ever (and now and then
    # rewound by the image object).
    clip = clip_record([(0, 0, w, h, 89), (w, 0, w, h, 1), (2 * w, 0, w, h, 2), (w, 0, w, h, 1)],
                       0, "stage_eye.png")
    with open(os.path.join(data, "stage_eye.dat"), "wb") as f:
        f.write(clip)
    return 0


if __name__ == "__main__":
    sys.exit(main())
