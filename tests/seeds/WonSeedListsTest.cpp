// The default won-seed lists of data/QEL.txt (strings 11000 + game type),
// from which the winnable-deals mode deals: every list reads cleanly, holds
// no seed twice and no more than a list may hold, and the seeds listed are
// deals that are won through the engine's own deal, rules and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/NewGame.h"
#include "framework/StringResources.h"
#include "support/HeadlessGame.h"
#include "support/StoredWins.h"

namespace {

constexpr int32_t kFirstListString = 11000;
constexpr size_t kMaxSeeds = 300;

struct SeedList {
  bool readable = false;
  std::string problem;
  std::vector<uint32_t> seeds;
};

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads a list text strictly: a decimal count, then exactly that many
// hexadecimal seeds, each after one blank, and nothing else.
SeedList ReadList(const std::string& text) {
  SeedList list;
  size_t at = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') at++;
  if (at == 0 || at > 3) {
    list.problem = "no count at the start";
    return list;
  }
  const size_t count = std::stoul(text.substr(0, at));
  while (at < text.size()) {
    if (text[at] != ' ') {
      list.problem = "a seed not preceded by one blank at " + std::to_string(at);
      return list;
    }
    const size_t start = ++at;
    while (at < text.size() && IsHexDigit(text[at])) at++;
    if (at == start || at - start > 8) {
      list.problem = "not a 32-bit hexadecimal seed at " + std::to_string(start);
      return list;
    }
    list.seeds.push_back(static_cast<uint32_t>(std::stoul(text.substr(start, at - start), nullptr, 16)));
  }
  if (list.seeds.size() != count) {
    list.problem = "count " + std::to_string(count) + " but " + std::to_string(list.seeds.size()) +
                   " seeds";
    return list;
  }
  list.readable = true;
  return list;
}

class WonSeedLists : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadStringResources(QEL_DATA_DIR "/QEL.txt"); }

  static SeedList ListOf(int16_t type) {
    const char* text = nullptr;
    if (!GetIndString(kFirstListString + type, &text) || !text) return SeedList();
    return ReadList(text);
  }
};

TEST(SeedListText, ReaderAcceptsOnlyTheListForm) {
  struct Case {
    const char* text;
    bool readable;
    size_t seeds;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"3 1a 2b 3c", true, 3},
      {"1 ffffffff", true, 1},
      {"3 1a", false, 0},          // fewer seeds than counted
      {"1 1a 2b", false, 0},       // more
      {"2 1a  2b", false, 0},      // two blanks
      {"1 100000000", false, 0},   // beyond 32 bits
      {"1 xyz", false, 0},
      {"", false, 0},
      {"-1", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SeedList list = ReadList(c.text);
    EXPECT_EQ(list.readable, c.readable) << list.problem;
    if (c.readable) {
      EXPECT_EQ(list.seeds.size(), c.seeds);
    }
  }
}

TEST_F(WonSeedLists, EveryTypeHasAListThatReadsWithUniqueSeedsWithinTheLimit) {
  for (int16_t type = 0; type < kNumGameTypes; type++) {
    SCOPED_TRACE("game type " + std::to_string(type));
    const char* text = nullptr;
    ASSERT_TRUE(GetIndString(kFirstListString + type, &text) && text);
    const SeedList list = ReadList(text);
    ASSERT_TRUE(list.readable) << list.problem;
    EXPECT_LE(list.seeds.size(), kMaxSeeds);
    const std::set<uint32_t> unique(list.seeds.begin(), list.seeds.end());
    EXPECT_EQ(unique.size(), list.seeds.size()) << "a seed listed twice";
  }
  // The two rule sets the program plays have seeds to deal from.
  EXPECT_FALSE(ListOf(kFreeCellGameType).seeds.empty());
  EXPECT_FALSE(ListOf(kKlondikeGameType).seeds.empty());
}

TEST_F(WonSeedLists, ListedSeedsAreWonThroughTheEngine) {
  qeltest::HeadlessGame game;
  std::set<int16_t> typesShown;
  for (const qeltest::StoredWin& win : qeltest::StoredWins()) {
    SCOPED_TRACE("game type " + std::to_string(win.type) + ", seed " + std::to_string(win.seed));
    const std::vector<uint32_t> listed = ListOf(win.type).seeds;
    EXPECT_NE(std::find(listed.begin(), listed.end(), win.seed), listed.end()) << "not listed";
    game.Deal(win.type, win.seed, true);
    int step = 0;
    for (const qeltest::PlayerMove& move : qeltest::ParseMoves(win.moves)) {
      step++;
      if (move.from != 1) {
        ASSERT_EQ(gGame->ValidMove(move.from, move.index, move.to,
                                   gGame->GetPile(move.to)->GetNumCards()),
                  1)
            << "move " << step << " refused";
      }
      qeltest::MakeMove(move);
    }
    EXPECT_EQ(gGame->CountFoundationCards(), 52);
    typesShown.insert(win.type);
  }
  EXPECT_EQ(typesShown, (std::set<int16_t>{kFreeCellGameType, kKlondikeGameType}));
}

}  // namespace
