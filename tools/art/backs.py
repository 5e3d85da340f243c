"""The 23 card backs, one for each game type (pictures 2001 + type).

Each back is drawn at the largest card size, 108 x 150, and fully opaque:
the table stretches it to the card size and cuts the corners with the card's
mask. Motifs are kept large (10 pixels and more) so that they survive the
nearest-neighbour reduction to the smallest card, 38 x 53, without moire.
"""

import math

import numpy as np
from PIL import Image, ImageDraw

import draw as D
from draw import Canvas

W, H = 108, 150
S = 4
INSET = 5          # white margin around the design


def _grid():
  """Coordinates of the supersampled pixel centres, in final pixels,
  measured from the card's centre."""
  ys, xs = np.mgrid[0:H * S, 0:W * S].astype(np.float64)
  return (xs + 0.5) / S - W / 2, (ys + 0.5) / S - H / 2


def _rgb(arr):
  return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB").convert("RGBA")


def _mix(a, b, t):
  a = np.array(a, dtype=np.float64)
  b = np.array(b, dtype=np.float64)
  t = np.clip(t, 0, 1)[..., None]
  return a * (1 - t) + b * t


def _step(v, edge=0.0, soft=0.25):
  """A smooth 0..1 step of v around edge, soft pixels wide (the supersampling
  does the rest of the anti-aliasing)."""
  return np.clip((v - edge) / soft + 0.5, 0, 1)


# --- the field designs: each returns a supersampled RGBA image ---------------

def argyle(bg, fg, line):
  def f():
    x, y = _grid()
    u = np.abs(((x / 18 + y / 26) % 2) - 1)
    v = np.abs(((x / 18 - y / 26) % 2) - 1)
    diamond = ((np.floor(x / 18 + y / 26) + np.floor(x / 18 - y / 26)) % 2 == 0)
    img = _mix(bg, fg, diamond.astype(float))
    lines = (np.minimum(np.abs(((x / 9 + y / 13) % 2) - 1), np.abs(((x / 9 - y / 13) % 2) - 1)) < 0.07)
    img = _mix(img, line, lines.astype(float))
    del u, v
    return _rgb(img)
  return f


def checker(a, b, size=12, accent=None):
  def f():
    x, y = _grid()
    c = ((np.floor(x / size) + np.floor(y / size)) % 2)
    img = _mix(a, b, c)
    if accent is not None:
      r = np.hypot((x % size) - size / 2, (y % size) - size / 2)
      img = _mix(img, accent, (r < size * 0.18) * (1 - c))
    return _rgb(img)
  return f


def rays(a, b, n=24, center=(0, 0), core=None):
  def f():
    x, y = _grid()
    ang = np.arctan2(y - center[1], x - center[0])
    s = (np.floor((ang + math.pi) / (2 * math.pi) * n) % 2)
    img = _mix(a, b, s)
    if core is not None:
      r = np.hypot(x - center[0], y - center[1])
      img = _mix(img, core, (r < 13).astype(float))
      img = _mix(img, a, ((r >= 13) & (r < 15)).astype(float))
    return _rgb(img)
  return f


def tartan(base, bands):
  def f():
    x, y = _grid()
    img = np.zeros(x.shape + (3,)) + np.array(base, dtype=np.float64)
    for color, pos, width, period in bands:
      mv = (np.abs(((x - pos) % period) - period / 2) < width / 2).astype(float)
      mh = (np.abs(((y - pos) % period) - period / 2) < width / 2).astype(float)
      img = _mix(img, color, 0.55 * mv + 0.55 * mh)
    return _rgb(img)
  return f


def waves(a, b, c, period=14, amp=4.0):
  def f():
    x, y = _grid()
    yy = y + amp * np.sin(x / 9.0)
    band = np.floor(yy / period) % 3
    img = np.where((band == 0)[..., None], np.array(a, float),
                   np.where((band == 1)[..., None], np.array(b, float), np.array(c, float)))
    return _rgb(img)
  return f


def dots(bg, fg, period=14, r=4.2, offset=True):
  def f():
    x, y = _grid()
    row = np.floor(y / period)
    xs = x + (row % 2) * period / 2 if offset else x
    dx = (xs % period) - period / 2
    dy = (y % period) - period / 2
    d = np.hypot(dx, dy)
    return _rgb(_mix(bg, fg, _step(r - d, 0, 0.5)))
  return f


def chevrons(a, b, period=12, slope=0.8):
  def f():
    x, y = _grid()
    v = y + slope * np.abs(((x / 14) % 2) - 1) * 14
    return _rgb(_mix(a, b, (np.floor(v / period) % 2)))
  return f


def petals(bg, petal, center):
  def f():
    x, y = _grid()
    p = 18.0
    dx = (x % p) - p / 2
    dy = (y % p) - p / 2
    ang = np.arctan2(dy, dx)
    r = np.hypot(dx, dy)
    shape = 6.5 * np.abs(np.cos(2 * ang)) ** 0.6 + 1.5
    img = _mix(bg, petal, _step(shape - r, 0, 0.5))
    img = _mix(img, center, _step(2.2 - r, 0, 0.5))
    return _rgb(img)
  return f


def rings(bg, fg, period=16, r=7.0, w=1.8):
  def f():
    x, y = _grid()
    best = np.full(x.shape, 99.0)
    for ox, oy in ((0, 0), (period / 2, period / 2)):
      dx = ((x - ox) % period) - period / 2
      dy = ((y - oy) % period) - period / 2
      best = np.minimum(best, np.abs(np.hypot(dx, dy) - r))
    return _rgb(_mix(bg, fg, _step(w - best, 0, 0.5)))
  return f


def scales(a, b, edge, period=12):
  def f():
    x, y = _grid()
    row = np.floor(y / (period / 2))
    xs = x + (row % 2) * period / 2
    dx = (xs % period) - period / 2
    dy = (y % (period / 2))
    d = np.hypot(dx, dy)
    t = np.clip(d / (period * 0.6), 0, 1)
    img = _mix(a, b, t)
    img = _mix(img, edge, _step(d - period * 0.55, 0, 0.5))
    return _rgb(img)
  return f


def honeycomb(a, b, line, size=8.0):
  def f():
    x, y = _grid()
    # axial hexagon coordinates
    q = (math.sqrt(3) / 3 * x - y / 3) / size
    r = (2 / 3 * y) / size
    cx, cz = q, r
    cy = -cx - cz
    rx, ry, rz = np.round(cx), np.round(cy), np.round(cz)
    dx, dy, dz = np.abs(rx - cx), np.abs(ry - cy), np.abs(rz - cz)
    fix_x = (dx > dy) & (dx > dz)
    fix_y = (~fix_x) & (dy > dz)
    rx = np.where(fix_x, -ry - rz, rx)
    ry = np.where(fix_y, -rx - rz, ry)
    rz = np.where(~fix_x & ~fix_y, -rx - ry, rz)
    dist = np.maximum(np.maximum(np.abs(rx - cx), np.abs(ry - cy)), np.abs(rz - cz))
    shade = ((rx - rz) % 3) / 2.0
    img = _mix(a, b, shade)
    img = _mix(img, line, _step(dist - 0.40, 0, 0.06))
    return _rgb(img)
  return f


def stripes(a, b, period=12, angle=45):
  def f():
    x, y = _grid()
    t = math.radians(angle)
    v = x * math.cos(t) + y * math.sin(t)
    return _rgb(_mix(a, b, _step(np.abs((v % period) - period / 2) - period / 4, 0, 0.4)))
  return f


def triangles(colors, size=14):
  def f():
    x, y = _grid()
    h = size * math.sqrt(3) / 2
    row = np.floor(y / h)
    fy = (y / h) - row
    xs = x / size + (row % 2) * 0.5
    col = np.floor(xs)
    fx = xs - col
    up = fy > np.abs(2 * fx - 1)
    idx = (col * 2 + up + row * 3) % len(colors)
    img = np.zeros(x.shape + (3,))
    for i, c in enumerate(colors):
      img = np.where((idx == i)[..., None], np.array(c, float), img)
    return _rgb(img)
  return f


def stars8(bg, star, dot, period=18):
  def f():
    x, y = _grid()
    dx = (x % period) - period / 2
    dy = (y % period) - period / 2
    sq = np.maximum(np.abs(dx), np.abs(dy))
    rot = np.maximum(np.abs(dx + dy), np.abs(dx - dy)) / math.sqrt(2)
    s = np.minimum(sq, rot)
    img = _mix(bg, star, _step(6.0 - s, 0, 0.5))
    img = _mix(img, dot, _step(2.0 - np.hypot(dx, dy), 0, 0.5))
    ex = ((x + period / 2) % period) - period / 2
    ey = ((y + period / 2) % period) - period / 2
    img = _mix(img, dot, _step(1.6 - np.hypot(ex, ey), 0, 0.5))
    return _rgb(img)
  return f


def basket(a, b, dark, period=16):
  def f():
    x, y = _grid()
    cx = np.floor(x / (period / 2))
    cy = np.floor(y / (period / 2))
    horizontal = ((cx + cy) % 2 == 0)
    fx = (x % (period / 2)) / (period / 2)
    fy = (y % (period / 2)) / (period / 2)
    strand = np.where(horizontal, fy, fx)
    stripe = np.abs((strand * 2) % 1 - 0.5)
    img = np.where(horizontal[..., None], np.array(a, float), np.array(b, float))
    img = _mix(img, dark, (stripe > 0.42).astype(float) * 0.8)
    return _rgb(img)
  return f


def concentric(a, b, period=10):
  def f():
    x, y = _grid()
    r = np.maximum(np.abs(x) * 1.35, np.abs(y))
    return _rgb(_mix(a, b, _step(np.abs((r % period) - period / 2) - period / 4, 0, 0.4)))
  return f


# --- pictures drawn as vectors over a field ----------------------------------

def _compass(cv):
  navy, gold, cream = (20, 36, 84, 255), D.GOLD + (255,), (246, 236, 210, 255)
  cx, cy = W / 2, H / 2
  cv.circle(cx, cy, 34, None, gold, 2)
  cv.circle(cx, cy, 29, None, cream, 1)
  for i in range(16):
    a = math.radians(i * 22.5)
    r = 32 if i % 2 == 0 else 30
    cv.line([(cx + 24 * math.cos(a), cy + 24 * math.sin(a)),
             (cx + r * math.cos(a), cy + r * math.sin(a))], gold, 1)
  for i, length in ((0, 30), (2, 30), (4, 30), (6, 30), (1, 18), (3, 18), (5, 18), (7, 18)):
    a = math.radians(i * 45 - 90)
    w = 5 if length == 30 else 4
    tip = (cx + length * math.cos(a), cy + length * math.sin(a))
    l = (cx + w * math.cos(a - math.pi / 2), cy + w * math.sin(a - math.pi / 2))
    r = (cx + w * math.cos(a + math.pi / 2), cy + w * math.sin(a + math.pi / 2))
    cv.poly([tip, l, (cx, cy)], gold if length == 30 else cream)
    cv.poly([tip, r, (cx, cy)], (180, 130, 30, 255) if length == 30 else (200, 190, 160, 255))
  cv.circle(cx, cy, 3, navy, gold, 1)


def _night(cv):
  # Klondike: stars over snowy peaks under the northern sky
  cx = W / 2
  cv.circle(cx + 20, 38, 11, (250, 244, 210, 255))
  cv.circle(cx + 25, 34, 10, (24, 30, 70, 255))
  import random
  rnd = random.Random(12)
  for _ in range(34):
    x, y = rnd.uniform(8, W - 8), rnd.uniform(8, 95)
    r = rnd.choice((0.8, 1.0, 1.4))
    cv.circle(x, y, r, (255, 250, 220, 255))
  for (x0, peak, x1, col) in ((0, 70, 70, (60, 70, 110)), (30, 60, 108, (80, 92, 140)),
                              (-10, 90, 50, (50, 58, 96))):
    px = (x0 + x1) / 2
    cv.poly([(x0, H), (px, peak), (x1, H)], col + (255,))
    cv.poly([(px - (px - x0) * 0.22, peak + (H - peak) * 0.22), (px, peak),
             (px + (x1 - px) * 0.22, peak + (H - peak) * 0.22),
             (px + 3, peak + (H - peak) * 0.18), (px - 2, peak + (H - peak) * 0.24)],
            (240, 244, 255, 255))


def _medallion(cv, ring, fill):
  cx, cy = W / 2, H / 2
  cv.ellipse(cx, cy, 26, 34, fill, ring, 2.5)
  cv.ellipse(cx, cy, 21, 29, None, ring, 1)
  _quill(cv, cx, cy, 26, ring)


def _quill(cv, cx, cy, size, color):
  """A quill pen: a long feather on a slant with a nib."""
  a = math.radians(-60)
  ux, uy = math.cos(a), math.sin(a)
  px, py = -uy, ux
  pts = []
  for i in range(21):
    t = i / 20
    w = math.sin(math.pi * min(1, t * 1.1)) * size * 0.28 * (1 - 0.3 * t)
    pts.append((cx + (t - 0.45) * size * 2 * ux + w * px, cy + (t - 0.45) * size * 2 * uy + w * py))
  back = []
  for i in range(20, -1, -1):
    t = i / 20
    w = math.sin(math.pi * min(1, t * 1.1)) * size * 0.16 * (1 - 0.3 * t)
    back.append((cx + (t - 0.45) * size * 2 * ux - w * px, cy + (t - 0.45) * size * 2 * uy - w * py))
  cv.poly(pts + back, color)
  tip = (cx - 0.75 * size * ux, cy - 0.75 * size * uy)
  cv.line([(cx - 0.45 * size * 2 * ux, cy - 0.45 * size * 2 * uy), tip], color, 1.6)
  cv.line([(cx - 0.9 * size * ux + 0, cy - 0.9 * size * uy), tip], color, 1.0)
  # the shaft through the feather
  cv.line([(cx - 0.45 * size * 2 * ux, cy - 0.45 * size * 2 * uy),
           (cx + 0.55 * size * 2 * ux, cy + 0.55 * size * 2 * uy)], (255, 255, 255, 200), 0.8)


def _moor(cv):
  sky = [(250, 200, 120), (240, 150, 100)]
  for i in range(40):
    t = i / 39
    c = tuple(int(sky[0][k] * (1 - t) + sky[1][k] * t) for k in range(3))
    cv.rect(0, i * 2.5, W, i * 2.5 + 2.6, c + (255,))
  cv.circle(W / 2 + 12, 64, 16, (255, 236, 160, 255))
  for base, amp, col in ((92, 9, (110, 80, 120)), (106, 7, (80, 100, 70)), (122, 6, (60, 80, 50)),
                         (136, 5, (45, 62, 40))):
    pts = [(0, H)]
    for i in range(0, 55):
      x = i * 2
      pts.append((x, base + amp * math.sin(x / 13 + base) - amp * 0.5 * math.cos(x / 7)))
    pts.append((W, H))
    cv.poly(pts, col + (255,))
  # heather dots
  import random
  rnd = random.Random(5)
  for _ in range(60):
    x, y = rnd.uniform(0, W), rnd.uniform(118, H)
    cv.circle(x, y, 1.1, (170, 90, 160, 255))


def _parchment_quill(cv):
  cv.rect(0, 0, W, H, (236, 222, 186, 255))
  import random
  rnd = random.Random(3)
  for _ in range(70):
    cv.circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(2, 7), (226, 208, 166, 255))
  cv.rrect(14, 14, W - 14, H - 14, 6, None, (120, 70, 30, 255), 1.5)
  cv.rrect(18, 18, W - 18, H - 18, 4, None, (120, 70, 30, 255), 0.8)
  _quill(cv, W / 2, H / 2 + 4, 36, (70, 40, 20, 255))
  cv.circle(W / 2 - 20, H / 2 + 36, 4, (40, 30, 30, 255))   # an ink drop


def _suits_field(cv):
  cv.rect(0, 0, W, H, (246, 238, 220, 255))
  p = 18
  for row in range(-1, int(H / p) + 2):
    for col in range(-1, int(W / p) + 2):
      suit = (row + col * 2) % 4 + 1
      x = col * p + (p / 2 if row % 2 else 0) + 2
      y = row * p + 9
      D.draw_suit(cv, suit, x, y, 11, D.suit_color(suit) + (255,))


# --- assembly ----------------------------------------------------------------

def _frame(field, edge, vector=None, medal=None):
  """The card: white margin, the design inside a rounded panel and a thin
  line around the panel."""
  def make():
    cv = Canvas(W, H, S, (255, 255, 255, 255))
    panel = Canvas(W, H, S)
    if field is not None:
      panel.img = field()
      panel.d = ImageDraw.Draw(panel.img)
    if vector is not None:
      vector(panel)
    if medal is not None:
      medal(panel)
    mask = Image.new("L", (W * S, H * S), 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        [INSET * S, INSET * S, (W - INSET) * S - 1, (H - INSET) * S - 1], radius=5 * S, fill=255)
    cv.img.paste(panel.img, (0, 0), mask)
    cv.rrect(INSET, INSET, W - INSET, H - INSET, 5, None, edge + (255,), 1.2)
    return cv.result().convert("RGB")
  return make


NAVY, CRIMSON = (24, 44, 110), (150, 18, 36)

DESIGNS = [
  _frame(argyle((30, 52, 128), (52, 84, 170), (200, 210, 235)), NAVY),                  # 0
  _frame(argyle((150, 20, 38), (196, 40, 56), (250, 220, 200)), CRIMSON),               # 1
  _frame(checker((24, 96, 56), (44, 140, 80), 12, (240, 220, 120)), (20, 80, 45)),      # 2
  _frame(concentric((120, 20, 50), (160, 40, 70), 10), (110, 20, 45),
         medal=lambda cv: _medallion(cv, D.GOLD + (255,), (110, 16, 44, 255))),       # 3
  _frame(rays((230, 150, 30), (250, 200, 70), 28, core=(200, 60, 20)), (170, 90, 10)),  # 4
  _frame(tartan((22, 80, 50), [((20, 30, 90), 0, 8, 24), ((180, 30, 30), 10, 2, 24),
                               ((230, 200, 80), 16, 1.4, 24)]), (20, 60, 40)),           # 5
  _frame(waves((20, 110, 130), (40, 150, 160), (230, 240, 235)), (15, 80, 100)),       # 6
  _frame(dots((90, 40, 130), (200, 170, 230)), (70, 30, 100)),                          # 7
  _frame(chevrons((120, 70, 35), (170, 110, 60)), (90, 50, 25)),                        # 8
  _frame(petals((240, 210, 220), (200, 60, 100), (250, 220, 80)), (170, 40, 80)),       # 9
  _frame(stars8((18, 34, 80), (34, 58, 120), (230, 190, 70)), NAVY,
         medal=lambda cv: (cv.circle(W / 2, H / 2, 37, (18, 34, 80, 255)), _compass(cv))),  # 10 FreeCell
  _frame(rings((90, 100, 40), (220, 210, 140)), (70, 80, 30)),                          # 11
  _frame(lambda: _rgb(np.zeros((H * S, W * S, 3)) + np.array((24, 30, 70))), (20, 24, 60),
         vector=_night),                                                                # 12 Klondike
  _frame(scales((30, 140, 130), (10, 70, 80), (230, 200, 110)), (10, 70, 70)),          # 13
  _frame(honeycomb((240, 170, 40), (200, 120, 20), (110, 60, 10)), (130, 70, 10)),      # 14
  _frame(stripes((200, 24, 40), (252, 246, 240), 12), (160, 20, 30)),                   # 15
  _frame(triangles([(30, 80, 160), (60, 120, 200), (20, 50, 110), (100, 160, 220)]),
         (20, 50, 110)),                                                                # 16
  _frame(stars8((20, 90, 60), (230, 190, 70), (170, 30, 40), 20), (20, 70, 45)),        # 17
  _frame(None, (80, 60, 40), vector=_moor),                                             # 18
  _frame(None, (120, 70, 30), vector=_parchment_quill),                                 # 19
  _frame(None, (60, 50, 40), vector=_suits_field),                                      # 20
  _frame(concentric((20, 20, 24), (235, 235, 230), 12), (20, 20, 24),
         medal=lambda cv: (cv.circle(W / 2, H / 2, 20, (200, 24, 40, 255), (235, 235, 230, 255), 2),
                           D.draw_suit(cv, 4, W / 2, H / 2 + 1, 22, (255, 255, 255, 255)))),  # 21
  _frame(basket((200, 160, 100), (180, 140, 80), (110, 80, 40)), (110, 80, 40)),        # 22
]


def all_backs():
  return [make() for make in DESIGNS]
