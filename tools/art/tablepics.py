"""The table's other pictures: indentations, buttons, stack sides, score
digits, backgrounds, the special-deck face and the title and pop-up
pictures."""

import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import draw as D
from draw import Canvas

S = 4


# --- indentations ------------------------------------------------------------

def _bevel(w, h, face, dark, light, shade_dark, shade_light):
  """An opaque sunken frame: dark lines top and left, light lines bottom and
  right. Only the outer few pixels show on the table (the rest is covered)."""
  a = np.zeros((h, w, 3), np.uint8) + np.array(face, np.uint8)
  for i, (top_left, bottom_right) in enumerate(((dark, light), (shade_dark, shade_light))):
    a[i, i:w - i] = top_left
    a[i:h - i, i] = top_left
    a[h - 1 - i, i:w - i] = bottom_right
    a[i:h - i, w - 1 - i] = bottom_right
    a[h - 1 - i, i] = top_left
    a[i, w - 1 - i] = top_left
  return Image.fromarray(a, "RGB")


def pile_indentation():
  """48 x 68: the table stretches it to the card size and shows only its
  outer 4 pixels over the background (2 source pixels at the largest card,
  5 at the smallest). Neutral greys, so that it suits every background: a
  dark edge above and left, a light edge below and right."""
  w, h = 48, 68
  a = np.zeros((h, w, 3), np.uint8) + np.array((90, 90, 90), np.uint8)
  tones = [((12, 12, 12), (215, 215, 210)), ((40, 40, 40), (170, 170, 165)),
           ((62, 62, 62), (140, 140, 136)), ((76, 76, 76), (118, 118, 116))]
  for i, (top_left, bottom_right) in enumerate(tones):
    a[h - 1 - i, i:w - i] = bottom_right
    a[i:h - i, w - 1 - i] = bottom_right
    a[i, i:w - i] = top_left
    a[i:h - i, i] = top_left
  return Image.fromarray(a, "RGB")


def score_indentation():
  """90 x 46, the score box's size: a 4-pixel sunken ring around the white
  box."""
  img = _bevel(90, 46, (235, 235, 235), (70, 70, 70), (250, 250, 250), (120, 120, 120),
               (220, 220, 220))
  a = np.asarray(img).copy()
  for i, tl, br in ((2, (160, 160, 160), (200, 200, 200)), (3, (200, 200, 200), (225, 225, 225))):
    a[i, i:90 - i] = tl
    a[i:46 - i, i] = tl
    a[45 - i, i:90 - i] = br
    a[i:46 - i, 89 - i] = br
  return Image.fromarray(a, "RGB")


# --- buttons -----------------------------------------------------------------

def _circular_arrow(cv, cx, cy, r, color, width):
  cv.arc(cx, cy, r, 300 - 270, 300, color, width)
  a = math.radians(300)
  tip_x, tip_y = cx + r * math.cos(a), cy + r * math.sin(a)
  # arrow head pointing along the turn (clockwise in screen space)
  t = (-math.sin(a), math.cos(a))
  n = (math.cos(a), math.sin(a))
  hw = width * 1.9
  cv.poly([(tip_x + t[0] * hw * 1.3, tip_y + t[1] * hw * 1.3),
           (tip_x + n[0] * hw, tip_y + n[1] * hw),
           (tip_x - n[0] * hw, tip_y - n[1] * hw)], color)


def redeal_button(pressed):
  """800 (normal) and 801 (pressed): a round button with a turning arrow,
  small enough for the smallest card (38 x 53)."""
  size = 34
  cv = Canvas(size, size, S)
  c = size / 2
  off = 1 if pressed else 0
  cv.circle(c + 1, c + 1.5, 15.5, (0, 0, 0, 90))           # shadow
  rim = (30, 60, 40, 255)
  face = (200, 230, 205, 255) if not pressed else (150, 185, 158, 255)
  cv.circle(c + off, c + off, 15.5, face, rim, 1.5)
  if not pressed:
    cv.arc(c, c, 13, 200, 290, (255, 255, 255, 255), 1.5)    # highlight
  _circular_arrow(cv, c + off, c + off, 8.5, (30, 90, 50, 255), 3.0)
  return cv.result()


def overlay_digit(n):
  """701, 702: the redeals left, 4 x 6 pixels."""
  glyphs = {1: ["..#.", ".##.", "..#.", "..#.", "..#.", ".###"],
            2: [".##.", "#..#", "...#", "..#.", ".#..", "####"]}
  a = np.zeros((6, 4, 4), np.uint8)
  for y, row in enumerate(glyphs[n]):
    for x, ch in enumerate(row):
      a[y, x] = (160, 20, 30, 255) if ch == "#" else (255, 255, 255, 255)
  return Image.fromarray(a, "RGBA")


def _pill(w, h, pressed, icon):
  cv = Canvas(w, h, S)
  off = 1 if pressed else 0
  if not pressed:
    cv.rrect(1, 1.5, w, h, h / 2.6, (0, 0, 0, 80))
  top = (250, 246, 232, 255) if not pressed else (200, 194, 176, 255)
  cv.rrect(off, off, w - 1 + off, h - 1 + off, h / 2.6, top, (60, 50, 40, 255), 1.2)
  if not pressed:
    cv.line([(h / 2.6, 2), (w - h / 2.6, 2)], (255, 255, 255, 255), 1)
  icon(cv, off)
  return cv.result()


def _flag_icon(cv, off):
  # a white flag: giving up the deal
  x, y = 14 + off, 4 + off
  cv.line([(x, y), (x, y + 17)], (90, 60, 30, 255), 1.6)
  cv.poly([(x + 0.8, y + 0.5), (x + 13, y + 2), (x + 10, y + 5), (x + 14, y + 9),
           (x + 0.8, y + 9)], (255, 255, 255, 255), (60, 60, 60, 255), 0.8)


def _deal_icon(cv, off):
  # two cards and a star: a fresh deal
  for dx, rot_col in ((0, (240, 240, 240, 255)), (7, (255, 255, 255, 255))):
    cv.rrect(11 + dx + off, 4 + off + (2 if dx == 0 else 0), 20 + dx + off,
             18 + off + (2 if dx == 0 else 0), 1.5, rot_col, (40, 40, 50, 255), 0.9)
  D.draw_suit(cv, 4, 22.5 + off, 11 + off, 6.5, D.RED + (255,))
  cv.circle(13.5 + off, 9 + off, 1.4, D.BLACK + (255,))


def _help_icon(cv, off):
  cv.circle(20 + off, 9 + off, 6.2, (40, 90, 170, 255))
  cv.text(20 + off, 9.4 + off, "?", D.SANS_BOLD, 10, (255, 255, 255, 255))


def toolbar_button(num):
  """8100/8101 new deal (before any move), 8102/8103 give up, 8104/8105 help;
  the odd numbers are the pressed looks."""
  pressed = num % 2 == 1
  base = num - (1 if pressed else 0)
  if base == 8104:
    return _pill(40, 19, pressed, _help_icon)
  return _pill(40, 24, pressed, _deal_icon if base == 8100 else _flag_icon)


def grow_box():
  """750: a 15 x 15 resize grip."""
  cv = Canvas(15, 15, S, (230, 230, 230, 255))
  for k in (4, 8, 12):
    cv.line([(15 - k, 14.5), (14.5, 15 - k)], (120, 120, 120, 255), 1.2)
    cv.line([(16 - k, 14.5), (14.5, 16 - k)], (255, 255, 255, 255), 0.8)
  return cv.result()


def stack_side(vertical):
  """5000 (the stack's left side: card edges side by side) and 5001 (its
  bottom: card edges one above the other)."""
  a = np.zeros((8, 8, 3), np.uint8)
  for i in range(8):
    c = (250, 250, 246) if i % 2 == 0 else (178, 178, 170)
    if vertical:
      a[:, i] = c
    else:
      a[i, :] = c
  return Image.fromarray(a, "RGB")


# --- score digits ------------------------------------------------------------

def digit(d):
  """10000 + d: digits 0-9 and 13 (the minus sign), 22 x 36 with a clear top
  row (the score box clips its first row away)."""
  w, h = 22, 36
  cv = Canvas(w, h, S)
  color = (24, 30, 60, 255)
  if d == 13:
    cv.rrect(4, 17, 18, 21, 1.5, color)
  else:
    cv.text(w / 2, 20, str(d), D.SANS_BOLD, 33, color)
  return cv.result()


# --- backgrounds -------------------------------------------------------------

def _periodic_noise(n, m, scale, seed):
  """Tileable noise in 0..1: white noise low-pass filtered in the frequency
  domain (the FFT wraps around, so the result tiles seamlessly)."""
  rng = np.random.default_rng(seed)
  noise = rng.standard_normal((m, n))
  fy = np.fft.fftfreq(m)[:, None]
  fx = np.fft.fftfreq(n)[None, :]
  filt = np.exp(-(fx ** 2 + fy ** 2) * (scale ** 2))
  out = np.real(np.fft.ifft2(np.fft.fft2(noise) * filt))
  out -= out.min()
  return out / out.max()


def _colorize(t, stops):
  t = np.clip(t, 0, 1)
  xs = [s[0] for s in stops]
  out = np.zeros(t.shape + (3,))
  for k in range(3):
    out[..., k] = np.interp(t, xs, [s[1][k] for s in stops])
  return Image.fromarray(out.astype(np.uint8), "RGB")


def felt():
  """6001: green baize, the default table."""
  n = 128
  t = 0.6 * _periodic_noise(n, n, 40, 1) + 0.4 * _periodic_noise(n, n, 6, 2)
  return _colorize(t, [(0, (22, 92, 50)), (0.5, (32, 112, 62)), (1, (44, 132, 74))])


def _motif_tile(bg, ink, suits):
  n = 96
  base = 0.7 * _periodic_noise(n, n, 30, 7) + 0.3 * _periodic_noise(n, n, 5, 8)
  img = _colorize(base, [(0, tuple(int(c * 0.88) for c in bg)), (1, bg)]).convert("RGBA")
  cv = Canvas(n, n, S)
  cv.img = img.resize((n * S, n * S), Image.Resampling.NEAREST)
  cv.d = ImageDraw.Draw(cv.img)
  spots = [(24, 24, suits[0]), (72, 72, suits[0]), (72, 24, suits[1]), (24, 72, suits[1])]
  for x, y, suit in spots:
    D.draw_suit(cv, suit, x, y, 22, ink + (255,))
  return cv.result().convert("RGB")


def clubs_spades():
  """6002: black suits, faint on deep green-blue."""
  return _motif_tile((24, 70, 78), (34, 88, 98), (2, 1))


def hearts_diamonds():
  """6004: red suits, faint on burgundy."""
  return _motif_tile((110, 24, 40), (132, 36, 54), (4, 3))


def granite():
  """6003: speckled grey granite."""
  n = 128
  base = 0.5 * _periodic_noise(n, n, 20, 11) + 0.5 * _periodic_noise(n, n, 2.5, 12)
  img = np.asarray(_colorize(base, [(0, (70, 72, 78)), (0.5, (108, 110, 116)),
                                    (1, (150, 150, 154))])).astype(np.int32)
  rng = np.random.default_rng(13)
  speck = rng.random((n, n))
  img[speck > 0.93] = (40, 40, 44)
  img[speck < 0.04] = (196, 190, 180)
  return Image.fromarray(np.clip(img, 0, 255).astype(np.uint8), "RGB")


def wood():
  """6005: warm wooden boards."""
  n = 128
  ys, xs = np.mgrid[0:n, 0:n].astype(np.float64)
  warp = _periodic_noise(n, n, 12, 21) * 6
  grain = np.sin((ys + warp * 1.5) / n * 2 * math.pi * 9 + 2 * np.sin(xs / n * 2 * math.pi)) * 0.5 + 0.5
  fine = _periodic_noise(n, n, 1.5, 22)
  t = 0.65 * grain + 0.35 * fine
  img = np.asarray(_colorize(t, [(0, (120, 72, 36)), (0.6, (160, 104, 56)),
                                 (1, (186, 128, 72))])).copy()
  # board joints every 32 rows
  for y in range(0, n, 32):
    img[y] = (70, 40, 20)
    img[(y + 1) % n] = (196, 146, 96)
  return Image.fromarray(img, "RGB")


def clouds():
  """6006: a summer sky, wider than high, stretched over the whole table."""
  w, h = 960, 560
  ys = np.linspace(0, 1, h)[:, None]
  sky_top, sky_bottom = np.array((70, 130, 210.0)), np.array((170, 210, 245.0))
  sky = sky_top * (1 - ys[..., None]) + sky_bottom * ys[..., None]
  sky = np.broadcast_to(sky, (h, w, 3)).copy()
  n1 = _periodic_noise(w, h, 260, 31)
  n2 = _periodic_noise(w, h, 70, 32)
  n3 = _periodic_noise(w, h, 16, 33)
  c = 0.6 * n1 + 0.28 * n2 + 0.12 * n3
  c = np.clip((c - 0.52) * 3.0 + 0.15 * ys, 0, 1)
  shade = 1 - 0.25 * np.clip((n2 - 0.5) * 2, 0, 1)
  cloud = np.stack([250 * shade, 250 * shade, 255 * shade], axis=-1)
  out = sky * (1 - c[..., None]) + cloud * c[..., None]
  return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGB")


# --- special deck, title and pop-ups ----------------------------------------

def special_face():
  """30000: the face every card shows in the special deck, 108 x 150."""
  import faces
  cv = Canvas(108, 150, S, (255, 255, 255, 255))
  cv.rrect(7, 7, 101, 143, 5, (246, 236, 210, 255), (120, 70, 30, 255), 1.5)
  cv.rrect(11, 11, 97, 139, 3, None, (120, 70, 30, 255), 0.8)
  from backs import _quill
  _quill(cv, 54, 70, 34, (70, 40, 20, 255))
  for suit, (x, y) in zip((1, 4, 2, 3), ((24, 26), (84, 26), (24, 124), (84, 124))):
    D.draw_suit(cv, suit, x, y, 14, D.suit_color(suit) + (255,))
  cv.text(54, 126, "Q", D.SERIF_BOLD, 18, (120, 70, 30, 255))
  del faces
  return cv.result().convert("RGB")


def _fan(card_faces, back, count, cx, cy, radius, spread, scale=1.0):
  """A fan of cards around a point below the fan, as an RGBA layer."""
  layer = Image.new("RGBA", (1400, 1000), (0, 0, 0, 0))
  for i, img in enumerate(card_faces[:count]):
    card = img.convert("RGBA")
    if scale != 1.0:
      card = card.resize((int(card.width * scale), int(card.height * scale)),
                         Image.Resampling.LANCZOS)
    mask = Image.new("L", card.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, card.width - 1, card.height - 1],
                                           radius=int(5 * scale), fill=255)
    card.putalpha(mask)
    ImageDraw.Draw(card).rounded_rectangle([0, 0, card.width - 1, card.height - 1],
                                           radius=int(5 * scale), outline=(0, 0, 0, 255))
    ang = spread * (i - (count - 1) / 2)
    rot = card.rotate(-ang, resample=Image.Resampling.BICUBIC, expand=True)
    a = math.radians(ang)
    px = cx + radius * math.sin(a)
    py = cy - radius * math.cos(a)
    layer.alpha_composite(rot, (int(px - rot.width / 2), int(py - rot.height / 2)))
  return layer


def _felt_canvas(w, h):
  tile = felt()
  out = Image.new("RGB", (w, h))
  for y in range(0, h, tile.height):
    for x in range(0, w, tile.width):
      out.paste(tile, (x, y))
  # a soft vignette
  ys, xs = np.mgrid[0:h, 0:w]
  r = np.hypot((xs - w / 2) / (w / 2), (ys - h / 2) / (h / 2))
  a = np.asarray(out).astype(np.float64) * (1 - 0.35 * np.clip(r - 0.5, 0, 1))[..., None]
  return Image.fromarray(a.astype(np.uint8), "RGB").convert("RGBA")


def _shadow_text(img, xy, text, path, size, fill, anchor="mm"):
  d = ImageDraw.Draw(img)
  fnt = D.font(path, size)
  sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
  ImageDraw.Draw(sh).text((xy[0] + 3, xy[1] + 3), text, font=fnt, fill=(0, 0, 0, 160), anchor=anchor)
  img.alpha_composite(sh.filter(ImageFilter.GaussianBlur(2)))
  d.text(xy, text, font=fnt, fill=fill, anchor=anchor)


def title_picture(card_faces):
  """32100: the splash and about picture, 640 x 480."""
  w, h = 640, 480
  img = _felt_canvas(w, h)
  picks = [card_faces[(1, 1)], card_faces[(13, 4)], card_faces[(12, 2)],
           card_faces[(11, 3)], card_faces[(10, 1)]]
  fan = _fan(picks, None, 5, 320, 520, 230, 13)
  img.alpha_composite(fan.crop((0, 0, w, h)))
  _shadow_text(img, (320, 70), "Quillmoor", D.SERIF_BOLD, 64, D.GOLD + (255,))
  _shadow_text(img, (320, 130), "Solitaire", D.SERIF_BOLD, 40, (250, 246, 232, 255))
  _shadow_text(img, (320, 455), "1.0a Demo", D.SANS_BOLD, 16, (230, 230, 220, 255))
  return img.convert("RGB")


def credits_picture(card_faces):
  """3000, shown by Help, Credits and on quitting: the game's name, who made
  it and the farewell, 400 x 280."""
  w, h = 400, 280
  img = _felt_canvas(w, h)
  picks = [card_faces[(13, s)] for s in (1, 4, 2, 3)]
  fan = _fan(picks, None, len(picks), 200, 310, 150, 13, 0.66)
  img.alpha_composite(fan.crop((0, 0, w, h)))
  _shadow_text(img, (200, 34), "Quillmoor Solitaire", D.SERIF_BOLD, 28, D.GOLD + (255,))
  _shadow_text(img, (200, 68), "made by the Quillmoor Solitaire team", D.SANS_BOLD, 13,
               (250, 246, 232, 255))
  _shadow_text(img, (200, 250), "Thanks for playing!", D.SERIF_BOLD, 22, (250, 246, 232, 255))
  return img.convert("RGB")


def popup_picture(card_faces, n):
  """3001 and 3002: a greeting after five and after ten deals played,
  400 x 280."""
  w, h = 400, 280
  img = _felt_canvas(w, h)
  if n == 1:
    picks = [card_faces[(r, 4)] for r in (1, 2, 3, 4, 5)]
    line1, line2 = "Five deals played", "Keep them coming!"
  else:
    picks = [card_faces[(r, 3)] for r in (10, 11, 12, 13, 1)]
    line1, line2 = "Ten deals and counting", "You are a true card sharp!"
  fan = _fan(picks, None, len(picks), 200, 380, 180, 12, 0.8)
  img.alpha_composite(fan.crop((0, 0, w, h)))
  _shadow_text(img, (200, 40), line1, D.SERIF_BOLD, 28, D.GOLD + (255,))
  _shadow_text(img, (200, 78), line2, D.SERIF_BOLD, 20, (250, 246, 232, 255))
  return img.convert("RGB")
