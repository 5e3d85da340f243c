#!/usr/bin/python3
"""Contact sheets of the card art, rendered from data/pixmaps as the table
shows it: each sheet stretched nearest-neighbour to a card size, every card
cut to its rounded shape and outlined in black.

usage: preview.py [OUTDIR]   (default: build/art-preview)
Writes faces-<w>x<h>.png for the smallest and largest card sizes (all three
renderings), backs-<w>x<h>.png, misc.png (indentations, buttons, digits,
tiles, backgrounds) and fan-size<code>.png for each window size: the 52 faces
as fanned columns show them, each card covered by the next but for one fan
step, ace to king down each column, a column per suit, the three renderings
side by side.
"""

import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xpmio  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PIX = os.path.join(ROOT, "data", "pixmaps")
FELT = (28, 110, 60)
CORNER = 8   # oval size of the card's rounded corners
# Window size code -> (card width, card height, fan step), as the table lays
# out its fanned columns.
SIZES = {1: (38, 53, 14), 2: (48, 68, 16), 3: (48, 68, 16), 4: (56, 80, 18),
         5: (72, 100, 23), 6: (90, 125, 26), 7: (108, 150, 33)}


def pixmap_names():
  names = {}
  with open(os.path.join(ROOT, "data", "QEL.txt")) as f:
    for line in f:
      parts = line.split()
      if len(parts) >= 3 and parts[1] == "PIXMAP":
        names[int(parts[0])] = line.split('"')[1]
  return names


def load(num, names):
  return xpmio.read_xpm(os.path.join(PIX, names[num]))


def card_mask(w, h):
  m = Image.new("L", (w, h), 0)
  ImageDraw.Draw(m).rounded_rectangle([0, 0, w - 1, h - 1], radius=CORNER // 2, fill=255)
  return m


def place_card(canvas, img, x, y):
  w, h = img.size
  canvas.paste(img.convert("RGB"), (x, y), card_mask(w, h))
  ImageDraw.Draw(canvas).rounded_rectangle([x, y, x + w - 1, y + h - 1], radius=CORNER // 2,
                                           outline=(0, 0, 0))


def faces_sheet(names, cw, ch):
  gap = max(4, cw // 8)
  out = Image.new("RGB", (13 * (cw + gap) + gap, 3 * (4 * (ch + gap)) + 2 * gap + gap), FELT)
  for band, num in enumerate((13002, 13005, 13006)):
    sheet = xpmio.engine_stretch(load(num, names).convert("RGB"), 13 * cw, 4 * ch)
    for suit in range(4):
      for rank in range(13):
        cell = sheet.crop((rank * cw, suit * ch, (rank + 1) * cw, (suit + 1) * ch))
        place_card(out, cell, gap + rank * (cw + gap),
                   gap + band * (4 * (ch + gap) + gap) + suit * (ch + gap))
  return out


def fan_sheet(names, cw, ch, step):
  """Fanned columns of ace to king, one per suit, for each of the three
  renderings."""
  gap = max(6, cw // 4)
  col_h = 12 * step + ch
  out = Image.new("RGB", (12 * (cw + gap) + 2 * gap + gap, col_h + 2 * gap), FELT)
  for band, num in enumerate((13002, 13005, 13006)):
    sheet = xpmio.engine_stretch(load(num, names).convert("RGB"), 13 * cw, 4 * ch)
    for suit in range(4):
      x = gap + (band * 4 + suit) * (cw + gap) + band * gap
      for rank in range(13):
        cell = sheet.crop((rank * cw, suit * ch, (rank + 1) * cw, (suit + 1) * ch))
        place_card(out, cell, x, gap + rank * step)
  return out


def backs_sheet(names, cw, ch):
  gap = max(4, cw // 8)
  per_row = 12
  out = Image.new("RGB", (per_row * (cw + gap) + gap, 2 * (ch + gap) + gap), FELT)
  for i in range(23):
    img = xpmio.engine_stretch(load(2001 + i, names).convert("RGB"), cw, ch)
    place_card(out, img, gap + (i % per_row) * (cw + gap), gap + (i // per_row) * (ch + gap))
  return out


def misc_sheet(names):
  nums = sorted(n for n in names if not (13000 <= n < 13010 or 2001 <= n <= 2023))
  imgs = [(n, load(n, names)) for n in nums]
  width = 1200
  x = y = 8
  row_h = 0
  placed = []
  for n, img in imgs:
    w, h = img.size
    if w > 400:
      img = img.resize((400, int(h * 400 / w)))
      w, h = img.size
    if x + w + 8 > width:
      x = 8
      y += row_h + 22
      row_h = 0
    placed.append((n, img, x, y))
    x += max(w, 40) + 12
    row_h = max(row_h, h)
  out = Image.new("RGB", (width, y + row_h + 30), FELT)
  d = ImageDraw.Draw(out)
  for n, img, x, y in placed:
    out.paste(img.convert("RGB"), (x, y + 14), img.split()[3])
    d.text((x, y), str(n), fill=(255, 255, 255))
  return out


def main():
  outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "art-preview")
  os.makedirs(outdir, exist_ok=True)
  names = pixmap_names()
  for cw, ch in ((38, 53), (56, 80), (108, 150)):
    faces_sheet(names, cw, ch).save(os.path.join(outdir, "faces-%dx%d.png" % (cw, ch)))
    backs_sheet(names, cw, ch).save(os.path.join(outdir, "backs-%dx%d.png" % (cw, ch)))
  for code, (cw, ch, step) in SIZES.items():
    fan_sheet(names, cw, ch, step).save(os.path.join(outdir, "fan-size%d.png" % code))
  misc_sheet(names).save(os.path.join(outdir, "misc.png"))
  print("previews in", outdir)


if __name__ == "__main__":
  main()
