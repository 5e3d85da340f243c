#!/usr/bin/python3
"""Makes the pictures of the dialogs and the results: the dialog icons and
end-of-game messages (24000-24005), a title picture for each game type
(12000 + t) and the result pictures (12198-12200), as data/pixmaps/*.xpm and
the dialog-picture block of data/QEL.txt.

usage: tools/art/make_dialog_art.py [PIXMAP_DIR [RESOURCE_FILE]]

PIXMAP_DIR defaults to data/pixmaps and RESOURCE_FILE to data/QEL.txt; the
game names come from the MENU lines of data/QEL.txt.  Needs Python 3 with
Debian's python3-pil and python3-numpy and the DejaVu fonts.  The output
depends only on this code and those names.
"""

import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw as D    # noqa: E402
import picture_script as P  # noqa: E402


FIRST_GAME_MENU = 303
GAME_TYPES = 23

BEGIN = "// --- dialog pictures: begin (made by tools/art/make_dialog_art.py) ---"
END = "// --- dialog pictures: end ---"

HEADER = """\
// Pictures of the dialogs and the results, made by
// tools/art/make_dialog_art.py (do not edit by hand: run the script again).
// 24000-24005 are the end-of-game messages and also the dialogs' icons
// (24001 alerts, 24002 questions, 24005 information)."""


def game_names():
  """The game type names, t = 0..22, from the Games menu's labels."""
  names = {}
  with open(P.RESOURCES, encoding="utf-8") as f:
    for line in f:
      m = re.match(r'(\d+) MENU "(.*)"', line)
      if m and FIRST_GAME_MENU <= int(m.group(1)) < FIRST_GAME_MENU + GAME_TYPES:
        names[int(m.group(1)) - FIRST_GAME_MENU] = m.group(2)
  return [names.get(t, "Game %d" % t) for t in range(GAME_TYPES)]


# --- emblems: a round badge with a sign --------------------------------------

def _badge(face, rim):
  cv = D.Canvas(64, 64)
  cv.circle(32, 32, 29, fill=rim)
  cv.circle(32, 32, 25, fill=face)
  return cv


def _sign_text(cv, text, size=34, dy=0):
  cv.text(32, 33 + dy, text, D.SANS_BOLD, size, D.WHITE + (255,))


def lost_streak():
  """24000: a lost deal in a losing streak: two arrows pointing down."""
  cv = _badge((150, 24, 30, 255), (90, 10, 14, 255))
  for y in (20, 34):
    cv.poly([(20, y), (44, y), (32, y + 12)], D.WHITE + (255,))
  return cv.result()


def lost():
  """24001: a lost deal, and the alerts' icon: an exclamation mark."""
  cv = _badge((214, 110, 20, 255), (140, 64, 8, 255))
  _sign_text(cv, "!")
  return cv.result()


def question():
  """24002: statistics on request, and the questions' icon."""
  cv = _badge((40, 92, 170, 255), (20, 50, 110, 255))
  _sign_text(cv, "?")
  return cv.result()


def won():
  """24003: a won deal: a tick."""
  cv = _badge((40, 140, 60, 255), (20, 86, 34, 255))
  cv.line([(19, 33), (28, 43), (45, 22)], D.WHITE + (255,), 6)
  return cv.result()


def won_record():
  """24004: a won deal with a record or a streak: a star."""
  cv = _badge((232, 184, 48, 255), (160, 112, 20, 255))
  pts = []
  for i in range(10):
    r = 18 if i % 2 == 0 else 8
    a = -math.pi / 2 + i * math.pi / 5
    pts.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
  cv.poly(pts, D.WHITE + (255,))
  return cv.result()


def help_used():
  """24005: help was used, and the information icon."""
  cv = _badge((110, 60, 150, 255), (66, 30, 96, 255))
  _sign_text(cv, "i", 36)
  return cv.result()


# --- banners ---------------------------------------------------------------

def banner(text, width, height, face, ink, size):
  cv = D.Canvas(width, height)
  cv.rrect(0, 0, width - 1, height - 1, 8, fill=face, outline=ink, width=2)
  cv.text((width - 1) / 2, (height - 1) / 2, text, D.SERIF_BOLD, size, ink)
  return cv.result()


def game_picture(name):
  """12000 + t: the game type's name on a green banner, 240 x 40."""
  return banner(name, 240, 40, (24, 96, 52, 255), D.GOLD + (255,), 22)


def result_picture(text, face):
  return banner(text, 150, 32, face, D.WHITE + (255,), 15)


def pictures():
  """(number, file name, what it is, maker) for every picture, in number
  order."""
  items = [(12000 + t, "game_%02d.xpm" % t, "title of game type %d, %s" % (t, name),
            lambda name=name: game_picture(name)) for t, name in enumerate(game_names())]
  items += [
    (12198, "result_help.xpm", "result: won with help",
     lambda: result_picture("Won with help", (110, 60, 150, 255))),
    (12199, "result_lost.xpm", "result: not won", lambda: result_picture("Not won", (150, 24, 30, 255))),
    (12200, "result_won.xpm", "result: won", lambda: result_picture("Won!", (40, 140, 60, 255))),
    (24000, "end_lost_streak.xpm", "end message: lost, losing streak", lost_streak),
    (24001, "end_lost.xpm", "end message: lost; alert icon", lost),
    (24002, "end_stats.xpm", "end message: statistics; question icon", question),
    (24003, "end_won.xpm", "end message: won", won),
    (24004, "end_won_record.xpm", "end message: won with a record", won_record),
    (24005, "end_help.xpm", "end message: help used; information icon", help_used),
  ]
  return sorted(items)


def main():
  lines = P.write_pictures(P.pixmap_dir(), pictures(), HEADER)
  P.write_block(sys.argv[2] if len(sys.argv) > 2 else P.RESOURCES, BEGIN, END, lines)


if __name__ == "__main__":
  main()
