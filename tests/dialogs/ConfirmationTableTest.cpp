// The confirmations' texts and icons by number; number 0 asks nothing.
#include <gtest/gtest.h>

#include "shell/dialogs/DialogKit.h"

namespace {

// Number 0 gives back the second argument's value, 1 here, and this test starts no display at all.
TEST(Confirmation, NumberZeroGoesAheadWithoutAsking) { EXPECT_EQ(ConfirmAction(0, 1), 1); }

TEST(Confirmation, TextsAndIconsByNumber) {
  struct Row {
    int32_t number, title, message, icon;
  };
  // Each 11000s number takes the confirm icon and each 11100s number the info icon. Many numbers
  // share title 11103 and message 11104.
  const Row rows[] = {
      {11000, 9710, 9711, kConfirmIcon}, {11002, 9722, 9723, kConfirmIcon},
      {11004, 9712, 9713, kConfirmIcon}, {11005, 9714, 9715, kConfirmIcon},
      {11100, 11100, 11101, kInfoIcon},  {11101, 11103, 11104, kInfoIcon},
      {11104, 11103, 11104, kInfoIcon},  {11105, 11103, 11108, kInfoIcon},
      {11106, 11103, 11105, kInfoIcon},  {11107, 11103, 11106, kInfoIcon},
      {11108, 11103, 11104, kInfoIcon},  {11110, 11103, 11104, kInfoIcon},
      {11111, 11103, 11106, kInfoIcon},  {11112, 11103, 11106, kInfoIcon},
      {11113, 11103, 11109, kInfoIcon},  {11114, 11100, 11102, kInfoIcon},
      {11115, 11103, 11105, kInfoIcon},  {11116, 11103, 11104, kInfoIcon},
      {11117, 11103, 11104, kInfoIcon},  {11118, 11103, 11110, kInfoIcon},
      {11119, 11103, 11104, kInfoIcon},  {11122, 11103, 11104, kInfoIcon},
  };
  for (const Row& row : rows) {
    int32_t title = 0, message = 0, icon = 0;
    // The lookup must know every row's number. Otherwise the test stops, since the outputs would
    // mean nothing.
    ASSERT_TRUE(ConfirmationStrings(row.number, &title, &message, &icon)) << row.number;
    EXPECT_EQ(title, row.title) << row.number;
    EXPECT_EQ(message, row.message) << row.number;
    EXPECT_EQ(icon, row.icon) << row.number;
  }
  int32_t title = 0, message = 0, icon = 0;
  // 11003 lies between known numbers but has no entry. The lookup fails rather than borrowing a
  // neighbour's texts.
  EXPECT_FALSE(ConfirmationStrings(11003, &title, &message, &icon));
}

}  // namespace
