"""Card faces: 52 faces at the largest card size (108 x 150) and the sheets
the table stretches to every other card size."""

from PIL import Image, ImageDraw

import draw as D
from draw import Canvas, RED, BLACK, WHITE, GOLD, DARK_GOLD

CARD_W, CARD_H = 108, 150
S = 4  # supersampling factor

RANK_TEXT = {1: "A", 11: "J", 12: "Q", 13: "K"}

# Index geometry (final pixels): rank glyph box and the suit pip below it.
INDEX_CX = 15
RANK_TOP, RANK_H, RANK_MAXW = 5, 28, 22
INDEX_SUIT_CY, INDEX_SUIT_SIZE = 48, 21

# Pip columns and the rows of the pip area.
COL_L, COL_C, COL_R = 38, 54, 70
ROW_TOP, ROW_BOTTOM = 29, 121
PIP_SIZE = 21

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
  g = _glyph(text, RANK_MAXW, RANK_H, color)
  cv.paste(g, INDEX_CX - g.width / (2 * S), RANK_TOP)
  D.draw_suit(cv, suit, INDEX_CX, INDEX_SUIT_CY, INDEX_SUIT_SIZE, color)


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

FRAME = (28, 13, 80, 137)   # x0, y0, x1, y1 of the court picture frame

SKIN = (250, 214, 176)
SKIN_LINE = (150, 90, 60)

# Robe colours per suit: the suit's own colour dominates; each suit has its
# own accent so the four courts of a rank are told apart.
ROBES = {
  1: dict(robe=(30, 32, 44), accent=(40, 90, 190), trim=GOLD),
  2: dict(robe=(30, 32, 44), accent=(30, 130, 70), trim=GOLD),
  3: dict(robe=(196, 24, 40), accent=(240, 190, 40), trim=(40, 40, 60)),
  4: dict(robe=(196, 24, 40), accent=(50, 100, 200), trim=GOLD),
}


def _court_half(rank, suit):
  """The upper half of a court figure, on a transparent supersampled panel
  of the frame's width and half its height."""
  x0, y0, x1, y1 = FRAME
  W = x1 - x0
  H = (y1 - y0) / 2
  cv = Canvas(W, int(H) + 1, S)
  pal = ROBES[suit]
  robe, accent, trim = pal["robe"], pal["accent"], pal["trim"]
  color = D.suit_color(suit)
  cx = W / 2
  head_y = H * 0.38
  head_r = W * 0.17

  # background of the panel: a pale wash of the accent
  wash = tuple(int(255 - (255 - c) * 0.16) for c in accent)
  cv.rect(0, 0, W, H + 1, wash + (255,))

  # held object behind the figure
  if rank == 13:      # king: sword
    sx = W * 0.17
    cv.poly([(sx - 2.2, H * 0.16), (sx, H * 0.05), (sx + 2.2, H * 0.16),
             (sx + 2.2, H + 1), (sx - 2.2, H + 1)], (200, 205, 215, 255))
    cv.line([(sx, H * 0.12), (sx, H + 1)], (130, 135, 150, 255), 0.8)
    cv.rect(sx - 6, H * 0.74, sx + 6, H * 0.79, trim + (255,))
  elif rank == 11:    # jack: halberd
    sx = W * 0.84
    cv.rect(sx - 1.2, H * 0.12, sx + 1.2, H + 1, (120, 80, 40, 255))
    cv.poly([(sx, H * 0.02), (sx + 4, H * 0.16), (sx, H * 0.22), (sx - 4, H * 0.16)],
            (200, 205, 215, 255))
    cv.poly([(sx + 1, H * 0.20), (sx + 8, H * 0.17), (sx + 9, H * 0.30), (sx + 1, H * 0.28)],
            (200, 205, 215, 255))

  # hair behind the head
  if rank == 12:
    cv.ellipse(cx, head_y + 5, head_r * 1.55, head_r * 1.9, (150, 90, 30, 255))
  elif rank == 11:
    cv.ellipse(cx, head_y + 1, head_r * 1.25, head_r * 1.25, (120, 70, 25, 255))

  # robe with shoulders
  sh_y = H * 0.60
  cv.poly([(W * 0.06, H + 1), (W * 0.12, sh_y + 6), (W * 0.26, sh_y), (W * 0.74, sh_y),
           (W * 0.88, sh_y + 6), (W * 0.94, H + 1)], robe + (255,))
  # accent sleeves
  cv.poly([(W * 0.06, H + 1), (W * 0.12, sh_y + 6), (W * 0.24, sh_y + 3), (W * 0.26, H + 1)],
          accent + (255,))
  cv.poly([(W * 0.94, H + 1), (W * 0.88, sh_y + 6), (W * 0.76, sh_y + 3), (W * 0.74, H + 1)],
          accent + (255,))
  # collar / ermine and central band
  if rank == 13:
    cv.poly([(W * 0.26, sh_y), (W * 0.74, sh_y), (W * 0.62, sh_y + 9), (W * 0.38, sh_y + 9)],
            (250, 250, 245, 255))
    for dx in (-6, 0, 6):
      cv.circle(cx + dx, sh_y + 4, 1.0, (20, 20, 20, 255))
  elif rank == 12:
    cv.poly([(W * 0.30, sh_y), (W * 0.70, sh_y), (cx, sh_y + 12)], SKIN + (255,))
    cv.arc(cx, sh_y - 2, 9, 20, 160, trim + (255,), 1.6)   # necklace
  else:
    cv.rect(W * 0.30, sh_y, W * 0.70, sh_y + 4, accent + (255,))
  cv.rect(cx - 4, sh_y + 9, cx + 4, H + 1, trim + (255,))
  # the suit on the chest
  cv.circle(cx, H - 9, 7.5, (255, 255, 255, 255), trim + (255,), 1.2)
  D.draw_suit(cv, suit, cx, H - 9, 9.5, color + (255,))

  # neck and head
  cv.rect(cx - 3.5, head_y + head_r - 2, cx + 3.5, sh_y + 2, SKIN + (255,))
  cv.circle(cx, head_y, head_r, SKIN + (255,), SKIN_LINE + (255,), 0.8)
  # eyes, nose and mouth
  ey = head_y - 1
  cv.circle(cx - 3, ey, 1.0, (30, 30, 40, 255))
  cv.circle(cx + 3, ey, 1.0, (30, 30, 40, 255))
  cv.line([(cx, ey + 1), (cx - 0.8, ey + 3.5)], SKIN_LINE + (255,), 0.7)
  if rank == 13:
    # king: a full beard
    cv.poly([(cx - head_r, head_y + 1), (cx - head_r * 0.8, head_y + head_r * 0.9),
             (cx, head_y + head_r * 2.0), (cx + head_r * 0.8, head_y + head_r * 0.9),
             (cx + head_r, head_y + 1), (cx + 4, head_y + 4), (cx - 4, head_y + 4)],
            (120, 110, 100, 255))
    cv.line([(cx - 3, head_y + 5.5), (cx + 3, head_y + 5.5)], (190, 60, 60, 255), 0.9)
  elif rank == 12:
    cv.line([(cx - 2, ey + 5.5), (cx + 2, ey + 5.5)], (200, 40, 60, 255), 1.0)
  else:
    cv.line([(cx - 3.5, ey + 5), (cx, ey + 4.2), (cx + 3.5, ey + 5)], (90, 50, 20, 255), 1.0)

  # headwear
  top = head_y - head_r
  if rank == 13:
    base = top + 2
    cv.poly([(cx - head_r - 1, base), (cx - head_r - 2, base - 12), (cx - 6, base - 6),
             (cx, base - 15), (cx + 6, base - 6), (cx + head_r + 2, base - 12),
             (cx + head_r + 1, base)], GOLD + (255,), DARK_GOLD + (255,), 0.6)
    cv.rect(cx - head_r - 1, base - 3, cx + head_r + 1, base + 0.5, DARK_GOLD + (255,))
    cv.circle(cx, base - 6, 1.7, (200, 20, 30, 255))
    cv.circle(cx - 8, base - 5, 1.3, (30, 90, 200, 255))
    cv.circle(cx + 8, base - 5, 1.3, (30, 90, 200, 255))
  elif rank == 12:
    base = top + 2.5
    cv.poly([(cx - head_r, base), (cx - head_r + 1, base - 7), (cx + head_r - 1, base - 7),
             (cx + head_r, base)], GOLD + (255,), DARK_GOLD + (255,), 0.6)
    for dx in (-7, -3.5, 0, 3.5, 7):
      cv.circle(cx + dx, base - 8.5 - (1.5 if dx == 0 else 0), 1.6, GOLD + (255,),
                DARK_GOLD + (255,), 0.5)
    cv.circle(cx, base - 3.5, 1.4, (200, 20, 30, 255))
    # and a flower in her hand
    fx, fy = W * 0.16, H * 0.72
    cv.line([(fx, fy), (fx + 3, H + 1)], (40, 120, 40, 255), 1.2)
    for ang in range(0, 360, 72):
      import math
      a = math.radians(ang)
      cv.circle(fx + 2.6 * math.cos(a), fy + 2.6 * math.sin(a), 2.0, (240, 120, 160, 255))
    cv.circle(fx, fy, 1.4, GOLD + (255,))
  else:
    # jack: a cap with a feather
    cv.poly([(cx - head_r - 3, top + 4), (cx - head_r + 1, top - 4), (cx + head_r + 2, top - 5),
             (cx + head_r + 4, top + 3)], accent + (255,), (20, 20, 20, 255), 0.6)
    cv.rect(cx - head_r - 3, top + 2, cx + head_r + 4, top + 5, trim + (255,))
    cv.poly([(cx + head_r, top - 3), (cx + head_r + 9, top - 16), (cx + head_r + 6, top - 3)],
            (250, 250, 250, 255), (120, 120, 120, 255), 0.5)
  return cv.img


def _court(cv, rank, suit, color):
  x0, y0, x1, y1 = FRAME
  half = _court_half(rank, suit)
  hh = half.height
  mid = (y0 + y1) / 2
  cv.paste(half, x0, mid - hh / S)
  cv.paste(_half_turn(half), x0, mid)
  # the frame, and the dividing line
  cv.rect(x0, y0, x1, y1, None, color + (255,), 1.4)
  cv.line([(x0, mid), (x1, mid)], color + (255,), 1.0)
  # small pips in the frame's corners
  D.draw_suit(cv, suit, x0 + 6.5, y0 + 7, 9, color)
  D.draw_suit(cv, suit, x1 - 6.5, y1 - 7, 9, color, flip=True)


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
