// The hand-kept list of resource numbers (framework/ResourceUse.h) cannot be
// forgotten: every number the sources visibly ask for must be on it, and in
// data/QEL.txt.  A new source file is scanned without anyone naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ResourceScan.h"
#include "framework/ResourceUse.h"
#include "framework/StringResources.h"

namespace {

using resourcescan::KindName;
using resourcescan::SourceFile;
using resourcescan::StoredText;
using resourcescan::Use;

// Each use becomes a line of kind, number and calling name, without its place; the lines are
// sorted and repeats dropped, so a number asked for at several places shows once and the text does
// not depend on the order of files or of calls. The same text also serves as the failure message.
std::string Describe(const std::vector<Use>& uses) {
  std::vector<std::string> lines;
  for (const Use& use : uses)
    lines.push_back(std::string(KindName(use.kind)) + " " + std::to_string(use.id) + " by " + use.call);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every way the program's code names a number, in a small made-up tree.
TEST(ResourceScan, FindsTheNumbersEveryFormOfLookupAsksFor) {
  // The tree works out to the expected lines below. kThird follows kFirst = 40 and kSecond = 41
  // and so is 42, and Word adds 800, giving 842. RandomSoundID's first argument gives 12100 and
  // 12200. The PlaySound calls in the comment and the two strings must yield nothing. The
  // expectation also shows that a sum with an unknowable term such as gGameType gives its known
  // constant (303, 2001).
  const std::vector<SourceFile> files = {
      {"a/Sounds.h", "enum : int32_t { kWinSound = 12100, kLossSound = 12200 };\n"
                     "void PlaySound(int32_t id);\n"},
      {"a/Sounds.cpp",
       "#include \"a/Sounds.h\"\n"
       "enum : int16_t { kFirst = 40, kSecond, kThird };  // implicit values follow on\n"
       "int16_t RandomSoundID(int16_t base, uint16_t n) { return base + Random(n); }\n"
       "void Won(bool won) {\n"
       "  PlaySound(RandomSoundID(won ? kWinSound : kLossSound, 4));\n"
       "  PlaySound(moveKind == 6 ? 5004 : 5003);\n"
       "  // PlaySound(9999) is a comment, \"PlaySound(9998)\" a string\n"
       "  const char* s = \"PlaySound(9997)\";\n"
       "}\n"},
      {"b/Strings.cpp",
       "const char* StringOr(int id, const char* fallback) {\n"
       "  const char* text = nullptr;\n"
       "  return GetIndString(id, &text) && text ? text : fallback;\n"
       "}\n"
       "void Word(int16_t n, char** out) { GetIndString(800 + n, out); }\n"
       "void Shell() {\n"
       "  g_error(\"%s\", StringOr(50, \"x\"));\n"
       "  Word(static_cast<int16_t>(kThird), nullptr);\n"
       "  GetMenuText(CGame::kFirstCommand + gGameType, &menu);\n"
       "}\n"},
      {"b/Game.h", "class CGame { public: enum { kFirstCommand = 303 }; };\n"},
      {"c/Pictures.cpp",
       "enum : int16_t { kNormal = 13002, kHilited = 13005, kBack = 2001 };\n"
       "int32_t WIBImage::LoadResource(int16_t depth, int32_t id) { GetPicturePath(id, &path); }\n"
       "int32_t WIBPicture::LoadResource(int32_t id) { return WIBImage::LoadResource(16, id); }\n"
       "void Draw() {\n"
       "  const int16_t bands[2] = {kNormal, kHilited};\n"
       "  for (int b = 0; b < 2; b++) sheet.LoadResource(bands[b]);\n"
       "  int16_t picture = 0;\n"
       "  picture = static_cast<int16_t>(kBack + gGameType);\n"
       "  back.LoadResource(picture);\n"
       "  picture.LoadResource(cmd.pictureID);\n"
       "  picture.LoadResource(12, (int16_t) 750);\n"
       "}\n"
       "void Button(bool pressed) { cmd.pictureID = pressed ? 801 : 800; }\n"},
  };
  // Each line names the call at the site, such as StringOr or Word rather than GetIndString,
  // because those functions hand their parameter on. 750 comes from the two-argument LoadResource,
  // and 800 and 801 come from a field assigned in another function.
  EXPECT_EQ(Describe(resourcescan::ScanSources(files)),
            "MENU 303 by GetMenuText\n"
            "PIXMAP 13002 by LoadResource\n"
            "PIXMAP 13005 by LoadResource\n"
            "PIXMAP 2001 by LoadResource\n"
            "PIXMAP 750 by LoadResource\n"
            "PIXMAP 800 by LoadResource\n"
            "PIXMAP 801 by LoadResource\n"
            "SOUND 12100 by PlaySound\n"
            "SOUND 12200 by PlaySound\n"
            "SOUND 5003 by PlaySound\n"
            "SOUND 5004 by PlaySound\n"
            "string 50 by StringOr\n"
            "string 842 by Word\n");
}

// Ranges hold both ends: a use is listed when some row of the same kind has first <= id <= last. A
// number listed only under another kind does not count.
bool Listed(const Use& use) {
  for (const ResourceRange& range : kResourceUses)
    if (range.kind == use.kind && range.first <= use.id && use.id <= range.last) return true;
  return false;
}

TEST(ResourceScan, EveryNumberTheSourcesAskForIsListedAndExists) {
  // Only these four folders are scanned.
  const std::vector<Use> uses =
      resourcescan::ScanSources(resourcescan::ReadSourceTree(QEL_SOURCE_DIR, {"platform", "framework", "engine", "shell"}));
  // The scan sees the program at all: the shuffle's sound is asked for by
  // number in the pile code.
  ASSERT_TRUE(std::any_of(uses.begin(), uses.end(),
                          [](const Use& u) { return u.kind == ResourceKind::kSound && u.id == 5000; }))
      << Describe(uses);

  // The string file is loaded only after the guard above, so a stopped test leaves nothing loaded.
  // StoredText answers from what this loads, and the FreeStringResources call after the loop
  // releases it.
  LoadStringResources(QEL_DATA_DIR "/QEL.txt");
  // Both checks use EXPECT, so one run reports every unlisted or missing number, each with the
  // place and call that asked for it.
  for (const Use& use : uses) {
    EXPECT_TRUE(Listed(use)) << KindName(use.kind) << " " << use.id << " asked for at " << use.where << " ("
                             << use.call << ") has no row in framework/ResourceUse.h";
    const char* text = StoredText(use.kind, use.id);
    // A present but empty text counts as missing.
    EXPECT_TRUE(text && *text) << KindName(use.kind) << " " << use.id << " asked for at " << use.where
                               << " is missing from data/QEL.txt";
  }
  FreeStringResources();
}

}  // namespace
