#!/usr/bin/python3
"""Makes the pictures of the help and music dialogs as data/pixmaps/*.xpm and
the help-picture block of data/QEL.txt:

  24502       the heading above the help topics
  9601 + r    the picture of help topic r (9603 also heads the music dialog)
  9001 + t    the help screen of game type t (the first topic)
  9500 + r    the help screen of topic r above 0

usage: tools/art/make_help_art.py [PIXMAP_DIR [RESOURCE_FILE]]

PIXMAP_DIR defaults to data/pixmaps and RESOURCE_FILE to data/QEL.txt; the
game names come from the MENU lines of data/QEL.txt.  Needs Python 3 with
Debian's python3-pil and python3-numpy and the DejaVu fonts.  The output
depends only on this code and those names.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw as D               # noqa: E402
import picture_script as P     # noqa: E402
import make_dialog_art as dlg  # noqa: E402


FREECELL = 10
GAME_TYPES = 23

BEGIN = "// --- help pictures: begin (made by tools/art/make_help_art.py) ---"
END = "// --- help pictures: end ---"

HEADER = """\
// Pictures of the help and music dialogs, made by tools/art/make_help_art.py
// (do not edit by hand: run the script again).  9001 + t is the help screen
// of game type t, 9500 + r and 9601 + r the help screen and the picture of
// help topic r (strings 9501 + r name the topics)."""

SANS = D.FONT_DIR + "DejaVuSans.ttf"
INK = (40, 32, 24, 255)
PAPER = (250, 244, 226, 255)
EDGE = (150, 120, 70, 255)
GREEN = (24, 96, 52, 255)

SCREEN_W, SCREEN_H = 460, 330
BODY_SIZE = 12
LINE_GAP = 16

FREECELL_RULES = [
  "All 52 cards are dealt face up into eight columns. At the top lie four "
  "free cells, each holding one card, with two foundations on either side.",
  "Goal: build each foundation up by suit from the ace to the king.",
  "Columns build down in alternating colours: a red six on a black seven. "
  "Any card may go into an empty free cell or an empty column.",
  "A run of cards moves together when the free cells and the empty columns "
  "would let it move one card at a time.",
  "Drag a card or a run, or click it to send it where it fits, a foundation "
  "first. While automatic play is on (Options, Display), cards that are safe "
  "to play go to the foundations by themselves.",
]

KLONDIKE_RULES = [
  "Seven columns are dealt, the last card of each face up; the rest of the "
  "pack is the stock, bottom left, with the waste beside it.",
  "Goal: build each foundation up by suit from the ace to the king.",
  "Columns build down in alternating colours. A face-down card turns over "
  "when it is uncovered, and only a king may fill an empty column.",
  "Click the stock (or press the space bar) to turn three cards onto the "
  "waste; its top card can be played. An empty stock takes the waste back "
  "as often as you like.",
  "Drag a card or a run, or click it to send it where it fits, a foundation "
  "first. While automatic play is on (Options, Display), cards that are safe "
  "to play go to the foundations by themselves; from the waste only once the "
  "stock is used up.",
]

KEYS = [
  "Space: turn cards from the stock.",
  "Backspace: take back the last move, as often as you like.",
  "Hold A, 2 to 9, 0 (ten), J, Q or K: the cards of that rank light up.",
  "Hold S, C, D or H: the spades, clubs, diamonds or hearts light up.",
  "The cards you can play light up; hold Shift to hide them. Untick "
  "Options, Show Playable Cards Without Shift, and they light up only "
  "while you hold Shift.",
  "Ctrl+Z: minimise the window.",
  "Escape: close a dialog without its changes. A picture closes with a "
  "click or Return.",
]

MENUS = [
  "Game: a new deal, the same deal again, or quit.",
  "Edit: undo and redo moves.",
  "Options: the playable-cards highlight, sound, the table's background, "
  "and Display: the window's size, the cursor, animation, the results after "
  "each deal and automatic play.",
  "Games: choose FreeCell or Klondike.",
  "Records: the statistics of the game you are playing.",
  "Help: about the game, this help and the credits.",
  "Items in grey cannot be chosen in this edition.",
]

# (topic row, heading on its help screen, paragraphs); row 0 is the game's own.
TOPIC_SCREENS = [
  (1, "FreeCell", FREECELL_RULES),
  (2, "Klondike", KLONDIKE_RULES),
  (3, "Keys", KEYS),
  (4, "Menus", MENUS),
]
TOPIC_COUNT = 5


def wrap(text, font, width):
  """The lines of text broken at blanks to fit width pixels."""
  lines, line = [], ""
  for word in text.split():
    trial = word if not line else line + " " + word
    if font.getlength(trial) <= width:
      line = trial
    else:
      lines.append(line)
      line = word
  if line:
    lines.append(line)
  return lines


def help_screen(title, paragraphs, subtitle=None):
  """A page of parchment: a heading and bulleted paragraphs."""
  scale = 2
  cv = D.Canvas(SCREEN_W, SCREEN_H, scale=scale)
  cv.rrect(0, 0, SCREEN_W - 1, SCREEN_H - 1, 10, fill=PAPER, outline=EDGE, width=2)
  cv.text(SCREEN_W / 2, 22, title, D.SERIF_BOLD, 20, GREEN)
  y = 42
  if subtitle:
    cv.text(SCREEN_W / 2, y + 4, subtitle, SANS, 11, INK)
    y += 18
  body = D.font(SANS, BODY_SIZE * scale)
  for para in paragraphs:
    lines = wrap(para, body, (SCREEN_W - 56) * scale)
    cv.circle(24, y + LINE_GAP / 2, 2.5, fill=GREEN)
    for line in lines:
      cv.text(34, y + 2, line, SANS, BODY_SIZE, INK, anchor="la")
      y += LINE_GAP
    y += 6
  assert y <= SCREEN_H, "help text of %s runs off its page" % title
  return cv.result()


def game_screen(t, name):
  """9001 + t: the rules the game type deals by."""
  if t == FREECELL:
    return help_screen(name, FREECELL_RULES)
  if name == "Klondike":
    return help_screen(name, KLONDIKE_RULES)
  return help_screen(name, KLONDIKE_RULES, "dealt and played by the rules of Klondike")


def topic_strip(suits):
  """9601 + r: a band of card suits over green baize, 460 x 48."""
  cv = D.Canvas(SCREEN_W, 48)
  cv.rrect(0, 0, SCREEN_W - 1, 47, 10, fill=GREEN, outline=D.DARK_GOLD + (255,), width=2)
  step = SCREEN_W / (len(suits) + 1)
  for i, letter in enumerate(suits):
    suit = SUIT_NUMBERS[letter]
    cv.circle(step * (i + 1), 24, 16, fill=(255, 255, 255, 255))
    D.draw_suit(cv, suit, step * (i + 1), 24, 18, D.suit_color(suit) + (255,))
  return cv.result()


SUIT_NUMBERS = {"S": 1, "C": 2, "D": 3, "H": 4}

TOPIC_SUITS = [
  "SHDC",
  "SDHCSDHC",
  "HSDCHSD",
  "CDCDCD",
  "HSHSH",
]


def heading():
  """24502: the words "Help topics" on a green banner, 160 x 36."""
  return dlg.banner("Help topics", 160, 36, GREEN, D.GOLD + (255,), 16)


def pictures():
  """(number, file name, what it is, maker) for every picture, in number
  order."""
  names = dlg.game_names()
  items = [(9001 + t, "help_game_%02d.xpm" % t, "help screen of game type %d, %s" % (t, name),
            lambda t=t, name=name: game_screen(t, name)) for t, name in enumerate(names)]
  items += [(9500 + row, "help_screen_%d.xpm" % row, "help screen of topic %d, %s" % (row, title),
             lambda title=title, paras=paras: help_screen(title, paras))
            for row, title, paras in TOPIC_SCREENS]
  items += [(9601 + row, "help_topic_%d.xpm" % row, "picture of help topic %d" % row,
             lambda suits=suits: topic_strip(suits)) for row, suits in enumerate(TOPIC_SUITS)]
  items += [
    (24502, "help_heading.xpm", "heading of the help topics", heading),
  ]
  return sorted(items)


def main():
  lines = P.write_pictures(P.pixmap_dir(), pictures(), HEADER, max_colors=48)
  P.write_block(sys.argv[2] if len(sys.argv) > 2 else P.RESOURCES, BEGIN, END, lines)


if __name__ == "__main__":
  main()
