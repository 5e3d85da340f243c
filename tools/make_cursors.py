#!/usr/bin/env python3
"""Draws the twenty 32 x 32 mouse cursors and writes them as X bitmap data.

Usage: make_cursors.py OUT.cpp [PREVIEW_DIR]

The shapes are drawn here as character pictures ('#' lit pixels in the
foreground colour, '.' pixels forced to the background colour, ' ' nothing)
or computed (the busy ball).  Every cursor gets a one-pixel outline in the
background colour around its lit pixels, so that a white or red cursor stays
visible on any table.  The output file holds, for each cursor number, the
source and mask bitmaps (4 bytes per row, least significant bit = leftmost
pixel) and the hot spot.  With PREVIEW_DIR, each cursor is also written as
a small text picture (cursor-NN.txt) for review.
"""

import math
import sys

SIZE = 32

# --- shapes, each with its anchor: the pixel that lands on the hot spot -----

ARROW_LEFT = """
#
##
###
####
#####
######
#######
########
#########
##########
######
##.###
#  ###
   ###
    ###
    ###
     #
"""
ARROW_LEFT_ANCHOR = (0, 0)

SMALL_ARROW_LEFT = """
#
##
###
####
#####
######
#######
########
####
#  ##
   ##
    ##
"""

OPEN_HAND = """
          ##
      ##  ##  ##
      ##  ##  ##
      ##  ##  ##  ##
      ##  ##  ##  ##
      ##  ##  ##  ##
      ##  ##  ##  ##
  ##  ##  ##  ##  ##
  ##  ##  ##  ##  ##
  ### ##  ##  ##  ##
   ## ##############
   ##################
    #################
    #################
    #################
    ################
     ###############
     ##############
      #############
      ############
       ##########
       ##########
"""
OPEN_HAND_ANCHOR = (11, 13)   # the middle of the palm

CLOSED_HAND = """
       ##  ##  ##
      ###########
      ## ## ## ##
   ##############
  ################
  #################
  #################
   ################
   ################
    ###############
    ##############
     ############
      ###########
      ##########
       ########
       ########
"""
CLOSED_HAND_ANCHOR = (10, 7)

SMALL_OPEN_HAND = """
     #
   # # #
   # # #
   # # # #
 # # # # #
 # #######
  ########
  ########
   ######
   ######
    ####
"""
SMALL_OPEN_HAND_ANCHOR = (5, 5)

SMALL_CLOSED_HAND = """
   # # #
  #######
 ########
 ########
  #######
  ######
   ####
   ####
"""
SMALL_CLOSED_HAND_ANCHOR = (4, 1)

# A five-row font for the word under the pull-card arrows.
LETTERS = {
    "D": ["###.", "#..#", "#..#", "#..#", "###."],
    "R": ["###.", "#..#", "###.", "#.#.", "#..#"],
    "A": [".##.", "#..#", "####", "#..#", "#..#"],
    "W": ["#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
}


def parse(art):
    rows = art.strip("\n").split("\n")
    return [row.rstrip() for row in rows]


def mirror(rows):
    width = max(len(r) for r in rows)
    return [r.ljust(width)[::-1].rstrip() for r in rows]


class Canvas:
    def __init__(self):
        self.lit = [[0] * SIZE for _ in range(SIZE)]
        self.dark = [[0] * SIZE for _ in range(SIZE)]

    def stamp(self, rows, x0, y0):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                x, y = x0 + dx, y0 + dy
                if not (0 <= x < SIZE and 0 <= y < SIZE):
                    if ch != " ":
                        raise ValueError("shape leaves the 32 x 32 square")
                    continue
                if ch == "#":
                    self.lit[y][x] = 1
                elif ch == ".":
                    self.dark[y][x] = 1

    def stripe(self, first_row):
        """Turns every second row of lit pixels dark, starting at first_row."""
        for y in range(first_row % 2, SIZE, 2):
            for x in range(SIZE):
                if self.lit[y][x]:
                    self.lit[y][x] = 0
                    self.dark[y][x] = 1

    def bitmaps(self):
        source = [row[:] for row in self.lit]
        mask = [[0] * SIZE for _ in range(SIZE)]
        for y in range(SIZE):
            for x in range(SIZE):
                if self.dark[y][x]:
                    mask[y][x] = 1
                if not (self.lit[y][x] or self.dark[y][x]):
                    continue
                for yy in range(max(0, y - 1), min(SIZE, y + 2)):
                    for xx in range(max(0, x - 1), min(SIZE, x + 2)):
                        mask[yy][xx] = 1
        return source, mask


def shape_at(rows, anchor, hot):
    canvas = Canvas()
    canvas.stamp(rows, hot[0] - anchor[0], hot[1] - anchor[1])
    return canvas


def arrow(direction, hot, art=ARROW_LEFT):
    rows = parse(art)
    if direction == "left":
        return shape_at(rows, (0, 0), hot)
    rows = mirror(rows)
    return shape_at(rows, (len(rows[0]) - 1, 0), hot)


def draw_word(canvas, word, x0, y0):
    x = x0
    for letter in word:
        glyph = [row.replace(".", " ") for row in LETTERS[letter]]
        canvas.stamp(glyph, x, y0)
        x += len(LETTERS[letter][0]) + 2


def word_width(word):
    return sum(len(LETTERS[c][0]) for c in word) + 2 * (len(word) - 1)


def arrow_over_draw(direction, hot):
    canvas = arrow(direction, hot, SMALL_ARROW_LEFT)
    width = word_width("DRAW")
    x0 = hot[0] - width + 3 if direction == "right" else hot[0] - 3
    x0 = max(1, min(SIZE - 1 - width, x0))
    draw_word(canvas, "DRAW", x0, 16)
    return canvas


def busy_ball(frame, hot):
    """A ball of four alternating quarters, turned by 22.5 degrees a frame."""
    canvas = Canvas()
    cx, cy = hot
    turn = frame * math.pi / 8
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - cx, y - cy
            r = math.hypot(dx, dy)
            if r > 7.4:
                continue
            if r > 6.2:
                canvas.dark[y][x] = 1
                continue
            quarter = int(((math.atan2(dy, dx) + turn) % (2 * math.pi)) / (math.pi / 2))
            if quarter % 2 == 0 or r < 1.0:
                canvas.lit[y][x] = 1
            else:
                canvas.dark[y][x] = 1
    return canvas


def hand(kind, hot, striped=False):
    table = {
        "open": (OPEN_HAND, OPEN_HAND_ANCHOR),
        "closed": (CLOSED_HAND, CLOSED_HAND_ANCHOR),
        "small-open": (SMALL_OPEN_HAND, SMALL_OPEN_HAND_ANCHOR),
        "small-closed": (SMALL_CLOSED_HAND, SMALL_CLOSED_HAND_ANCHOR),
    }
    art, anchor = table[kind]
    canvas = shape_at(parse(art), anchor, hot)
    if striped:
        canvas.stripe(hot[1] + 1)
    return canvas


WHITE = "kWhite"
RED = "kRed"

# number: (canvas, hot spot, foreground colour); the background is black.
def all_cursors():
    cursors = {}
    cursors[0] = (arrow("left", (13, 7)), (13, 7), WHITE)
    for n in range(1, 9):
        cursors[n] = (busy_ball(n - 1, (7, 7)), (7, 7), WHITE)
    cursors[9] = (arrow("right", (19, 6)), (19, 6), WHITE)
    cursors[10] = (hand("open", (15, 13)), (15, 13), WHITE)
    cursors[11] = (hand("closed", (15, 12)), (15, 12), WHITE)
    cursors[12] = (hand("open", (16, 14), True), (16, 14), RED)
    cursors[13] = (hand("closed", (16, 14), True), (16, 14), RED)
    cursors[14] = (hand("small-open", (7, 6)), (7, 6), WHITE)
    cursors[15] = (hand("small-closed", (6, 2)), (6, 2), WHITE)
    cursors[16] = (hand("open", (17, 14), True), (17, 14), RED)
    cursors[17] = (hand("closed", (15, 14), True), (15, 14), RED)
    cursors[18] = (arrow_over_draw("left", (11, 1)), (11, 1), WHITE)
    cursors[19] = (arrow_over_draw("right", (23, 1)), (23, 1), WHITE)
    return cursors


def pack(bits):
    out = []
    for row in bits:
        for byte in range(SIZE // 8):
            value = 0
            for bit in range(8):
                if row[byte * 8 + bit]:
                    value |= 1 << bit
            out.append(value)
    return out


def c_bytes(values, indent="    "):
    lines = []
    for i in range(0, len(values), 16):
        lines.append(indent + ", ".join("0x%02x" % v for v in values[i:i + 16]) + ",")
    return "\n".join(lines)


DESCRIPTIONS = {
    0: "arrow pointing up and to the left",
    9: "arrow pointing up and to the right",
    10: "open hand",
    11: "closed hand",
    12: "open hand, striped",
    13: "closed hand, striped",
    14: "open hand, small, at the top left",
    15: "closed hand, small, at the top left",
    16: "open hand, striped",
    17: "closed hand, striped",
    18: "arrow pointing up and to the left above the word DRAW",
    19: "arrow pointing up and to the right above the word DRAW",
}


def main():
    out_path = sys.argv[1]
    preview = sys.argv[2] if len(sys.argv) > 2 else None
    cursors = all_cursors()
    parts = [
        "// Generated by tools/make_cursors.py; edit the drawings there and run",
        "//   python3 tools/make_cursors.py framework/WIBCursorData.cpp",
        "// The twenty cursor pictures: 32 x 32 source and mask bitmaps in X bitmap",
        "// order (4 bytes a row, rows top to bottom, lowest bit leftmost) and hot spots.",
        '#include "framework/WIBCursorData.h"',
        "",
        "const CursorBitmap kCursorBitmaps[kCursorCount] = {",
    ]
    for n in range(20):
        canvas, hot, colour = cursors[n]
        source, mask = canvas.bitmaps()
        what = DESCRIPTIONS.get(n, "spinning ball, frame %d of 8" % n)
        parts.append("  // %d: %s" % (n, what))
        parts.append("  {")
        parts.append("   {")
        parts.append(c_bytes(pack(source)))
        parts.append("   },")
        parts.append("   {")
        parts.append(c_bytes(pack(mask)))
        parts.append("   },")
        parts.append("   %d, %d, %s}," % (hot[0], hot[1], colour))
        if preview:
            with open("%s/cursor-%02d.txt" % (preview, n), "w") as f:
                for y in range(SIZE):
                    line = ""
                    for x in range(SIZE):
                        if (x, y) == hot:
                            line += "X" if source[y][x] else "x"
                        elif not mask[y][x]:
                            line += " "
                        else:
                            line += "#" if source[y][x] else "."
                    f.write(line.rstrip() + "\n")
    parts.append("};")
    with open(out_path, "w") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
