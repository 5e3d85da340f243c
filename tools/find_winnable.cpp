// Finds deal seeds that can be won, for the default won-seed lists of
// data/QEL.txt (strings 11000 + game type), from which the winnable-deals
// mode deals.
//
// Each candidate seed is dealt exactly as the program deals it (the new-game
// operation on a table without a display) and played with the program's own
// rules and moves: ValidMove decides every move, the moves are the ones the
// mouse makes (a card or a run flung at a pile, a click on the stock), and
// automatic play runs after them as the program runs it with the option on.
// A best-first search over the positions, with a node limit, looks for a
// win; only seeds it won are listed.  A win found with automatic play on is
// also a win without it: every card automatic play moves, the player may move
// by hand.
//
//   find_winnable [options]
//     --want N       seeds to list per searched type (default 300, at most 300)
//     --nodes N      positions the search may make per seed (default 200000)
//     --first S      first candidate seed (default 1); candidates are
//                    S, S + 1, S + 2, ...
//     --tries N      candidates per type at most (default 2000)
//     --type T       search only type T (10 or 12) and print its line
//     --update FILE  replace the block of won-seed lists in FILE (data/QEL.txt)
//                    instead of printing it
//     --solution T S print the winning moves for type T and seed S
//     --data DIR     the data folder (default: the repository's data folder)
//     --verbose      report every seed tried
//
// Moves are printed as "from.index>to" (the card at index of pile from, with
// the cards on it, onto pile to) and "s" for a click on the stock.
//
// The lists in data/QEL.txt were written by:
//   build/tools/find_winnable --update data/QEL.txt
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <queue>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/CFreeCell.h"
#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/NewGame.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/StringResources.h"
#include "framework/SystemServices.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "tools/SilentViews.h"

#ifndef QEL_FIND_DATA_DIR
#define QEL_FIND_DATA_DIR "data"
#endif

namespace {

constexpr int16_t kFirstListString = 11000;
constexpr int kMaxListedSeeds = 300;
constexpr int16_t kStockClick = 1;  // a move from pile 1: a click on the stock

// The first and last lines of the block the tool writes into QEL.txt.
const char kBlockBegin[] = "// Default won-seed lists, written by tools/find_winnable";
const char kBlockEnd[] = "// End of the default won-seed lists.";

// A millisecond clock that jumps a second ahead on every reading, so that
// the short waits of a card turned over in place end at once.
uint32_t gClockNow = 0;
uint32_t JumpingClock() { return gClockNow += 1000; }

struct Move {
  int16_t from;
  int16_t index;
  int16_t to;
};

std::string MoveText(const Move& move) {
  if (move.from == kStockClick) return "s";
  return std::to_string(move.from) + "." + std::to_string(move.index) + ">" +
         std::to_string(move.to);
}

// A card as one byte: face up x 128 + (suit - 1) x 16 + rank.
uint8_t CardCode(const CCard* card) {
  return static_cast<uint8_t>((card->faceUp ? 128 : 0) + (card->suit - 1) * 16 + card->rank);
}

// The whole table: for each pile its card count, then its cards bottom first.
using Position = std::vector<uint8_t>;

Position TakePosition() {
  Position position;
  position.reserve(52 + gGame->numPiles);
  for (int16_t p = 1; p <= gGame->numPiles; p++) {
    CPile* pile = gGame->GetPile(p);
    const int16_t n = pile->GetNumCards();
    position.push_back(static_cast<uint8_t>(n));
    for (int16_t i = 1; i <= n; i++) position.push_back(CardCode(pile->GetCardRecord(i)));
  }
  return position;
}

// Puts the cards of a position back on the piles (as a saved deal is
// restored), touching only the piles that differ.
void RestorePosition(const Position& position) {
  size_t at = 0;
  for (int16_t p = 1; p <= gGame->numPiles; p++) {
    CPile* pile = gGame->GetPile(p);
    const int16_t n = position[at++];
    bool same = pile->GetNumCards() == n;
    for (int16_t i = 1; same && i <= n; i++)
      same = CardCode(pile->GetCardRecord(i)) == position[at + i - 1];
    if (!same) {
      pile->SetNumCards(n);
      for (int16_t i = 1; i <= n; i++) {
        const uint8_t code = position[at + i - 1];
        pile->GetCardRecord(i)->Set(code & 15, ((code >> 4) & 3) + 1, code >> 7, 0);
      }
    }
    at += n;
  }
}

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash * 0xFF51AFD7ED558CCDull;
}

uint64_t HashBytes(const uint8_t* bytes, size_t n) {
  uint64_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < n; i++) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// The position's identity for the search.  In FreeCell the order of the free
// cells and of the columns does not matter to the play, so they are sorted.
uint64_t PositionKey(const Position& position) {
  if (gGameType != kFreeCellGameType) return HashBytes(position.data(), position.size());
  std::vector<uint64_t> columns, cells;
  uint64_t rest = 0;
  size_t at = 0;
  for (int16_t p = 1; p <= gGame->numPiles; p++) {
    const int16_t n = position[at];
    const uint64_t hash = HashBytes(&position[at], n + 1);
    if (p >= CFreeCell::kFirstColumn && p <= CFreeCell::kLastColumn)
      columns.push_back(hash);
    else if (p >= CFreeCell::kFirstCell && p <= CFreeCell::kLastCell)
      cells.push_back(hash);
    else
      rest = Mix(rest, hash);
    at += n + 1;
  }
  std::sort(columns.begin(), columns.end());
  std::sort(cells.begin(), cells.end());
  uint64_t key = rest;
  for (uint64_t hash : columns) key = Mix(key, hash);
  key = Mix(key, 0x5A5A);
  for (uint64_t hash : cells) key = Mix(key, hash);
  return key;
}

bool IsPlayPile(int16_t p) { return p >= 2 && p < gGame->firstFoundation; }
bool IsFreeCell(int16_t p) {
  return gGameType == kFreeCellGameType && p >= CFreeCell::kFirstCell && p <= CFreeCell::kLastCell;
}

// Every move the player could make now with the mouse, as the rules allow
// it: a card that can be picked up (FreeCell: any card of a column or cell;
// Klondike: a face-up tableau card or the waste's top card), with the cards
// on it, onto every pile ValidMove accepts; and a click on the stock when it
// changes something.  Moves that only shuffle between equivalent empty
// places are left out.
std::vector<Move> PlayerMoves() {
  std::vector<Move> moves;
  const bool freeCell = gGameType == kFreeCellGameType;
  const int16_t n = gGame->numPiles;
  for (int16_t from = 2; from < gGame->firstFoundation; from++) {
    CPile* pile = gGame->GetPile(from);
    const int16_t count = pile->GetNumCards();
    int16_t lowest = 1;
    if (!freeCell && from == gGame->wasteIndex) lowest = count;  // only its top card shows
    for (int16_t i = std::max<int16_t>(lowest, 1); i <= count; i++) {
      if (!pile->IsCardFaceUp(i)) continue;
      bool triedEmptyCell = false, triedEmptyColumn = false;
      for (int16_t to = 2; to <= n; to++) {
        if (to == from || to == gGame->wasteIndex) continue;
        const int16_t toCount = gGame->GetPile(to)->GetNumCards();
        const bool emptyPlace = toCount == 0 && IsPlayPile(to);
        if (emptyPlace) {
          if (IsFreeCell(from) && IsFreeCell(to)) continue;
          if (i == 1 && !IsFreeCell(from) && from != gGame->wasteIndex) continue;
          bool& tried = IsFreeCell(to) ? triedEmptyCell : triedEmptyColumn;
          if (tried) continue;
          if (gGame->ValidMove(from, i, to, toCount) == 1) {
            tried = true;
            moves.push_back({from, i, to});
          }
          continue;
        }
        if (gGame->ValidMove(from, i, to, toCount) == 1) moves.push_back({from, i, to});
      }
    }
  }
  gTooManyCards = 0;
  if (gGame->wasteIndex != 0 && (gGame->GetPile(kStockClick)->GetNumCards() > 0 ||
                                 gGame->GetPile(gGame->wasteIndex)->GetNumCards() > 0)) {
    moves.push_back({kStockClick, 0, kStockClick});
  }
  return moves;
}

// Makes the move as the mouse makes it: a card or run flung at the pile, or
// a click on the stock.  Automatic play follows as in the program.
void MakeMove(const Move& move) {
  if (move.from == kStockClick) {
    gGame->ClickStock(0);
  } else {
    gGame->SendCards(move.from, move.index, move.to, kMoveFling);
  }
  // The history is not needed here; keep it from growing without end.
  if (gUndoManager.GetCount() > 900) gUndoManager.Reset();
}

bool Won() { return gGame->CountFoundationCards() == gGame->cardsToWin; }

// How far the position looks from a win (smaller is better): cards not yet
// home count most, then face-down cards, then how deep the next card of each
// suit is buried, less the free places.
int Distance(const Position& position) {
  int home = 0, faceDown = 0, freePlaces = 0, buried = 0;
  int next[5] = {0, 1, 1, 1, 1};  // the rank each suit needs next
  size_t at = 0;
  for (int16_t p = 1; p <= gGame->numPiles; p++) {
    const int n = position[at];
    if (p >= gGame->firstFoundation) {
      home += n;
      if (n > 0) next[((position[at + n] >> 4) & 3) + 1] = (position[at + n] & 15) + 1;
    }
    at += n + 1;
  }
  at = 0;
  for (int16_t p = 1; p <= gGame->numPiles; p++) {
    const int n = position[at];
    if (IsPlayPile(p) && p != gGame->wasteIndex) {
      if (n == 0) freePlaces += IsFreeCell(p) ? 1 : 2;
      for (int i = 1; i <= n; i++) {
        const uint8_t code = position[at + i];
        if (!(code & 128)) faceDown++;
        if ((code & 15) == next[((code >> 4) & 3) + 1]) buried += n - i;
      }
    }
    at += n + 1;
  }
  return 4 * (52 - home) + 3 * faceDown + buried - freePlaces;
}

struct Node {
  Position position;
  int32_t parent;
  Move move;
};

struct SearchResult {
  bool won = false;
  long nodes = 0;
  std::vector<Move> moves;
};

// Deals the seed as the program deals it: a fresh deal of the type, then the
// same seed dealt again, which is what a deal from that seed is.
void Deal(int16_t type, uint32_t seed) {
  gGameType = static_cast<uint16_t>(type);
  gAutoPlayOption = 1;
  NewGame(0, 0);
  gGame->seed = seed;
  NewGame(0, 1);
  gUndoManager.Reset();
}

// Best-first search from the dealt position: the position nearest a win is
// taken next (the newest among equals), every position is visited once, and
// the search gives up after nodeLimit positions.
SearchResult Search(long nodeLimit) {
  SearchResult result;
  if (Won()) {
    result.won = true;
    return result;
  }
  std::vector<Node> nodes;
  std::unordered_set<uint64_t> seen;
  // (distance, minus the node's number): the smallest comes first, so among
  // equally near positions the newest.
  using Entry = std::pair<int, int32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  nodes.push_back({TakePosition(), -1, {0, 0, 0}});
  seen.insert(PositionKey(nodes[0].position));
  open.push({Distance(nodes[0].position), 0});
  int32_t winner = -1;
  while (!open.empty() && winner < 0 && static_cast<long>(nodes.size()) < nodeLimit) {
    const int32_t current = -open.top().second;
    open.pop();
    RestorePosition(nodes[current].position);
    const std::vector<Move> moves = PlayerMoves();
    for (const Move& move : moves) {
      RestorePosition(nodes[current].position);
      MakeMove(move);
      Position next = TakePosition();
      if (!seen.insert(PositionKey(next)).second) continue;
      const int distance = Distance(next);
      nodes.push_back({std::move(next), current, move});
      const int32_t id = static_cast<int32_t>(nodes.size() - 1);
      if (Won()) {
        winner = id;
        break;
      }
      open.push({distance, -id});
    }
  }
  result.nodes = static_cast<long>(nodes.size());
  if (winner < 0) return result;
  result.won = true;
  for (int32_t at = winner; nodes[at].parent >= 0; at = nodes[at].parent)
    result.moves.push_back(nodes[at].move);
  std::reverse(result.moves.begin(), result.moves.end());
  return result;
}

// Plays the moves on a fresh deal of the seed through the rules again: true
// when every move is allowed and the deal ends won.
bool Replays(int16_t type, uint32_t seed, const std::vector<Move>& moves) {
  Deal(type, seed);
  for (const Move& move : moves) {
    if (move.from != kStockClick &&
        gGame->ValidMove(move.from, move.index, move.to, gGame->GetPile(move.to)->GetNumCards()) != 1)
      return false;
    MakeMove(move);
  }
  return Won();
}

bool gVerbose = false;

struct TypeResult {
  std::vector<uint32_t> seeds;
  long tried = 0;
  long nodes = 0;
  double seconds = 0;
};

TypeResult FindSeeds(int16_t type, uint32_t first, long tries, int want, long nodeLimit) {
  TypeResult result;
  const auto start = std::chrono::steady_clock::now();
  for (uint32_t seed = first; result.tried < tries && static_cast<int>(result.seeds.size()) < want;
       seed++) {
    result.tried++;
    Deal(type, seed);
    SearchResult search = Search(nodeLimit);
    result.nodes += search.nodes;
    if (search.won && Replays(type, seed, search.moves)) result.seeds.push_back(seed);
    if (gVerbose)
      std::fprintf(stderr, "type %d seed %u: %s after %ld positions\n", type, seed,
                   search.won ? "won" : "not won", search.nodes);
    else if (result.tried % 25 == 0)
      std::fprintf(stderr, "type %d: %ld tried, %zu won\n", type, result.tried, result.seeds.size());
  }
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

std::string ListLine(int16_t type, const std::vector<uint32_t>& seeds) {
  std::string line = std::to_string(kFirstListString + type) + " \"" + std::to_string(seeds.size());
  char hex[16];
  for (uint32_t seed : seeds) {
    std::snprintf(hex, sizeof hex, " %x", seed);
    line += hex;
  }
  return line + "\"";
}

// The block for QEL.txt: a comment saying how it was made, then one line per
// game type (types other than FreeCell and Klondike keep an empty list).
std::string Block(const std::vector<TypeResult>& results, long nodeLimit, uint32_t first) {
  std::ostringstream out;
  out << kBlockBegin << "\n"
      << "// (tools/find_winnable.cpp): string 11000 + t holds the seeds of game type t\n"
      << "// as a decimal count, then each seed in hexadecimal after one blank.  Every\n"
      << "// seed listed was dealt as the program deals it and played to a win with its\n"
      << "// rules and automatic play.  Made again with\n"
      << "//   build/tools/find_winnable --update data/QEL.txt\n"
      << "// (candidates from " << first << ", a search of at most " << nodeLimit
      << " positions per seed).\n";
  for (int16_t type = 0; type < kNumGameTypes; type++) {
    out << ListLine(type, results[type].seeds) << "\n";
  }
  out << kBlockEnd << "\n";
  return out.str();
}

// Replaces the block (from its first line to its last) in the file, or adds
// it at the end when the file has none.
bool UpdateFile(const std::string& path, const std::string& block) {
  std::ifstream in(path);
  if (!in) return false;
  std::ostringstream kept;
  std::string line;
  bool inside = false, placed = false;
  while (std::getline(in, line)) {
    if (!inside && line.rfind(kBlockBegin, 0) == 0) {
      inside = true;
      continue;
    }
    if (inside) {
      if (line.rfind(kBlockEnd, 0) == 0) {
        inside = false;
        placed = true;
        kept << block;
      }
      continue;
    }
    kept << line << "\n";
  }
  if (inside) return false;  // a block without its end: leave the file alone
  std::string text = kept.str();
  if (!placed) text += "\n" + block;
  in.close();
  const std::string temp = path + ".new";
  std::ofstream out(temp);
  out << text;
  out.close();
  return out && std::rename(temp.c_str(), path.c_str()) == 0;
}

void SetUpTable(const std::string& data) {
  LoadStringResources((data + "/QEL.txt").c_str());
  static SilentOffscreen buffer1, buffer2;
  static SilentWindow window;
  gOffscreen1 = &buffer1;
  gOffscreen2 = &buffer2;
  gMainWindow = &window;
  gDrawCommand.view = gOffscreen1;
  gDrawCommand.variant = 2;
  gDrawCommand.mode = 0;
  gAnimationOption = 0;
  gMillisecondClock = JumpingClock;
  ApplyWindowSize(4);
}

int Usage() {
  std::fprintf(stderr,
               "usage: find_winnable [--want N] [--nodes N] [--first S] [--tries N] [--type T]\n"
               "                     [--update FILE] [--solution T S] [--data DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int want = kMaxListedSeeds;
  long nodeLimit = 200000, tries = 2000;
  uint32_t first = 1;
  int onlyType = -1;
  std::string update, data = QEL_FIND_DATA_DIR;
  int solutionType = -1;
  uint32_t solutionSeed = 0;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--want" && hasValue) {
      want = std::min(std::atoi(argv[++i]), kMaxListedSeeds);
    } else if (arg == "--nodes" && hasValue) {
      nodeLimit = std::atol(argv[++i]);
    } else if (arg == "--first" && hasValue) {
      first = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 0));
    } else if (arg == "--tries" && hasValue) {
      tries = std::atol(argv[++i]);
    } else if (arg == "--type" && hasValue) {
      onlyType = std::atoi(argv[++i]);
    } else if (arg == "--update" && hasValue) {
      update = argv[++i];
    } else if (arg == "--verbose") {
      gVerbose = true;
    } else if (arg == "--data" && hasValue) {
      data = argv[++i];
    } else if (arg == "--solution" && i + 2 < argc) {
      solutionType = std::atoi(argv[++i]);
      solutionSeed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 0));
    } else {
      return Usage();
    }
  }
  if (access((data + "/QEL.txt").c_str(), R_OK) != 0) {
    std::fprintf(stderr, "find_winnable: no QEL.txt in %s\n", data.c_str());
    return 1;
  }
  SetUpTable(data);

  if (solutionType >= 0) {
    Deal(static_cast<int16_t>(solutionType), solutionSeed);
    SearchResult search = Search(nodeLimit);
    if (!search.won) {
      std::fprintf(stderr, "find_winnable: no win found for seed %u (%ld positions)\n",
                   solutionSeed, search.nodes);
      return 1;
    }
    std::string text;
    for (const Move& move : search.moves) text += (text.empty() ? "" : " ") + MoveText(move);
    std::printf("%s\n", text.c_str());
    return 0;
  }

  std::vector<TypeResult> results(kNumGameTypes);
  for (int16_t type : {kFreeCellGameType, kKlondikeGameType}) {
    if (onlyType >= 0 && type != onlyType) continue;
    results[type] = FindSeeds(type, first, tries, want, nodeLimit);
    std::fprintf(stderr, "type %d: %zu seeds won of %ld tried; %ld positions in %.1f s\n", type,
                 results[type].seeds.size(), results[type].tried, results[type].nodes,
                 results[type].seconds);
  }
  if (onlyType >= 0) {
    std::printf("%s\n", ListLine(static_cast<int16_t>(onlyType), results[onlyType].seeds).c_str());
    return 0;
  }
  const std::string block = Block(results, nodeLimit, first);
  if (update.empty()) {
    std::printf("%s", block.c_str());
    return 0;
  }
  if (!UpdateFile(update, block)) {
    std::fprintf(stderr, "find_winnable: cannot update %s\n", update.c_str());
    return 1;
  }
  return 0;
}
