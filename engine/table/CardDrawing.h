// Drawing a card, a card back, an empty pile or a deck's button face into the
// draw command's current target view, and the table's drawing colours.
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

// Corner size of every card outline and card mask (8).
extern int16_t gCardCornerRadius;

// faceUp 0: the card back; rank > 0: the face of (suit, rank) in the
// command's variant; rank <= 0: the background shows in rect.
void DrawCard(int16_t rank, int16_t suit, WIBRect* rect, int faceUp);
// As DrawCard but the face is scaled into rect inset by 4 through a 50 %
// stipple; suit <= 0 with a rank draws nothing; rank <= 0 erases rect.
void DrawDimmedCard(int16_t rank, int16_t suit, WIBRect* rect, int faceUp);
void DrawCardBack(WIBRect* rect);
// The background with the pile indentation framed 4 pixels inside rect.
void DrawEmptyPile(WIBRect* rect);
// Makes gOffscreen1 the current target; state 0 draws nothing, otherwise
// picture 800 (801 when pressed) is centred in rect and dst holds its place.
void DrawButtonFace(WIBRect* rect, int pressed, int16_t state);
// Shadows are not drawn; only a debug note.
void DrawShadow(WIBRect* rect);

// Fills gDrawColors.
void InitDrawColors();
