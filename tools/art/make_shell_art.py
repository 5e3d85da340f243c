#!/usr/bin/python3
"""Makes the pictures of the program's frame: the window icon (700).

usage: tools/art/make_shell_art.py [PIXMAP_DIR]

Writes the XPM files into data/pixmaps/ (or PIXMAP_DIR) and replaces the
frame-picture block of data/QEL.txt. Same needs as make_art.py (python3-pil,
python3-numpy, the DejaVu fonts); nothing here is random, so a run
reproduces the committed files.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw as D    # noqa: E402
import picture_script as P  # noqa: E402

S = 8  # supersampling


def window_icon():
  """Two fanned cards on a round green table, 48 x 48 with a transparent
  surround."""
  cv = D.Canvas(48, 48, S)
  cv.circle(24, 24, 23, (28, 96, 56, 255), (12, 52, 30, 255), 1.5)
  cv.rrect(9, 11, 29, 39, 3, (245, 245, 240, 255), (40, 40, 50, 255), 1.2)
  D.draw_suit(cv, 1, 19, 25, 11, D.BLACK + (255,))
  cv.rrect(20, 8, 40, 36, 3, (255, 255, 255, 255), (40, 40, 50, 255), 1.2)
  D.draw_suit(cv, 4, 30, 22, 11, D.RED + (255,))
  return cv.result()


def pictures():
  """(number, file name, what it is, maker), in number order."""
  return [
    (700, "window_icon.xpm", "window icon", window_icon),
  ]


HEADER = """\
// The pictures of the program's frame, made by tools/art/make_shell_art.py
// (do not edit by hand: run the script again).  Files live in the pixmaps
// folder."""

BEGIN = "// --- frame pictures: begin (made by tools/art/make_shell_art.py) ---"
END = "// --- frame pictures: end ---"


def main():
  lines = P.write_pictures(P.pixmap_dir(), pictures(), HEADER, listing=24)
  if len(sys.argv) <= 1:
    P.write_block(P.RESOURCES, BEGIN, END, lines)


if __name__ == "__main__":
  main()
