"""What the make_*_art.py scripts share: drawing their pictures into XPM
files and writing the list of them, their block, into the string-resource
file data/QEL.txt."""

import os
import sys

import xpmio

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESOURCES = os.path.join(ROOT, "data", "QEL.txt")


def pixmap_dir():
  """The pictures folder named by the first argument (data/pixmaps without
  one), made when it does not exist yet."""
  outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "pixmaps")
  os.makedirs(outdir, exist_ok=True)
  return outdir


def write_pictures(outdir, pictures, header, max_colors=200, listing=None):
  """Draws each (number, file name, what it is, maker) of pictures into an
  XPM file of outdir and answers the lines of the block: header, then a
  PIXMAP line for each picture.  With listing (a column width for the file
  names) a line for each picture is printed as well."""
  lines = [header]
  for num, name, what, make in pictures:
    img = make()
    xpmio.write_xpm(os.path.join(outdir, name), img, os.path.splitext(name)[0], max_colors=max_colors)
    w, h = img.size
    lines.append('%d PIXMAP "%s"  // %s, %d x %d' % (num, name, what, w, h))
    if listing:
      print("%5d %-*s %4d x %-4d %s" % (num, listing, name, w, h, what))
  return lines


def block(begin, end, lines):
  """The block: the begin line, lines and the end line."""
  return begin + "\n" + "\n".join(lines) + "\n" + end + "\n"


def write_block(resource_file, begin, end, lines):
  """Replaces the block between the begin and end lines of the
  string-resource file with lines (appended after a blank line when the
  file has none); the text around it stays as it is."""
  with open(resource_file, encoding="utf-8") as f:
    text = f.read()
  new = block(begin, end, lines)
  if begin in text and end in text:
    head, rest = text.split(begin, 1)
    tail = rest.split(end, 1)[1]
    text = head + new + (tail[1:] if tail.startswith("\n") else tail)
  else:
    text = text.rstrip("\n") + "\n\n" + new
  with open(resource_file, "w", encoding="utf-8") as f:
    f.write(text)
