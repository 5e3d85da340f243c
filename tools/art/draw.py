"""Supersampled drawing helpers shared by the picture generators."""

import math

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SANS_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
SANS_COND_BOLD = FONT_DIR + "DejaVuSansCondensed-Bold.ttf"
SERIF_BOLD = FONT_DIR + "DejaVuSerif-Bold.ttf"
SERIF_COND_BOLD = FONT_DIR + "DejaVuSerifCondensed-Bold.ttf"
SERIF = FONT_DIR + "DejaVuSerif.ttf"

RED = (206, 17, 38)
BLACK = (22, 22, 28)
WHITE = (255, 255, 255)
GOLD = (232, 184, 48)
DARK_GOLD = (160, 112, 20)


def font(path, size):
  return ImageFont.truetype(path, int(round(size)))


class Canvas:
  """An RGBA picture drawn at `scale` times its final size; coordinates are
  given in final pixels and reduced with a box filter at the end, which keeps
  edges smooth."""

  def __init__(self, width, height, scale=4, fill=(0, 0, 0, 0)):
    self.w, self.h, self.s = width, height, scale
    self.img = Image.new("RGBA", (width * scale, height * scale), fill)
    self.d = ImageDraw.Draw(self.img)

  def p(self, pts):
    return [(x * self.s, y * self.s) for x, y in pts]

  def poly(self, pts, fill, outline=None, width=0):
    self.d.polygon(self.p(pts), fill=fill)
    if outline and width:
      self.line(list(pts) + [pts[0]], outline, width)

  def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0):
    self.d.rectangle([x0 * self.s, y0 * self.s, x1 * self.s - 1, y1 * self.s - 1],
                     fill=fill, outline=outline, width=int(round(width * self.s)))

  def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0):
    self.d.rounded_rectangle([x0 * self.s, y0 * self.s, x1 * self.s - 1, y1 * self.s - 1],
                             radius=r * self.s, fill=fill, outline=outline,
                             width=int(round(width * self.s)))

  def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=0):
    self.d.ellipse([(cx - rx) * self.s, (cy - ry) * self.s, (cx + rx) * self.s, (cy + ry) * self.s],
                   fill=fill, outline=outline, width=int(round(width * self.s)))

  def circle(self, cx, cy, r, fill=None, outline=None, width=0):
    self.ellipse(cx, cy, r, r, fill, outline, width)

  def line(self, pts, fill, width=1):
    self.d.line(self.p(pts), fill=fill, width=max(1, int(round(width * self.s))), joint="curve")

  def arc(self, cx, cy, r, a0, a1, fill, width=1):
    self.d.arc([(cx - r) * self.s, (cy - r) * self.s, (cx + r) * self.s, (cy + r) * self.s],
               a0, a1, fill=fill, width=max(1, int(round(width * self.s))))

  def text(self, x, y, s, path, size, fill, anchor="mm"):
    self.d.text((x * self.s, y * self.s), s, font=font(path, size * self.s), fill=fill,
                anchor=anchor)

  def paste(self, img, x, y):
    """Pastes a supersampled RGBA image (same scale) with its alpha."""
    self.img.alpha_composite(img, (int(round(x * self.s)), int(round(y * self.s))))

  def result(self):
    return self.img.resize((self.w, self.h), Image.Resampling.BOX)


# --- suit shapes: point lists in a unit box centred on (0, 0), y downwards ---

def _heart_points(n=120):
  pts = []
  for i in range(n):
    t = 2 * math.pi * i / n
    x = 16 * math.sin(t) ** 3
    y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
    pts.append((x, y))
  xs = [p[0] for p in pts]
  ys = [p[1] for p in pts]
  cx = (max(xs) + min(xs)) / 2
  cy = (max(ys) + min(ys)) / 2
  sx = max(xs) - min(xs)
  sy = max(ys) - min(ys)
  return [((x - cx) / sx, (y - cy) / sy) for x, y in pts]


HEART = _heart_points()


def suit_shapes(suit):
  """Shapes of a suit pip as (kind, data) items in the unit box: kind 'poly'
  with points or 'circle' with (cx, cy, r). Suits: 1 spades, 2 clubs,
  3 diamonds, 4 hearts."""
  if suit == 4:
    return [("poly", [(x, y * 0.98) for x, y in HEART])]
  if suit == 3:
    pts = []
    for i in range(64):
      t = 2 * math.pi * i / 64
      # a diamond with slightly hollow sides
      c, s = math.cos(t), math.sin(t)
      k = 1.0 / (abs(c) ** 0.8 + abs(s) ** 0.8) ** (1 / 0.8)
      pts.append((0.40 * c * k, 0.5 * s * k))
    return [("poly", pts)]
  stem = [(0.0, 0.18), (0.2, 0.5), (-0.2, 0.5)]
  if suit == 1:
    body = [(x * 0.98, -y * 0.78 - 0.11) for x, y in HEART]
    return [("poly", body), ("poly", stem)]
  r = 0.215
  return [("circle", (0.0, -0.25, r)), ("circle", (-0.245, 0.1, r)),
          ("circle", (0.245, 0.1, r)), ("poly", [(0, -0.15), (0.12, 0.12), (-0.12, 0.12)]),
          ("poly", stem)]


def index_suit_shapes(suit):
  """The suit shapes of a corner index: the club's leaves are fuller and
  further apart, so that it stays unlike the spade when shrunk to a few
  pixels."""
  if suit != 2:
    return suit_shapes(suit)
  stem = [(0.0, 0.18), (0.2, 0.5), (-0.2, 0.5)]
  r = 0.24
  return [("circle", (0.0, -0.26, r)), ("circle", (-0.28, 0.1, r)),
          ("circle", (0.28, 0.1, r)), ("poly", [(0, -0.15), (0.12, 0.12), (-0.12, 0.12)]),
          ("poly", stem)]


def draw_suit(canvas, suit, cx, cy, size, color, flip=False, widen=1.0, shapes=suit_shapes):
  """Draws a suit pip `size` pixels high centred on (cx, cy); flipped pips
  stand upside down as on the lower half of a card. widen stretches the pip
  sideways by that factor; shapes gives the suit's shapes."""
  sgn = -1 if flip else 1
  sx = sgn * size * widen
  for kind, data in shapes(suit):
    if kind == "poly":
      canvas.poly([(cx + x * sx, cy + sgn * y * size) for x, y in data], color)
    else:
      x, y, r = data
      canvas.ellipse(cx + x * sx, cy + sgn * y * size, r * size * widen, r * size, color)


def suit_color(suit):
  return RED if suit in (3, 4) else BLACK
