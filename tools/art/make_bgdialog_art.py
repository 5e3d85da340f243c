#!/usr/bin/python3
"""Makes the pictures of the backgrounds and display dialogs: the dialogs'
corner picture (23000), the backgrounds dialog's banner (11000), the two
cursor samples of the display dialog (32200 hand, 32201 arrow) and the four
dice of the random backgrounds (11001-11004, which the dialog reads by file
name).

usage: tools/art/make_bgdialog_art.py [PIXMAP_DIR]

Writes the XPM files into data/pixmaps/ (or PIXMAP_DIR) and, without
PIXMAP_DIR, replaces the backgrounds-dialog picture block of data/QEL.txt.
Needs python3-pil, python3-numpy and the DejaVu fonts; nothing here is
random, so a run reproduces the committed files.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw as D    # noqa: E402
import picture_script as P  # noqa: E402

S = 4  # supersampling

FELT = (28, 96, 56, 255)
DARK_FELT = (12, 52, 30, 255)
INK = (40, 40, 50, 255)
PAPER = (250, 248, 240, 255)


def corner_picture():
  """23000: a painter's palette with a small card on it, 72 x 72."""
  cv = D.Canvas(72, 72, S)
  cv.ellipse(36, 38, 32, 26, (214, 170, 110, 255), (120, 80, 40, 255), 1.5)
  cv.circle(22, 48, 5, (250, 240, 220, 255))
  for (x, y), col in zip([(20, 28), (32, 22), (46, 24), (56, 34)],
                         [(206, 17, 38, 255), (232, 184, 48, 255), (30, 110, 200, 255), FELT]):
    cv.circle(x, y, 5, col, INK, 0.8)
  cv.rrect(36, 36, 56, 64, 3, PAPER, INK, 1.2)
  D.draw_suit(cv, 4, 46, 50, 11, D.RED + (255,))
  return cv.result()


def banner():
  """11000: the backgrounds dialog's title band, 280 x 64."""
  cv = D.Canvas(280, 64, S)
  cv.rrect(2, 2, 278, 62, 10, FELT, DARK_FELT, 2)
  for i, col in enumerate([(206, 17, 38, 255), (232, 184, 48, 255), (30, 110, 200, 255)]):
    cv.rect(14 + 14 * i, 14, 24 + 14 * i, 50, col, INK, 0.8)
  cv.text(166, 32, "Table Backgrounds", D.SANS_BOLD, 20, D.WHITE + (255,))
  return cv.result()


def hand_sample():
  """32200: the open hand cursor, 32 x 32."""
  cv = D.Canvas(32, 32, S, (255, 255, 255, 0))
  for x, top in [(9, 8), (14, 4), (19, 5), (24, 9)]:
    cv.rrect(x - 2.2, top, x + 2.2, 20, 2.2, PAPER, INK, 1)
  cv.rrect(7, 14, 27, 28, 5, PAPER, INK, 1)
  cv.poly([(7, 22), (3, 15), (6, 13), (10, 19)], PAPER, INK, 1)
  return cv.result()


def arrow_sample():
  """32201: the arrow cursor, 32 x 32."""
  cv = D.Canvas(32, 32, S, (255, 255, 255, 0))
  cv.poly([(8, 3), (8, 26), (13, 21), (17, 29), (21, 27), (17, 19), (24, 19)], PAPER, INK, 1.2)
  return cv.result()


def _die(face, pips):
  """A 64 x 64 die of the face colour showing five pips of the pip colours."""
  cv = D.Canvas(64, 64, S)
  cv.rrect(4, 4, 60, 60, 10, face, INK, 2)
  for (x, y), col in zip([(18, 18), (46, 18), (32, 32), (18, 46), (46, 46)], pips):
    cv.circle(x, y, 6, col, INK, 0.8)
  return cv.result()


def gradient_die():
  """The die of the random gradient: pips from dark to light blue."""
  blues = [(20 + 40 * i, 60 + 40 * i, 140 + 25 * i, 255) for i in range(5)]
  return _die((240, 240, 250, 255), blues)


def pattern_die():
  """The die of the random pattern: chequered pips."""
  return _die((250, 246, 230, 255), [(206, 17, 38, 255), D.BLACK + (255,)] * 2 + [(206, 17, 38, 255)])


def picture_die():
  """The die of the random picture: pips of a landscape's colours."""
  return _die((236, 248, 236, 255), [(60, 140, 220, 255), (250, 210, 60, 255), (40, 130, 60, 255),
                                     (140, 90, 50, 255), (60, 140, 220, 255)])


def any_die():
  """The die of any background: one pip of each kind's colour."""
  return _die((255, 236, 200, 255), [(60, 110, 200, 255), (206, 17, 38, 255), (40, 130, 60, 255),
                                     (232, 184, 48, 255), (120, 60, 160, 255)])


def pictures():
  """(number, file name, what it is, maker), in number order."""
  return [
    (11000, "bgdialog_banner.xpm", "backgrounds dialog banner", banner),
    (11001, "gradientdice.xpm", "random gradient die", gradient_die),
    (11002, "patterndice.xpm", "random pattern die", pattern_die),
    (11003, "picturedice.xpm", "random picture die", picture_die),
    (11004, "allbackgroundsdice.xpm", "random background die", any_die),
    (23000, "dialog_corner.xpm", "backgrounds and display dialogs' corner", corner_picture),
    (32200, "cursor_sample_hand.xpm", "hand cursor sample", hand_sample),
    (32201, "cursor_sample_arrow.xpm", "arrow cursor sample", arrow_sample),
  ]


HEADER = """\
// The pictures of the backgrounds and display dialogs, made by
// tools/art/make_bgdialog_art.py (do not edit by hand: run the script again).
// The four dice of the random backgrounds (11001-11004) are read by file
// name, so their names stay as they are."""

BEGIN = "// --- backgrounds dialog pictures: begin (made by tools/art/make_bgdialog_art.py) ---"
END = "// --- backgrounds dialog pictures: end ---"


def main():
  lines = P.write_pictures(P.pixmap_dir(), pictures(), HEADER, listing=26)
  if len(sys.argv) <= 1:
    P.write_block(P.RESOURCES, BEGIN, END, lines)


if __name__ == "__main__":
  main()
