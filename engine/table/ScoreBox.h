// The score box: three digit pictures in a sunken frame, 90 x 46 pixels
// around the first digit's point.  Digits are pictures 10000 + d (d 0..9,
// 13 the minus sign; 11 is a blank place).  Each digit stands centred in a
// 25-pixel column; the columns start at h, h + 26 and h + 52.
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

enum : int16_t {
  kMinusDigit = 13,
  kBlankDigit = 11,
  kDigitColumnWidth = 25,
  kDigitColumnStep = 26,
};

// The box around a first-digit point (v, h): (v - 3, h - 3, v + 43, h + 87).
WIBRect ScoreBoxAround(int16_t v, int16_t h);

// The pictures of the three columns for n (-99..999): the minus sign stands
// just left of the first digit shown; leading zeros are blank.
void ScoreDigits(int16_t n, int16_t out[3]);

// Draws one digit picture centred in the column starting at `at` into
// gOffscreen1; the blank code draws nothing.
void DrawDigit(int16_t digit, const WIBPoint* at);
