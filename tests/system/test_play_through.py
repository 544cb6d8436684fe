"""The demo game played through by a player's clicks and keys in the real program: the brand and
the title with its music, a new story, the text pages of the message windows, the choice, the
doors and the zap panel, a save into the first slot there, quitting through the yes/no box;
started again, the slot loaded from the title, on through the zap panel and the card pick to an
ending's page and its voice, the backlog opened over it and closed, quitting; started a third
time, a new story skipped through what was read, the branching points and the card pick taken
again, the ending that the choice led to and, back at the title, the picture gallery with the
ending's picture unlocked; quitting through the box. What the game shows is probed on
screenshots at known pixels, what it plays is captured, and every run ends with exit code 0
without a message box or an entry in the error log.

The steps are functions of a running game (qmgame.Game), so that the play-through benchmark
(tools/bench/play-through-bench.py) plays the same game."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmgame  # noqa: E402
import qmrig  # noqa: E402
import qmsound  # noqa: E402
from qmgame import near, pixel  # noqa: E402
from test_demo_story import read_system_data  # noqa: E402
from test_demo_branch import CARD_BACK, PLACES, ROW_HOVER, ROW_PLAIN, row_strip  # noqa: E402
from test_game_start import YES_BUTTON, answer_quit_yes, quit_game  # noqa: E402
from test_message_windows import FIRST_GLYPH, LAST_GLYPH, PLATE_GLYPH, shows_glyph  # noqa: E402
from test_player_screens import TRACK, waiting  # noqa: E402
from test_title import BRAND, PANEL, PANEL_AT, PLAIN  # noqa: E402

# A place where a click reads on and hits no button, no choice row and no system button.
READ_ON = (400, 150)
# The stage's room (tools/demo/stage): its sky over the top half.
SKY_PROBE = (400, 30)
# The choice rows stand 45 apart from y 210, 480 wide from x 164 (test_demo_branch has their
# strip's colours).
DOORS_PROBE, DOORS = (400, 300), (80, 150, 90)
GREEN_DOOR, GREEN_GLOW = (400, 300), ((325, 300), (255, 240, 120))
ZAP_SECOND, ZAP_PLAIN = (785, 357 + 32), (80, 160, 90)
# The music's bell, heard in its opening, and a note of the title music
# (tools/demo/make-sounds.sh).
BELL, TITLE_NOTE = 1244.5, 587
# Character A's voice lines are hummed at 233 Hz.
VOICE_A_HARMONIC = 4 * 233
# The skip button, first of the system buttons' strip, plain
# (tools/demo/pictures/controls.py).
SKIP_PROBE, SKIP_PLAIN = (450, 434), (70, 60, 120)
# The picture gallery's first cells (tools/demo/pictures/extras.py), each unlocked one showing its
# thumbnail framed in its own hue: the room's picture (seen in every run), the evening ending's,
# the cell of both, and the replay that the story's end unlocks.
CELL_HUES = [(230, 120, 120), (120, 190, 120), (120, 150, 230), (220, 180, 90)]
# An empty save slot's frame (tools/demo/pictures/player_screens.py), and the backlog's scroll
# track over the dimmed game.
EMPTY_SLOT = (255, 255, 255)
BACKLOG_TRACK = ((750, 300), TRACK)
# The top of the evening ending's picture (tools/demo/pictures/extras.py).
EVENING_PROBE, EVENING_SKY = (400, 2), (150, 200, 250)
# The row the play-through takes, "家に帰る": the choice's third row leads to the evening ending,
# whose picture is the gallery's second.
ROW_TAKEN = 2


def row_centre(row):
    return 400, 210 + 45 * row + 21


def cell_probe(cell):
    """Inside the frame of a cell (from 1) of the picture gallery."""
    r = qmgame.button("system6-1", cell)
    return r.inside(10, 10)


def box_shown(image):
    return near(pixel(image, *PANEL_AT), PANEL, 8)


def title(game):
    """The brand logo first; then the title's menu, whose first entry starts a new story."""
    game.wait(lambda i: near(pixel(i, *PLAIN), BRAND, 8), "no brand logo", timeout=30)
    qmrig.start_new_story(game.rig, game.window)


def first_picture(game):
    """The story's room fades in over the title."""
    game.wait(lambda i: pixel(i, *SKY_PROBE) != (0, 0, 0), "no first picture", timeout=30)


def answer_yes(game, what):
    """The yes/no box is up: YES, clicked until the box has faded in and takes it."""
    game.wait(box_shown, what + ": no yes/no box", timeout=15)
    game.until(lambda i: not box_shown(i), lambda: game.click(*YES_BUTTON),
               what + ": the box did not take YES", timeout=20, settle=1.0)


def quit_by_key(game):
    """F12 asks whether to quit; YES ends the game."""
    game.key("F12")
    game.wait(box_shown, "F12 did not ask to quit", timeout=15)
    answer_quit_yes(game.rig, game.proc, game.window)


def text_pages(game):
    """The first page of window 0 with its speaker's name plate; a click shows it whole if it
    is still coming in, the next goes on to a shorter page."""
    game.wait(lambda i: shows_glyph(i, FIRST_GLYPH), "no text page", timeout=60)
    game.until(lambda i: shows_glyph(i, LAST_GLYPH), lambda: game.click(*READ_ON),
               "the first page did not show whole", timeout=20)
    if not shows_glyph(game.screen(), PLATE_GLYPH):
        raise AssertionError("no speaker's name plate")
    game.until(lambda i: not shows_glyph(i, LAST_GLYPH), lambda: game.click(*READ_ON),
               "a click did not go on to the next page")


def choice(game, row):
    """Reads on to the choice menu (through the pages, the scene changes and the movie) and
    takes a row by the mouse."""
    game.until(lambda i: all(pixel(i, *row_strip(r)) == ROW_PLAIN for r in range(4)),
               lambda: game.click(*READ_ON), "the choice did not come", timeout=120, settle=1.0)
    game.move(*row_centre(row))
    game.wait_pixel(*row_strip(row), ROW_HOVER, "the row is not pointed at")
    game.click(*row_centre(row))


def doors_and_zap(game):
    """The green door, then the zap panel's page."""
    game.wait_pixel(*DOORS_PROBE, DOORS, "the doors did not show")
    game.move(*GREEN_DOOR)
    game.wait_pixel(*GREEN_GLOW[0], GREEN_GLOW[1], "the green door does not glow")
    game.click(*GREEN_DOOR)
    game.wait_pixel(*ZAP_SECOND, ZAP_PLAIN, "the zap panel did not slide in")


def pick_shown(image):
    """Most of the card pick's places show a card's back (the one pointed at shows its face)."""
    return sum(pixel(image, x + 50, y + 10) == CARD_BACK for x, y in PLACES) >= 4


def take_a_card(game):
    """The card under the mouse turns over; a click takes it, after YES (a click the pick's
    opening fade swallows is made again)."""
    for x, y in PLACES:
        game.move(x + 50, y + 10)
        if not qmrig.wait_until(lambda: pixel(game.screen(), x + 50, y + 10) != CARD_BACK,
                                timeout=3, step=0.2):
            continue
        for _ in range(5):
            game.click(x + 50, y + 10)
            if qmrig.wait_until(lambda: box_shown(game.screen()), timeout=2, step=0.2):
                answer_yes(game, "the card")
                return
            if not pick_shown(game.screen()):
                return
    raise AssertionError("no card could be taken (at the end: %s)" % game.keep_screen())


def skip_to_the_title(game):
    """Read on to the first page with the system buttons, where skip mode may start; F4 lights
    its lamp and it runs by itself over the pages read in the first run; where it stops, the
    player goes on: the choice's row, the green door, the zap panel's button, a card, YES to a
    question, and a click where nothing else is asked for a while; until the title's menu is
    back."""
    def buttons_page(i):
        # A page waiting for its click under the strip: not a moment of a fade that happens
        # to pass the button's colour.
        return near(pixel(i, *SKIP_PROBE), SKIP_PLAIN, 30) and waiting(i)
    game.until(buttons_page, lambda: game.click(*READ_ON), "no system buttons", timeout=90)
    game.key("F4")
    # The lamp lights; or the read pages with the strip have already gone by, which no click
    # asked for.
    game.wait(lambda i: not near(pixel(i, *SKIP_PROBE), SKIP_PLAIN, 30), "skip mode is not on",
              timeout=10)
    end, idle = time.time() + 240, time.time()
    while time.time() < end:
        i = game.screen()
        if qmrig.title_menu_shown(game.rig, game.window):
            return
        if all(pixel(i, *row_strip(r)) == ROW_PLAIN for r in range(4)):
            choice(game, ROW_TAKEN)
        elif pixel(i, *DOORS_PROBE) == DOORS:
            game.move(*GREEN_DOOR)
            game.click(*GREEN_DOOR)
        elif pixel(i, *ZAP_SECOND) == ZAP_PLAIN:
            game.move(*ZAP_SECOND)
            game.click(*ZAP_SECOND)
        elif pick_shown(i):
            take_a_card(game)
        elif box_shown(i):
            answer_yes(game, "a question of the story")
        elif time.time() - idle > 3:
            game.click(*READ_ON)
        else:
            time.sleep(0.2)
            continue
        idle = time.time()
    raise AssertionError("the story did not return to the title (at the end: %s)"
                         % game.keep_screen())


def picture_gallery(game):
    """From the title's special menu (the story is cleared) its first entry, the picture
    gallery: the ending's picture unlocked beside the room's, and the cell of both with them."""
    game.click(*qmgame.button("system4-2", 4).centre)
    # The special menu's first entry stands where the main menu's first did.
    game.until(lambda i: near(pixel(i, *cell_probe(1)), CELL_HUES[0], 8),
               lambda: game.click(*qmgame.button("system4-2", 6).centre),
               "the picture gallery did not open", timeout=30)
    image = game.screen()
    shown = [pixel(image, *cell_probe(cell)) for cell in range(1, len(CELL_HUES) + 1)]
    if not all(near(c, hue, 8) for c, hue in zip(shown, CELL_HUES)):
        raise AssertionError("the gallery's cells show %s" % shown)
    # The right button leaves the gallery for the title.
    game.until(lambda i: qmrig.title_menu_shown(game.rig, game.window),
               lambda: game.click(*READ_ON, button=3), "the gallery did not return to the title",
               timeout=30)


def slot_thumb(slot):
    """Inside the thumbnail of a save slot (from 1); an empty slot shows the screen's white."""
    return qmgame.button("system5-1", slot).inside(11 + 60, 4 + 6 + 45)


def grey(c):
    return max(c) - min(c) <= 4


def slot_saved(image, slot):
    """The slot's thumbnail shows the doors of the zap panel's page (the stage under the panel),
    the middle one green: not the white of an empty slot, nor the yellow that pointing at a slot
    tints it with."""
    return near(pixel(image, *slot_thumb(slot)), DOORS, 12)


def slot_box_up(image):
    """On the save/load screen, the yes/no box darkens the empty slot 8."""
    c = pixel(image, *slot_thumb(8))
    return grey(c) and c != EMPTY_SLOT


def zap_page(image):
    return pixel(image, *ZAP_SECOND) == ZAP_PLAIN


def take_slot(game, slot, done, what):
    """Clicks the slot until the screen asks, then YES while the question is up, until
    done(screen) holds."""
    row = qmgame.button("system5-1", slot)
    game.until(slot_box_up, lambda: game.click(*row.inside(200, 50)), what + ": nothing asked",
               timeout=30)

    def yes():
        if slot_box_up(game.screen()):
            game.click(*YES_BUTTON)
    game.until(done, yes, what, timeout=30, settle=1.0)


def save_to_slot(game):
    """F7 opens the save screen over the zap panel's page; a click saves into the empty first
    slot (YES when asked) and its thumbnail appears; the right button fades back to the story."""
    game.key("F7")
    game.wait_pixel(*slot_thumb(1), EMPTY_SLOT, "the save screen did not open", timeout=20)
    take_slot(game, 1, lambda i: slot_saved(i, 1) and not slot_box_up(i), "slot 1 was not saved")
    game.until(zap_page, lambda: game.click(*READ_ON, button=3),
               "the save screen did not return to the story", timeout=30)


def title_menu(game):
    """Past the brand and the intro to the title's menu."""
    if not qmrig.reach_title_menu(game.rig, game.window):
        raise AssertionError("no title menu (at the end: %s)" % game.keep_screen())


def load_slot(game):
    """The title's load entry opens the load screen with the first slot saved and the last one
    empty; taking the first (YES when asked) goes back to the zap panel's page."""
    title_menu(game)
    load = qmgame.button("system4-2", 2).centre
    game.until(lambda i: slot_saved(i, 1) and pixel(i, *slot_thumb(8)) == EMPTY_SLOT,
               lambda: game.click(*load), "the load screen did not open", timeout=30)
    take_slot(game, 1, zap_page, "slot 1 did not load")


def ending_page(image):
    """The evening ending's picture, whole, with its page waiting for a click."""
    return near(pixel(image, *EVENING_PROBE), EVENING_SKY, 6) and waiting(image)


def on_to_the_ending(game):
    """The zap panel's second button, a card, and the evening ending's page with its voice."""
    game.move(*ZAP_SECOND)
    game.until(lambda i: not zap_page(i), lambda: game.click(*ZAP_SECOND),
               "the zap panel's button was not taken", timeout=30)
    game.wait(pick_shown, "no card pick after the zap panel", timeout=30)
    take_a_card(game)
    game.wait(ending_page, "the ending's page did not come", timeout=60)


def backlog(game):
    """The backlog (which a load leaves empty: the ending's page is its first) opens by PageUp
    over the story; the right button closes it."""
    game.until(lambda i: near(pixel(i, *BACKLOG_TRACK[0]), BACKLOG_TRACK[1], 12),
               lambda: game.key("Page_Up"), "the backlog did not open", timeout=30)
    game.until(ending_page, lambda: game.click(*READ_ON, button=3),
               "the backlog did not return to the story", timeout=30)


def quit_by_closing(game):
    """Closing the window asks whether to quit; YES ends the game with 0."""
    if quit_game(game.rig, game.proc) != 0:
        raise AssertionError("the game did not end with 0")


def first_run(game):
    game.start()
    title(game)
    first_picture(game)
    text_pages(game)
    choice(game, ROW_TAKEN)
    doors_and_zap(game)
    save_to_slot(game)
    quit_by_key(game)


def second_run(game):
    game.start()
    load_slot(game)
    on_to_the_ending(game)
    backlog(game)
    quit_by_closing(game)


def third_run(game):
    game.start()
    title(game)
    skip_to_the_title(game)
    picture_gallery(game)
    quit_by_closing(game)


# The runs of the game in one play-through, in order.
RUNS = [first_run, second_run, third_run]


class PlayThrough(unittest.TestCase):
    def heard(self, wav):
        """The title music and the story's music were played."""
        frames = qmsound.read_wav(wav)[2]
        self.assertIsNotNone(qmsound.sounding(frames), "nothing was played")
        step = 4410
        loudest = lambda freq: max(qmsound.tone_amplitude(frames[i:i + step], freq)
                                   for i in range(0, len(frames) - step, step // 2))
        # Both play at the default volume steps (master and music at 8, -22 dB); one bar of
        # the bell measured 0.0048 in a run.
        self.assertGreater(loudest(TITLE_NOTE), 0.002, "the title music was not heard")
        self.assertGreater(loudest(BELL), 0.002, "the story music's opening was not heard")

    def heard_voice(self, wav):
        """The evening ending's voice line was played: its fourth harmonic stands clear of the
        music's notes and of the title's voices (one run: 0.006 here, 0.001 in the first run)."""
        frames = qmsound.read_wav(wav)[2]
        step = 8820
        self.assertGreater(max(qmsound.tone_amplitude(frames[i:i + step], VOICE_A_HARMONIC)
                               for i in range(0, len(frames) - step, step // 2)), 0.003,
                           "the ending's voice was not heard")

    def test_the_demo_played_through(self):
        with qmrig.Rig() as rig:
            install = os.path.join(rig.state, "install")
            qmrig.demo_install(install)
            rig.import_reg(qmgame.install_reg(install))
            for n, run in enumerate(RUNS, 1):
                with self.subTest(run=n):
                    wav = os.path.join(rig.state, "run%d.wav" % n)
                    rig.env["QM_WAV_OUT"] = wav
                    game = qmgame.Game(rig, install)
                    try:
                        run(game)
                    finally:
                        game.stop()
                    self.assertEqual(game.wait_exit(), 0)
                    if n == 1:
                        self.heard(wav)
                    if n == 2:
                        self.heard_voice(wav)
                    self.assertEqual(game.error_log(), [])
            numbers, _, _ = read_system_data(os.path.join(install, "sys", "option.dat"))
            self.assertEqual({k: numbers[k] for k in ("g_demo_choice", "g_demo_door",
                                                      "g_demo_final", "g_clear")},
                             {"g_demo_choice": ROW_TAKEN + 1, "g_demo_door": 2,
                              "g_demo_final": 2, "g_clear": 1})


if __name__ == "__main__":
    unittest.main()
