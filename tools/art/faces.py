"""Card faces: 52 faces at the largest card size (108 x 150) and the sheets
the table stretches to every other card size."""

import math

from PIL import Image, ImageDraw

import draw as D
from draw import Canvas, RED, BLACK, WHITE, GOLD, DARK_GOLD

CARD_W, CARD_H = 108, 150
S = 4  # supersampling factor

RANK_TEXT = {1: "A", 11: "J", 12: "Q", 13: "K"}

# Index geometry (final pixels). In a fanned column only the top strip of a
# card shows: at the deepest fan (14 of 53 pixels at the smallest window
# size) the table's stretch shows rows 0 to 36 of a face, and the
# highlighted sheets paint their band over rows and columns 1 to 5. So the
# rank and the suit stand side by side in rows 7 to 28, from column 7 on,
# and nothing else is drawn above row 38.
INDEX_TOP, INDEX_H = 7, 21
RANK_CX, RANK_MAXW = 17.5, 21
INDEX_SUIT_CX, INDEX_SUIT_SIZE = 42, 21
# the index pips are drawn a little wide (the diamond most), so that the
# suits stay apart when the face is shrunk to the smallest card
INDEX_SUIT_WIDEN = {1: 1.15, 2: 1.15, 3: 1.35, 4: 1.15}
INDEX_BOTTOM = INDEX_TOP + INDEX_H

# Pip columns and the rows of the pip area: the top row of pips starts at
# row 38, below every fan strip, and the bottom row mirrors it about the
# card's middle.
COL_L, COL_C, COL_R = 34, 54, 74
ROW_TOP, ROW_BOTTOM = 46, 104
PIP_SIZE = 16

# Classic layouts: (column, fraction of the way from the top row to the
# bottom row).
L, C, R = COL_L, COL_C, COL_R
LAYOUTS = {
  2: [(C, 0), (C, 1)],
  3: [(C, 0), (C, 0.5), (C, 1)],
  4: [(L, 0), (R, 0), (L, 1), (R, 1)],
  5: [(L, 0), (R, 0), (C, 0.5), (L, 1), (R, 1)],
  6: [(L, 0), (R, 0), (L, 0.5), (R, 0.5), (L, 1), (R, 1)],
  7: [(L, 0), (R, 0), (C, 0.25), (L, 0.5), (R, 0.5), (L, 1), (R, 1)],
  8: [(L, 0), (R, 0), (C, 0.25), (L, 0.5), (R, 0.5), (C, 0.75), (L, 1), (R, 1)],
  9: [(L, 0), (R, 0), (L, 1 / 3), (R, 1 / 3), (C, 0.5), (L, 2 / 3), (R, 2 / 3),
      (L, 1), (R, 1)],
  10: [(L, 0), (R, 0), (C, 1 / 6), (L, 1 / 3), (R, 1 / 3), (L, 2 / 3), (R, 2 / 3),
       (C, 5 / 6), (L, 1), (R, 1)],
}


def _glyph(text, box_w, box_h, color):
  """The rank text as a supersampled RGBA image exactly box_h high and at most
  box_w wide (a wider text such as "10" is narrowed to fit)."""
  big = 400
  fnt = D.font(D.SANS_COND_BOLD if len(text) > 1 else D.SANS_BOLD, big)
  mask = Image.new("L", (big * 2, big * 2), 0)
  md = ImageDraw.Draw(mask)
  if len(text) > 1:
    # "10": the two digits set tight so that they fit the index column.
    x = 10
    for ch in text:
      md.text((x, 20), ch, font=fnt, fill=255)
      bb = md.textbbox((x, 20), ch, font=fnt)
      x = bb[2] - big * 0.02
  else:
    md.text((10, 20), text, font=fnt, fill=255)
  mask = mask.crop(mask.getbbox())
  h = box_h * S
  w = mask.width * h / mask.height
  w = min(w, box_w * S)
  mask = mask.resize((int(round(w)), int(round(h))), Image.Resampling.LANCZOS)
  img = Image.new("RGBA", mask.size, color + (255,))
  img.putalpha(mask)
  return img


def _index(cv, rank, suit, color):
  text = RANK_TEXT.get(rank, str(rank))
  g = _glyph(text, RANK_MAXW, INDEX_H, color)
  cv.paste(g, RANK_CX - g.width / (2 * S), INDEX_TOP)
  D.draw_suit(cv, suit, INDEX_SUIT_CX, INDEX_TOP + INDEX_H / 2, INDEX_SUIT_SIZE, color,
              widen=INDEX_SUIT_WIDEN[suit], shapes=D.index_suit_shapes)


def _half_turn(img):
  return img.transpose(Image.Transpose.ROTATE_180)


def _pips(cv, rank, suit, color):
  for col, frac in LAYOUTS[rank]:
    y = ROW_TOP + frac * (ROW_BOTTOM - ROW_TOP)
    D.draw_suit(cv, suit, col, y, PIP_SIZE, color, flip=frac > 0.5)


def _ace(cv, suit, color):
  if suit == 1:
    # the ace of spades carries the deck's ornament: a large pip in a ring
    cv.circle(54, 75, 33, None, (60, 60, 70), 1.6)
    cv.circle(54, 75, 29.5, None, GOLD, 2.2)
    D.draw_suit(cv, suit, 54, 74, 46, color)
    cv.circle(54, 75, 3.2, GOLD)
  else:
    D.draw_suit(cv, suit, 54, 75, 46, color)


# --- court cards -------------------------------------------------------------

# The court picture's frame (x0, y0, x1, y1): its line starts at row 38,
# below every fan strip, and it stands in the card's middle. The figures are
# drawn at DESIGN_W x 2 DESIGN_H and shrunk to it.
FRAME = (18, 39, 90, 111)
DESIGN_W, DESIGN_H = 84, 42

SKIN = (250, 214, 176)
SKIN_LINE = (150, 90, 60)
STEEL = (200, 205, 215)
STEEL_LINE = (110, 115, 130)
WOOD = (120, 80, 40)

# Each suit dresses its courts in its own colours and hair, and each court
# holds a thing of its own, on the side the suit gives: no two courts of a
# rank share a figure.
SUIT_STYLE = {
  1: dict(robe=(34, 46, 112), accent=(120, 160, 225), trim=GOLD, hair=(35, 28, 24), side=-1),
  2: dict(robe=(26, 104, 60), accent=(235, 205, 90), trim=(240, 240, 235), hair=(120, 74, 32),
          side=1),
  3: dict(robe=(222, 128, 26), accent=(110, 40, 140), trim=(40, 40, 60), hair=(235, 196, 96),
          side=-1),
  4: dict(robe=(178, 20, 52), accent=(250, 236, 205), trim=GOLD, hair=(175, 175, 182), side=1),
}

HELD = {
  13: {1: "sword", 2: "sceptre", 3: "axe", 4: "orb"},
  12: {1: "sceptre", 2: "flower", 3: "mirror", 4: "fan"},
  11: {1: "halberd", 2: "bow", 3: "torch", 4: "spear"},
}


def _held(cv, kind, x, H, trim):
  """The thing a court figure holds, upright at column x of its half panel
  (height H), its foot at the panel's foot."""
  foot = H + 1
  if kind == "sword":
    cv.poly([(x - 2, H * 0.18), (x, H * 0.04), (x + 2, H * 0.18), (x + 2, foot), (x - 2, foot)],
            STEEL + (255,), STEEL_LINE + (255,), 0.4)
    cv.rect(x - 6, H * 0.72, x + 6, H * 0.78, trim + (255,))
  elif kind == "sceptre":
    cv.rect(x - 1.3, H * 0.2, x + 1.3, foot, trim + (255,))
    cv.circle(x, H * 0.16, 4, trim + (255,), DARK_GOLD + (255,), 0.6)
    cv.line([(x, H * 0.02), (x, H * 0.10)], DARK_GOLD + (255,), 1.0)
    cv.line([(x - 2.5, H * 0.06), (x + 2.5, H * 0.06)], DARK_GOLD + (255,), 1.0)
  elif kind == "axe":
    cv.rect(x - 1.2, H * 0.08, x + 1.2, foot, WOOD + (255,))
    cv.poly([(x + 1, H * 0.12), (x + 9, H * 0.02), (x + 9, H * 0.44), (x + 1, H * 0.32)],
            STEEL + (255,), STEEL_LINE + (255,), 0.5)
  elif kind == "orb":
    cv.circle(x, H * 0.62, 6, trim + (255,), DARK_GOLD + (255,), 0.7)
    cv.line([(x - 6, H * 0.62), (x + 6, H * 0.62)], DARK_GOLD + (255,), 0.8)
    cv.line([(x, H * 0.62 - 6), (x, H * 0.62 - 11)], DARK_GOLD + (255,), 1.2)
    cv.line([(x - 2.5, H * 0.62 - 9), (x + 2.5, H * 0.62 - 9)], DARK_GOLD + (255,), 1.2)
  elif kind == "flower":
    cv.line([(x, H * 0.2), (x + 1, foot)], (40, 120, 40, 255), 1.2)
    cv.poly([(x, H * 0.6), (x + 6, H * 0.5), (x + 1, H * 0.7)], (40, 140, 50, 255))
    for ang in range(0, 360, 72):
      a = math.radians(ang)
      cv.circle(x + 3 * math.cos(a), H * 0.2 + 3 * math.sin(a), 2.4, (240, 120, 170, 255))
    cv.circle(x, H * 0.2, 1.6, GOLD + (255,))
  elif kind == "mirror":
    cv.rect(x - 1.2, H * 0.4, x + 1.2, foot, trim + (255,))
    cv.ellipse(x, H * 0.25, 5, 6.5, (190, 220, 235, 255), DARK_GOLD + (255,), 1.2)
  elif kind == "fan":
    cv.poly([(x, H * 0.62), (x - 9, H * 0.2), (x - 4, H * 0.08), (x + 4, H * 0.08),
             (x + 9, H * 0.2)], (250, 250, 250, 255), (90, 90, 110, 255), 0.6)
    for dx in (-6, -3, 0, 3, 6):
      cv.line([(x, H * 0.62), (x + dx, H * 0.14)], (200, 60, 90, 255), 0.5)
    cv.rect(x - 1, H * 0.62, x + 1, foot, WOOD + (255,))
  elif kind == "halberd":
    cv.rect(x - 1.2, H * 0.1, x + 1.2, foot, WOOD + (255,))
    cv.poly([(x, H * 0.0), (x + 3, H * 0.12), (x, H * 0.2), (x - 3, H * 0.12)], STEEL + (255,))
    cv.poly([(x + 1, H * 0.16), (x + 8, H * 0.12), (x + 9, H * 0.34), (x + 1, H * 0.3)],
            STEEL + (255,), STEEL_LINE + (255,), 0.4)
  elif kind == "bow":
    cv.arc(x - 10, H * 0.5, 12, -70, 70, WOOD + (255,), 1.6)
    top = (x - 10 + 12 * math.cos(math.radians(-70)), H * 0.5 + 12 * math.sin(math.radians(-70)))
    bot = (top[0], H * 0.5 + 12 * math.sin(math.radians(70)))
    cv.line([top, bot], (230, 230, 230, 255), 0.4)
  elif kind == "torch":
    cv.rect(x - 1.4, H * 0.3, x + 1.4, foot, WOOD + (255,))
    cv.poly([(x - 4, H * 0.3), (x - 3, H * 0.16), (x, H * 0.0), (x + 3, H * 0.14), (x + 4, H * 0.3)],
            (250, 150, 20, 255))
    cv.poly([(x - 2, H * 0.3), (x, H * 0.1), (x + 2, H * 0.3)], (255, 230, 90, 255))
  elif kind == "spear":
    cv.rect(x - 1, H * 0.14, x + 1, foot, WOOD + (255,))
    cv.poly([(x - 3, H * 0.18), (x, H * 0.0), (x + 3, H * 0.18)], STEEL + (255,),
            STEEL_LINE + (255,), 0.4)
    cv.rect(x - 2.5, H * 0.18, x + 2.5, H * 0.22, (200, 40, 40, 255))


def _court_half(rank, suit):
  """The upper half of a court figure, on a supersampled panel of the
  design's width and height."""
  W, H = DESIGN_W, DESIGN_H
  cv = Canvas(W, H, S)
  st = SUIT_STYLE[suit]
  robe, accent, trim, hair, side = st["robe"], st["accent"], st["trim"], st["hair"], st["side"]
  color = D.suit_color(suit)
  cx = W / 2
  head_r = 6.5
  head_y = H * 0.42
  sh_y = H * 0.68

  # background of the panel: a pale wash of the robe colour
  wash = tuple(int(255 - (255 - c) * 0.12) for c in robe)
  cv.rect(0, 0, W, H + 1, wash + (255,))
  # the suit's emblem on the side away from the held thing
  D.draw_suit(cv, suit, cx - side * 30, H * 0.42, 11, color + (255,))

  # hair behind the head
  if rank == 12:
    cv.ellipse(cx, head_y + 4, head_r * 1.45, head_r * 1.75, hair + (255,))
  elif rank == 11:
    cv.ellipse(cx, head_y + 1, head_r * 1.2, head_r * 1.2, hair + (255,))
  else:
    cv.ellipse(cx, head_y + 1, head_r * 1.15, head_r * 1.1, hair + (255,))

  # robe with shoulders and sleeves
  cv.poly([(cx - 26, H + 1), (cx - 22, sh_y + 4), (cx - 13, sh_y), (cx + 13, sh_y),
           (cx + 22, sh_y + 4), (cx + 26, H + 1)], robe + (255,))
  cv.poly([(cx - 26, H + 1), (cx - 22, sh_y + 4), (cx - 15, sh_y + 2), (cx - 14, H + 1)],
          accent + (255,))
  cv.poly([(cx + 26, H + 1), (cx + 22, sh_y + 4), (cx + 15, sh_y + 2), (cx + 14, H + 1)],
          accent + (255,))
  if rank == 13:      # ermine collar
    cv.poly([(cx - 13, sh_y), (cx + 13, sh_y), (cx + 8, sh_y + 5), (cx - 8, sh_y + 5)],
            (250, 250, 245, 255))
    for dx in (-5, 0, 5):
      cv.circle(cx + dx, sh_y + 2.4, 0.8, (20, 20, 20, 255))
  elif rank == 12:    # open neck and necklace
    cv.poly([(cx - 9, sh_y), (cx + 9, sh_y), (cx, sh_y + 7)], SKIN + (255,))
    cv.arc(cx, sh_y - 2, 6, 20, 160, trim + (255,), 1.2)
  else:               # tunic band
    cv.rect(cx - 11, sh_y, cx + 11, sh_y + 2.5, accent + (255,))
  cv.rect(cx - 3, sh_y + 5, cx + 3, H + 1, trim + (255,))

  # neck and head
  cv.rect(cx - 2.6, head_y + head_r - 2, cx + 2.6, sh_y + 1, SKIN + (255,))
  cv.circle(cx, head_y, head_r, SKIN + (255,), SKIN_LINE + (255,), 0.7)
  ey = head_y - 1
  cv.circle(cx - 2.4, ey, 0.8, (30, 30, 40, 255))
  cv.circle(cx + 2.4, ey, 0.8, (30, 30, 40, 255))
  cv.line([(cx, ey + 0.8), (cx - 0.6, ey + 2.8)], SKIN_LINE + (255,), 0.6)
  if rank == 13:      # a full beard in the hair's colour
    cv.poly([(cx - head_r, head_y + 0.5), (cx - head_r * 0.8, head_y + head_r * 0.9),
             (cx, head_y + head_r * 1.9), (cx + head_r * 0.8, head_y + head_r * 0.9),
             (cx + head_r, head_y + 0.5), (cx + 3, head_y + 3), (cx - 3, head_y + 3)],
            hair + (255,))
    cv.line([(cx - 2.4, head_y + 4.3), (cx + 2.4, head_y + 4.3)], (190, 60, 60, 255), 0.8)
  elif rank == 12:
    cv.line([(cx - 1.6, ey + 4.4), (cx + 1.6, ey + 4.4)], (200, 40, 60, 255), 0.8)
  else:
    cv.line([(cx - 2.8, ey + 4), (cx, ey + 3.4), (cx + 2.8, ey + 4)], (90, 50, 20, 255), 0.8)

  # headwear
  top = head_y - head_r
  if rank == 13:
    base = top + 1.5
    cv.poly([(cx - head_r - 1, base), (cx - head_r - 2, base - 9), (cx - 4.5, base - 4.5),
             (cx, base - 11), (cx + 4.5, base - 4.5), (cx + head_r + 2, base - 9),
             (cx + head_r + 1, base)], GOLD + (255,), DARK_GOLD + (255,), 0.5)
    cv.circle(cx, base - 4.5, 1.3, (200, 20, 30, 255))
  elif rank == 12:
    base = top + 2
    cv.poly([(cx - head_r, base), (cx - head_r + 1, base - 5), (cx + head_r - 1, base - 5),
             (cx + head_r, base)], GOLD + (255,), DARK_GOLD + (255,), 0.5)
    for dx in (-5, -2.5, 0, 2.5, 5):
      cv.circle(cx + dx, base - 6.2 - (1.0 if dx == 0 else 0), 1.2, GOLD + (255,))
  else:               # a cap in the accent colour with a feather
    cv.poly([(cx - head_r - 2, top + 3), (cx - head_r + 1, top - 3), (cx + head_r + 1, top - 4),
             (cx + head_r + 3, top + 2)], accent + (255,), (20, 20, 20, 255), 0.5)
    cv.rect(cx - head_r - 2, top + 1.5, cx + head_r + 3, top + 3.5, trim + (255,))
    fx = cx - side * head_r
    cv.poly([(fx, top - 2), (fx - side * 6, top - 11), (fx - side * 4, top - 2)],
            (250, 250, 250, 255), (120, 120, 120, 255), 0.4)

  # the held thing in front, on the suit's side
  _held(cv, HELD[rank][suit], cx + side * 20, H, trim)
  return cv.img


def _court(cv, rank, suit, color):
  x0, y0, x1, y1 = FRAME
  half = _court_half(rank, suit).resize(((x1 - x0) * S, (y1 - y0) * S // 2),
                                        Image.Resampling.LANCZOS)
  hh = half.height
  mid = (y0 + y1) / 2
  cv.paste(half, x0, mid - hh / S)
  cv.paste(_half_turn(half), x0, mid)
  # the frame, and the dividing line
  cv.rect(x0, y0, x1, y1, None, color + (255,), 1.4)
  cv.line([(x0, mid), (x1, mid)], color + (255,), 1.0)


def face(rank, suit):
  """One card face at the largest card size, as an RGB image."""
  cv = Canvas(CARD_W, CARD_H, S, WHITE + (255,))
  color = D.suit_color(suit)
  if rank == 1:
    _ace(cv, suit, color)
  elif rank <= 10:
    _pips(cv, rank, suit, color)
  else:
    _court(cv, rank, suit, color)
  # the two corner indices, the second turned half round
  idx = Canvas(CARD_W, CARD_H, S)
  _index(idx, rank, suit, color)
  cv.img.alpha_composite(idx.img)
  cv.img.alpha_composite(_half_turn(idx.img))
  return cv.result().convert("RGB")


# --- highlighted renderings --------------------------------------------------

def highlighted(img, tint, ring):
  """A highlighted rendering of a face: the white card takes the tint colour
  (coloured ink is kept) and a coloured band runs just inside the edge."""
  import numpy as np
  a = np.asarray(img).astype(np.float32) / 255.0
  t = np.array(tint, dtype=np.float32) / 255.0
  # paper takes the tint in proportion to its whiteness; saturated ink
  # (red pips, black pips) keeps its colour
  white = a.min(axis=2, keepdims=True)
  out = a - (1.0 - t) * white
  h, w = a.shape[:2]
  band = 5
  yy, xx = np.mgrid[0:h, 0:w]
  dist = np.minimum(np.minimum(xx, w - 1 - xx), np.minimum(yy, h - 1 - yy))
  on_band = (dist >= 1) & (dist < 1 + band)
  out[on_band] = np.array(ring, dtype=np.float32) / 255.0
  return Image.fromarray((out * 255 + 0.5).clip(0, 255).astype("uint8"), "RGB")


HILITE_1 = dict(tint=(170, 225, 255), ring=(20, 110, 220))   # variant 0: band 1
HILITE_2 = dict(tint=(255, 232, 120), ring=(230, 130, 0))    # variant 1: band 2


def sheet(faces, variant=None):
  """13 ranks across by 4 suits down, at 108 x 150 a card."""
  out = Image.new("RGB", (13 * CARD_W, 4 * CARD_H), WHITE)
  for suit in range(1, 5):
    for rank in range(1, 14):
      img = faces[(rank, suit)]
      if variant is not None:
        img = highlighted(img, **variant)
      out.paste(img, ((rank - 1) * CARD_W, (suit - 1) * CARD_H))
  return out


def all_faces():
  return {(rank, suit): face(rank, suit) for suit in range(1, 5) for rank in range(1, 14)}
