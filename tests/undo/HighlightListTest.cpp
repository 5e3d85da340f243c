// The highlight list: the key table, rank and suit highlights, hints that
// never replace them, the invalid number, the full list and the key release.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "framework/SystemServices.h"
#include "support/HeadlessGame.h"

namespace {

TEST(HighlightKeys, EachCharacterGivesItsNumber) {
  // Each character in a row's string must map to that row's number: ranks 1 to 13 by letter, digit
  // or shifted digit, and the suit letters S, C, D and H to -1 through -4.
  const std::vector<std::pair<std::string, int16_t>> table = {
      {"Aa1!", 1},  {"2@", 2},  {"3#", 3},   {"4$", 4},   {"5%", 5},   {"6^", 6},
      {"7&", 7},    {"8*", 8},  {"9(", 9},   {"0)", 10},  {"Jj", 11},  {"Qq", 12},
      {"Kk", 13},   {"Ss", -1}, {"Cc", -2},  {"Dd", -3},  {"Hh", -4},
      // Space is the stock turn, not a highlight; every other key gives 0.
      {std::string(" bBzZmM-=\x08\xe1\xe2", 13), 0},
      {std::string(1, '\0'), 0}};
  for (const auto& row : table) {
    for (char c : row.first) {
      // The uint8_t cast passes bytes above 127 as positive values rather than as sign-extended
      // chars.
      EXPECT_EQ(CCardList::KeyToHiliteNumber(uint8_t(c)), row.second)
          << "key " << int(uint8_t(c));
    }
  }
}

class HighlightList : public ::testing::Test {
 protected:
  // Every face-up card of piles 2..numPiles that matches.
  template <typename Match>
  static std::vector<std::pair<int16_t, int16_t>> FaceUpCards(Match match) {
    std::vector<std::pair<int16_t, int16_t>> cards;
    // Scans from pile 2 onward, skipping pile 1, with 1-based card indices, in pile-then-card
    // order; the comparison with Entries is order-sensitive, so the list must be built in this
    // same order.
    for (int16_t p = 2; p <= gGame->GetNumPiles(); p++) {
      CPile* pile = gGame->GetPile(p);
      for (int16_t i = 1; i <= pile->GetNumCards(); i++) {
        int16_t rank, suit;
        pile->GetCard(i, &rank, &suit);
        if (pile->IsCardFaceUp(i) && match(rank, suit)) cards.push_back({p, i});
      }
    }
    return cards;
  }
  static std::vector<std::pair<int16_t, int16_t>> Entries() {
    std::vector<std::pair<int16_t, int16_t>> entries;
    for (int16_t i = 0; i < gHiliteList.GetCount(); i++) {
      // Every entry these tests produce must be of the plain kind.
      EXPECT_EQ(gHiliteList.GetKind(i), kHiliteKindPlain);
      entries.push_back({gHiliteList.GetPile(i), gHiliteList.GetCard(i)});
    }
    return entries;
  }

  // No table buffers: the highlights are listed, not drawn.
  qeltest::HeadlessGame game_{4, qeltest::HeadlessGame::kNoBuffers};
};

TEST_F(HighlightList, RankAndSuitHighlightEveryFaceUpMatch) {
  game_.Deal(kFreeCellGameType, 11, false);
  gHiliteList.SetHiliteNumber(13);
  EXPECT_EQ(Entries(), FaceUpCards([](int16_t rank, int16_t) { return rank == 13; }));
  // FreeCell deal 11 shows all four kings face up, so rank 13 gives exactly four entries.
  ASSERT_EQ(gHiliteList.GetCount(), 4);

  gHiliteList.SetHiliteNumber(-4);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), -4);
  EXPECT_EQ(Entries(), FaceUpCards([](int16_t, int16_t suit) { return suit == 4; }));

  // Face-down cards are never highlighted.
  game_.Deal(kKlondikeGameType, 11, false);
  gHiliteList.SetHiliteNumber(-1);
  // Key S maps to -1, which matches suit 1; Klondike deals some of that suit's 13 cards face down,
  // so fewer than 13 are listed.
  EXPECT_EQ(Entries(), FaceUpCards([](int16_t, int16_t suit) { return suit == 1; }));
  EXPECT_LT(gHiliteList.GetCount(), 13);
}

TEST_F(HighlightList, HintsNeverReplaceARankHighlightButARankReplacesHints) {
  game_.Deal(kFreeCellGameType, 11, false);
  gHiliteList.SetHiliteNumber(kHilitePlayable);
  // The playable hint must list at least one card, so that a later rank request visibly replaces a
  // non-empty list.
  ASSERT_EQ(gHiliteList.GetHiliteNumber(), kHilitePlayable);
  ASSERT_GT(gHiliteList.GetCount(), 0);

  gHiliteList.SetHiliteNumber(7);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 7);
  EXPECT_EQ(Entries(), FaceUpCards([](int16_t rank, int16_t) { return rank == 7; }));

  gHiliteList.SetHiliteNumber(kHilitePlayable);
  // Asking for the hint while rank 7 is shown keeps both the number and its four entries; only 0
  // clears them.
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 7);
  EXPECT_EQ(gHiliteList.GetCount(), 4);

  gHiliteList.SetHiliteNumber(0);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 0);
  EXPECT_EQ(gHiliteList.GetCount(), 0);
}

TEST_F(HighlightList, AnInvalidNumberClearsTheHighlightAndStays) {
  game_.Deal(kFreeCellGameType, 11, false);
  gHiliteList.SetHiliteNumber(1);
  ASSERT_GT(gHiliteList.GetCount(), 0);
  // 20 matches no rank or suit: the number is stored as given, but the list is left empty.
  gHiliteList.SetHiliteNumber(20);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 20);
  EXPECT_EQ(gHiliteList.GetCount(), 0);
}

TEST_F(HighlightList, Holds104EntriesAndIgnoresMore) {
  gHiliteList.Clear();
  // Adds 105 entries to pile 2; the list stops at 104, so the last add is dropped and the 0-based
  // entry 103 holds card 104.
  for (int16_t i = 1; i <= 105; i++) gHiliteList.Add(2, i, 5);
  EXPECT_EQ(gHiliteList.GetCount(), 104);
  EXPECT_EQ(gHiliteList.GetCard(103), 104);
}

TEST_F(HighlightList, AKeysHighlightEndsWhenTheKeyIsUp) {
  game_.Deal(kFreeCellGameType, 11, false);
  gLastKey = 'k';
  gHiliteList.SetKey('k');
  gHiliteList.SetHiliteNumber(13);
  // ReleaseKey compares gLastKey with the stored key; while they are equal, nothing changes.
  gHiliteList.ReleaseKey();  // still held
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 13);

  gLastKey = ' ';  // released
  // Once they differ, the number is reset to 0, the list is emptied and the stored key becomes '
  // '.
  gHiliteList.ReleaseKey();
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 0);
  EXPECT_EQ(gHiliteList.GetCount(), 0);
  EXPECT_EQ(gHiliteList.GetKey(), ' ');

  // Clearing the list keeps the key that set it.
  gHiliteList.SetKey('q');
  gHiliteList.Clear();
  EXPECT_EQ(gHiliteList.GetKey(), 'q');
}

}  // namespace
