// The score box's three columns for a number: leading zeros blank, the
// minus sign just left of the first digit shown.
#include <gtest/gtest.h>

#include "engine/table/ScoreBox.h"

namespace {

TEST(ScoreBox, DigitsOfTheThreeColumns) {
  const int16_t B = kBlankDigit, M = kMinusDigit;
  struct Case {
    int16_t n;
    int16_t digits[3];
  };
  const Case cases[] = {
      {0, {B, B, 0}},   {7, {B, B, 7}},   {52, {B, 5, 2}},  {100, {1, 0, 0}},
      {999, {9, 9, 9}}, {-5, {B, M, 5}},  {-45, {M, 4, 5}}, {-99, {M, 9, 9}},
      {105, {1, 0, 5}},
  };
  for (const Case& c : cases) {
    int16_t got[3];
    ScoreDigits(c.n, got);
    EXPECT_EQ(got[0], c.digits[0]) << c.n;
    EXPECT_EQ(got[1], c.digits[1]) << c.n;
    EXPECT_EQ(got[2], c.digits[2]) << c.n;
  }
  const WIBRect box = ScoreBoxAround(8, 8);
  EXPECT_EQ(box.top, 5);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.bottom, 51);
  EXPECT_EQ(box.right, 95);
}

}  // namespace
