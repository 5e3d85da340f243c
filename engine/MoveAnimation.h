// Card flights: a moved card (or sub-pile) travels from where it is to its
// new place along a cubic curve, in the time and style of its move kind.
//
// A flight runs to its end inside the call, one frame per new reading of
// GetMilliseconds at most (sleeping until the clock moves on); every
// frame is composed in gOffscreen2 over the table of gOffscreen1 and copied
// to the main window at once.  The CGame operations that choose the style of
// a move (AnimateCardMove, AnimateCardsMove, FlyCard*, FlyCards*) are
// declared in engine/CGame.h.
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

// Coefficients of the curve of one flight: the left edge of the flying
// rectangle is ((aH t + bH) t + cH) t + dH and its top edge the same with the
// V coefficients, for t from 0 (start) to 1 (end).
struct FlightCurve {
  float aH, bH, cH, dH;
  float aV, bV, cV, dV;
};

// Flight time in milliseconds of a move kind, or 0 for a kind that has none
// (one card: kinds 0-7, 9 and 10; a sub-pile: kinds 0-7).
uint32_t CardFlightDuration(int16_t kind);
uint32_t PileFlightDuration(int16_t kind);

// The flight of one card from fromRect to toRect.  velocity (pixels) is the
// launch direction; it is scaled by 8 and clamped to -500..500 in place.
void AnimateCardMove(int16_t rank, int16_t suit, const WIBRect* fromRect,
                     const WIBRect* toRect, WIBPoint* velocity, int16_t kind);
// The flight of a sub-pile of count cards (ranks and suits at entries
// 1..count, the lowest card first) whose cards lie spacing pixels apart.
void AnimatePileMove(int16_t count, const int16_t ranks[], const int16_t suits[],
                     const WIBRect* fromRect, const WIBRect* toRect, WIBPoint* velocity,
                     int16_t spacing, int16_t kind);

// The cubic Hermite curve from start (tangent velocity) to end (tangent 0).
void ComputeFlightCurve(const WIBPoint* start, const WIBPoint* end, const WIBPoint* velocity,
                        FlightCurve* curve);
float EvalCubic(float a, float b, float c, float d, float t);
// The card-sized rectangle at t on the curve.
void CardRectOnCurve(WIBRect* out, float t, const FlightCurve& curve);
// A card-wide rectangle of the given height at t on the curve.
void PileRectOnCurve(int16_t height, WIBRect* out, float t, const FlightCurve& curve);

// Renders the moving-pile image: count cards (ranks and suits at entries
// 1..count, the lowest card first) face up, spacing pixels apart, into the
// moving-pile view; the draw command's target is gOffscreen1 after.
void RenderMovingPile(int16_t count, const int16_t ranks[], const int16_t suits[], int16_t spacing);

// Copies the moving-pile image (count cards, spacing apart) into the draw
// command's current target view at dst's top-left.
void DrawMovingPile(int16_t count, int16_t spacing, const WIBRect* dst);

// The start velocity of a move the program makes itself: length 40, turned
// 45 degrees off the straight line from the card's centre at fromRect to the
// centre of toRect.
WIBPoint MadeUpVelocity(const WIBRect* fromRect, const WIBRect* toRect);
