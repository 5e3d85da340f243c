// Every resource number the program asks for, by kind.  The data test loads
// data/QEL.txt and checks that each of them exists, so whoever adds a lookup
// of a new number (or range) adds its row here, in the block of the code that
// asks for it.  The data test also reads the sources: a number it sees asked
// for (a literal or a named constant, in any source file) that no row here
// covers fails it, so a forgotten row shows at once; numbers the code works
// out (a range by game type, say) still need their rows by hand.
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

    // Dialog kit, alerts and statistics.
    {ResourceKind::kString, 100, 101, "dialog kit: OK and Cancel"},
    {ResourceKind::kString, 701, 701, "results: title between player and game"},
    {ResourceKind::kString, 703, 703, "results: won count"},
    {ResourceKind::kString, 705, 709, "results: row labels, lost count"},
    {ResourceKind::kString, 711, 711, "results: quickest win"},
    {ResourceKind::kString, 713, 713, "results: average time"},
    {ResourceKind::kString, 716, 718, "results: total time"},
    {ResourceKind::kString, 720, 720, "results: total time below an hour"},
    {ResourceKind::kString, 723, 723, "results: best score"},
    {ResourceKind::kString, 809, 813, "results: streak words"},
    {ResourceKind::kString, 816, 816, "results: no win yet"},
    {ResourceKind::kString, 3400, 3400, "results: footer"},
    {ResourceKind::kString, 1004, 1007, "alerts 4-7"},
    {ResourceKind::kString, 1015, 1015, "alert 15"},
    {ResourceKind::kString, 1018, 1019, "alerts 18-19"},
    {ResourceKind::kString, 9710, 9715, "confirmations 11000, 11004, 11005"},
    {ResourceKind::kString, 9722, 9724, "confirmation 11002, alert title"},
    {ResourceKind::kString, 11100, 11106, "confirmations 11100-11122"},
    {ResourceKind::kString, 11108, 11110, "confirmations 11100-11122"},
    {ResourceKind::kPixmap, 12000, 12022, "results: game type pictures"},
    {ResourceKind::kPixmap, 12198, 12200, "results: won with help, not won, won"},
    {ResourceKind::kPixmap, 24000, 24005, "results: end messages; dialog icons"},

    // New game: the window title's ordinal endings and words.
    {ResourceKind::kString, 818, 822, "new game: window title ordinals and word"},
    {ResourceKind::kString, 833, 833, "new game: window title word, winnable deals only"},

    // Preferences: the default won-seed list of each game type (tools/find_winnable).
    {ResourceKind::kString, 11000, 11022, "preferences: default won-seed lists"},

    // Sound cache: every sound is played by number.
    {ResourceKind::kSound, 5000, 5004, "sounds: shuffle, drop, return, flights"},
    {ResourceKind::kSound, 7000, 7001, "sounds: pulling a card to the top"},
    {ResourceKind::kSound, 10000, 10001, "sounds: a question opens"},
    {ResourceKind::kSound, 12100, 12103, "sounds: a deal is won"},
    {ResourceKind::kSound, 12200, 12203, "sounds: a deal is lost"},
    {ResourceKind::kSound, 13700, 13702, "sounds: statistics shown"},
    {ResourceKind::kSound, 14001, 14005, "sounds: clicks and picture pop-ups"},
    {ResourceKind::kSound, 14500, 14500, "sounds: an alert opens"},

    // Table backgrounds, buttons, pop-ups, splash and the window icon.
    {ResourceKind::kString, 9780, 9783, "background catalogue: names of the random choices"},
    {ResourceKind::kString, 10000, 10008, "background catalogue: gradient count and definitions"},
    {ResourceKind::kPixmap, 6001, 6006, "background catalogue: built-in patterns and pictures"},
    {ResourceKind::kPixmap, 8100, 8105, "table buttons: give-up and help faces, normal and pressed"},
    {ResourceKind::kPixmap, 3000, 3002, "picture pop-ups: quit picture and picture messages"},
    {ResourceKind::kPixmap, 32100, 32100, "about box and splash window"},
    {ResourceKind::kString, 102, 102, "picture pop-ups and splash: window title"},
    {ResourceKind::kSound, 14003, 14003, "picture pop-ups: the pop-up sound"},

    // Application start-up: the game CD question and the window icon.
    {ResourceKind::kString, 3300, 3302, "start-up: game CD title, question and request"},
    {ResourceKind::kString, 102, 102, "start-up: main window title"},
    {ResourceKind::kPixmap, 700, 700, "start-up: window icon"},

    // Table drawing: the pictures the table buffers and the main window load.
    {ResourceKind::kPixmap, 750, 750, "table: resize grip"},
    {ResourceKind::kPixmap, 800, 801, "table: redeal button, up and pressed"},
    {ResourceKind::kPixmap, 1500, 1500, "table: empty-pile indentation"},
    {ResourceKind::kPixmap, 2001, 2023, "table: card back of each game type (2001 + type)"},
    {ResourceKind::kPixmap, 5000, 5001, "table: thick stack side and bottom tiles"},
    {ResourceKind::kPixmap, 10010, 10010, "table: score box indentation"},
    {ResourceKind::kPixmap, 13002, 13002, "table: card face sheet"},
    {ResourceKind::kPixmap, 13005, 13006, "table: highlighted card face sheets"},
    {ResourceKind::kPixmap, 30000, 30000, "table: special deck faces"},
    {ResourceKind::kPixmap, 32100, 32100, "main window: title picture"},

    // The player's data: the preferences file and the score box.
    {ResourceKind::kString, 814, 814, "preferences: the file's name"},
    {ResourceKind::kString, 1007, 1007, "preferences: alert 7, a damaged file salvaged"},
    {ResourceKind::kString, 840, 861, "preferences: what a salvage kept and lost"},
    {ResourceKind::kString, 1017, 1017, "preferences: alert 17, not saving"},
    {ResourceKind::kPixmap, 10000, 10009, "score box: digits"},
    {ResourceKind::kPixmap, 10013, 10013, "score box: minus sign"},

    // Backgrounds and display dialogs.
    {ResourceKind::kString, 9775, 9779, "backgrounds dialog: title and tab labels"},
    {ResourceKind::kString, 9784, 9784, "backgrounds dialog: progress label"},
    {ResourceKind::kPixmap, 11000, 11000, "backgrounds dialog: banner"},
    {ResourceKind::kPixmap, 11001, 11004, "backgrounds dialog: random dice (read by file name)"},
    {ResourceKind::kPixmap, 23000, 23000, "backgrounds and display dialogs: corner picture"},
    {ResourceKind::kString, 9725, 9733, "display dialog: title, cursor choices and switches"},
    {ResourceKind::kString, 9735, 9735, "display dialog: window size label"},
    {ResourceKind::kString, 3000, 3007, "display dialog: tooltips"},
    {ResourceKind::kPixmap, 32200, 32201, "display dialog: hand and arrow cursor samples"},

    // Help and music dialogs.
    {ResourceKind::kString, 9500, 9505, "help: topic count and topic texts (9501 + row)"},
    {ResourceKind::kString, 9790, 9790, "help: dialog title"},
    {ResourceKind::kPixmap, 24502, 24502, "help: heading above the topics"},
    {ResourceKind::kPixmap, 9601, 9605, "help: topic pictures (9601 + row)"},
    {ResourceKind::kPixmap, 9001, 9023, "help: help screen of each game type (9001 + type)"},
    {ResourceKind::kPixmap, 9501, 9504, "help: help screens of the topics (9500 + row)"},
    {ResourceKind::kPixmap, 12000, 12022, "help: game title of each game type (12000 + type)"},
    {ResourceKind::kString, 3100, 3108, "music dialog: title, labels and play/stop"},
    {ResourceKind::kPixmap, 23000, 23000, "music dialog: emblem"},
    {ResourceKind::kPixmap, 9603, 9603, "music dialog: banner"},
};
