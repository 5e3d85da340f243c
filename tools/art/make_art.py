#!/usr/bin/python3
"""Makes every picture of the game's data folder: data/pixmaps/*.xpm and the
picture lines of the string-resource file (the picture block of data/QEL.txt).

usage: tools/art/make_art.py [PIXMAP_DIR [BLOCK_FILE]]

PIXMAP_DIR defaults to data/pixmaps. With BLOCK_FILE the picture block is
written to that file alone and data/QEL.txt is left as it is (the tests use
this to compare a fresh run with the committed files).

Needs Python 3 with Debian's python3-pil and python3-numpy, and the DejaVu
fonts (fonts-dejavu-core, fonts-dejavu-extra). The output depends only on
this folder's code: every random choice is seeded.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import backs        # noqa: E402
import faces        # noqa: E402
import picture_script as P  # noqa: E402
import tablepics as T  # noqa: E402


def pictures():
  """(number, file name, what it is, maker) for every picture, in number
  order."""
  card_faces = faces.all_faces()
  back_list = backs.all_backs()
  items = [
    (700 + n, "redeals_%d.xpm" % n, "redeals-left mark %d on the redeal button" % n,
     lambda n=n: T.overlay_digit(n)) for n in (1, 2)
  ]
  items += [
    (750, "growbox.xpm", "resize grip", T.grow_box),
    (800, "redeal.xpm", "redeal button on the empty stock", lambda: T.redeal_button(False)),
    (801, "redeal_pressed.xpm", "redeal button, pressed", lambda: T.redeal_button(True)),
    (1500, "pile_indent.xpm", "empty-pile indentation", T.pile_indentation),
  ]
  items += [(2001 + i, "back_%02d.xpm" % i, "card back of game type %d" % i,
             lambda b=b: b) for i, b in enumerate(back_list)]
  items += [
    (3000, "farewell.xpm", "credits and the picture on quitting",
     lambda: T.credits_picture(card_faces)),
    (3001, "five_deals.xpm", "picture after five deals", lambda: T.popup_picture(card_faces, 1)),
    (3002, "ten_deals.xpm", "picture after ten deals", lambda: T.popup_picture(card_faces, 2)),
    (5000, "stack_side.xpm", "stack side tile", lambda: T.stack_side(True)),
    (5001, "stack_bottom.xpm", "stack bottom tile", lambda: T.stack_side(False)),
    (6001, "bg_felt.xpm", "background: green baize", T.felt),
    (6002, "bg_clubs_spades.xpm", "background: clubs and spades", T.clubs_spades),
    (6003, "bg_granite.xpm", "background: granite", T.granite),
    (6004, "bg_hearts_diamonds.xpm", "background: hearts and diamonds", T.hearts_diamonds),
    (6005, "bg_wood.xpm", "background: wooden boards", T.wood),
    (6006, "bg_clouds.xpm", "background picture: clouds", T.clouds),
    (8100, "btn_deal.xpm", "new-deal button", lambda: T.toolbar_button(8100)),
    (8101, "btn_deal_pressed.xpm", "new-deal button, pressed", lambda: T.toolbar_button(8101)),
    (8102, "btn_giveup.xpm", "give-up button", lambda: T.toolbar_button(8102)),
    (8103, "btn_giveup_pressed.xpm", "give-up button, pressed", lambda: T.toolbar_button(8103)),
    (8104, "btn_help.xpm", "help button", lambda: T.toolbar_button(8104)),
    (8105, "btn_help_pressed.xpm", "help button, pressed", lambda: T.toolbar_button(8105)),
  ]
  items += [(10000 + d, "digit_%d.xpm" % d, "score digit %d" % d, lambda d=d: T.digit(d))
            for d in range(10)]
  items += [
    (10010, "score_indent.xpm", "score-box indentation", T.score_indentation),
    (10013, "digit_minus.xpm", "score minus sign", lambda: T.digit(13)),
    (13002, "cards.xpm", "card faces", lambda: faces.sheet(card_faces)),
    (13005, "cards_hilite1.xpm", "card faces, first highlight",
     lambda: faces.sheet(card_faces, faces.HILITE_1)),
    (13006, "cards_hilite2.xpm", "card faces, second highlight",
     lambda: faces.sheet(card_faces, faces.HILITE_2)),
    (30000, "alt_deck_face.xpm", "special-deck face", T.special_face),
    (32100, "title.xpm", "title, splash and about picture", lambda: T.title_picture(card_faces)),
  ]
  return sorted(items)


HEADER = """\
// Pictures of the table, made by tools/art/make_art.py (do not edit by hand:
// run the script again).  Files live in the pixmaps folder.
//
// 13002 normal faces, 13005 and 13006 the two highlighted renderings:
// 13 ranks across (ace to king) by 4 suits down (spades, clubs, diamonds,
// hearts), 108 x 150 a card.  2001 + t is the card back of game type t.
"""


BEGIN = "// --- pictures: begin (made by tools/art/make_art.py) ---"
END = "// --- pictures: end ---"


def main():
  lines = P.write_pictures(P.pixmap_dir(), pictures(), HEADER, listing=24)
  if len(sys.argv) > 2:
    with open(sys.argv[2], "w", encoding="utf-8") as f:
      f.write(P.block(BEGIN, END, lines))
  else:
    P.write_block(P.RESOURCES, BEGIN, END, lines)


if __name__ == "__main__":
  main()
