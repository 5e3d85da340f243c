"""XPM reading and writing, and the table's nearest-neighbour stretch.

The game loads every picture through GDK's XPM loader, so pictures are
written as XPM 3 with a limited palette (two characters per pixel) and the
colour name "None" for transparent pixels.
"""

import numpy as np
from PIL import Image

# Printable characters that may stand in an XPM pixel string ('"' and '\\'
# would need escaping, so they are left out).
_CHARS = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
          ".#+@$%&*=-;>,')!~{]^/(_:<[}|`")


def _codes(count, width):
  codes = []
  for i in range(count):
    code = ""
    n = i
    for _ in range(width):
      code += _CHARS[n % len(_CHARS)]
      n //= len(_CHARS)
    codes.append(code)
  return codes


def write_xpm(path, image, name, max_colors=200):
  """Writes a PIL image (RGB or RGBA) as an XPM file.

  Pixels whose alpha is below 128 become transparent ("None"); the rest are
  reduced to at most max_colors colours without dithering (dithering turns
  into speckle once the game stretches the picture).
  """
  image = image.convert("RGBA")
  alpha = np.asarray(image)[:, :, 3] >= 128
  rgb = image.convert("RGB")
  colors = rgb.getcolors(maxcolors=max_colors + 1)
  if colors is not None and len(colors) <= max_colors:
    arr = np.asarray(rgb)
    palette = sorted(c for _, c in colors)
    lookup = {c: i for i, c in enumerate(palette)}
    flat = arr.reshape(-1, 3)
    keys = (flat[:, 0].astype(np.int64) << 16) | (flat[:, 1].astype(np.int64) << 8) | flat[:, 2]
    key_to_index = {((r << 16) | (g << 8) | b): i for (r, g, b), i in lookup.items()}
    uniq, inverse = np.unique(keys, return_inverse=True)
    index_of_uniq = np.array([key_to_index[int(k)] for k in uniq])
    indices = index_of_uniq[inverse].reshape(arr.shape[:2])
  else:
    quant = rgb.quantize(colors=max_colors, method=Image.Quantize.MEDIANCUT,
                         dither=Image.Dither.NONE)
    pal = quant.getpalette()[: 3 * max_colors]
    indices = np.asarray(quant).astype(np.int64)
    used = sorted(set(np.unique(indices).tolist()))
    remap = np.zeros(max(used) + 1, dtype=np.int64)
    for new, old in enumerate(used):
      remap[old] = new
    indices = remap[indices]
    palette = [tuple(pal[3 * old: 3 * old + 3]) for old in used]
  has_none = not alpha.all()
  # keep only the colours that opaque pixels use
  used = np.unique(indices[alpha])
  remap = np.zeros(len(palette), dtype=np.int64)
  remap[used] = np.arange(len(used))
  palette = [palette[i] for i in used]
  indices = remap[indices]
  count = len(palette) + (1 if has_none else 0)
  width = 1 if count <= len(_CHARS) else 2
  codes = _codes(count, width)
  none_code = codes[len(palette)] if has_none else None
  table = np.array(codes[: len(palette)] + ([none_code] if has_none else []), dtype=object)
  if has_none:
    indices = np.where(alpha, indices, len(palette))
  h, w = indices.shape
  lines = ["/* XPM */", "static char *%s[] = {" % name,
           '"%d %d %d %d",' % (w, h, count, width)]
  for code, (r, g, b) in zip(codes, palette):
    lines.append('"%s c #%02X%02X%02X",' % (code, r, g, b))
  if has_none:
    lines.append('"%s c None",' % none_code)
  rows = ["".join(table[row]) for row in indices]
  for i, row in enumerate(rows):
    lines.append('"%s"%s' % (row, "," if i + 1 < len(rows) else ""))
  lines.append("};")
  with open(path, "w") as f:
    f.write("\n".join(lines) + "\n")


def read_xpm(path):
  """Reads an XPM written by write_xpm (or any simple XPM 3 with c keys)
  into an RGBA PIL image."""
  with open(path) as f:
    text = f.read()
  strings = []
  i = 0
  while True:
    start = text.find('"', i)
    if start < 0:
      break
    end = text.find('"', start + 1)
    strings.append(text[start + 1: end])
    i = end + 1
  w, h, ncolors, cpp = (int(v) for v in strings[0].split()[:4])
  colors = {}
  for line in strings[1: 1 + ncolors]:
    code = line[:cpp]
    parts = line[cpp:].split()
    value = parts[parts.index("c") + 1]
    if value.lower() == "none":
      colors[code] = (0, 0, 0, 0)
    else:
      colors[code] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
  arr = np.zeros((h, w, 4), dtype=np.uint8)
  for y, row in enumerate(strings[1 + ncolors: 1 + ncolors + h]):
    arr[y] = [colors[row[x * cpp: x * cpp + cpp]] for x in range(w)]
  return Image.fromarray(arr, "RGBA")


def stretch_indices(sw, dw):
  """Source index of every destination pixel, exactly as the table's
  stretching copy steps its integer error term."""
  out = []
  err = sw - dw
  p = 0
  for _ in range(dw):
    out.append(p)
    while err >= 0:
      err -= dw
      p += 1
    err += sw
  return np.array(out)


def engine_stretch(image, dw, dh):
  """Nearest-neighbour stretch of a PIL image as the game does it."""
  arr = np.asarray(image)
  sh, sw = arr.shape[:2]
  if (sw, sh) == (dw, dh):
    return image.copy()
  cols = stretch_indices(sw, dw)
  rows = stretch_indices(sh, dh)
  return Image.fromarray(arr[rows][:, cols], image.mode)
