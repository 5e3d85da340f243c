// Every resource number the program asks for, by kind.  The data test loads
// data/QEL.txt and checks that each of them exists, so whoever adds a lookup
// of a new number (or range) adds its row here, in the block of the code that
// asks for it.
#pragma once

#include <cstdint>

enum class ResourceKind : uint8_t { kString, kPixmap, kMenu, kSound };

struct ResourceRange {
  ResourceKind kind;
  int32_t first;
  int32_t last;  // inclusive
  const char* usedBy;
};

inline constexpr ResourceRange kResourceUses[] = {
    // Program entry: the per-user folders.
    {ResourceKind::kString, 50, 52, "shell/main: per-user folder messages"},

    // Menu bar: titles and items.
    {ResourceKind::kMenu, 0, 5, "menu bar: Game menu"},
    {ResourceKind::kMenu, 100, 102, "menu bar: Edit menu"},
    {ResourceKind::kMenu, 200, 210, "menu bar: Options menu (208 in Records)"},
    {ResourceKind::kMenu, 300, 300, "menu bar: Games menu title"},
    {ResourceKind::kMenu, 303, 325, "menu bar: one item per game type"},
    {ResourceKind::kMenu, 400, 403, "menu bar: Records menu"},
    {ResourceKind::kMenu, 500, 503, "menu bar: Help menu"},
    {ResourceKind::kString, 102, 102, "menu bar: title of the about and credits pop-ups"},

    // New game: the window title's ordinal endings and words.
    {ResourceKind::kString, 818, 822, "new game: window title ordinals and word"},
    {ResourceKind::kString, 833, 833, "new game: window title word, winnable deals only"},

    // Sound cache: every sound is played by number.
    {ResourceKind::kSound, 5000, 5004, "sounds: shuffle, drop, return, flights"},
    {ResourceKind::kSound, 7000, 7001, "sounds: pulling a card to the top"},
    {ResourceKind::kSound, 10000, 10001, "sounds: a question opens"},
    {ResourceKind::kSound, 12100, 12103, "sounds: a deal is won"},
    {ResourceKind::kSound, 12200, 12203, "sounds: a deal is lost"},
    {ResourceKind::kSound, 13700, 13702, "sounds: statistics shown"},
    {ResourceKind::kSound, 14001, 14005, "sounds: clicks and picture pop-ups"},
    {ResourceKind::kSound, 14500, 14500, "sounds: an alert opens"},

    // The player's data: the preferences file and the score box.
    {ResourceKind::kString, 814, 814, "preferences: the file's name"},
    {ResourceKind::kString, 1007, 1007, "preferences: alert 7, a damaged file replaced"},
    {ResourceKind::kString, 1016, 1017, "players: alert 16, a damaged player; alert 17, not saving"},
    {ResourceKind::kPixmap, 10000, 10009, "score box: digits"},
    {ResourceKind::kPixmap, 10013, 10013, "score box: minus sign"},
};
