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
import xpmio        # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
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


def write_block(resource_file, lines):
  """Replaces the block between BEGIN and END of the string-resource file
  (appended when absent) with lines."""
  with open(resource_file) as f:
    text = f.read()
  block = BEGIN + "\n" + "\n".join(lines) + "\n" + END + "\n"
  if BEGIN in text and END in text:
    head, rest = text.split(BEGIN, 1)
    tail = rest.split(END, 1)[1].lstrip("\n")
    text = head + block + tail
  else:
    text = text.rstrip("\n") + "\n\n" + block
  with open(resource_file, "w") as f:
    f.write(text)


def main():
  outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "pixmaps")
  os.makedirs(outdir, exist_ok=True)
  lines = [HEADER]
  for num, name, what, make in pictures():
    img = make()
    xpmio.write_xpm(os.path.join(outdir, name), img, os.path.splitext(name)[0])
    w, h = img.size
    lines.append('%d %s "%s"  // %s, %d x %d' % (num, "PIX" + "MAP", name, what, w, h))
    print("%5d %-24s %4d x %-4d %s" % (num, name, w, h, what))
  if len(sys.argv) <= 1:
    write_block(os.path.join(ROOT, "data", "QEL.txt"), lines)


if __name__ == "__main__":
  main()
