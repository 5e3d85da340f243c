// The pictures of the data folder: every listed file exists and is a sound
// XPM that GDK's own loader reads, and the pictures the table depends on have
// the sizes and opacity the drawing code assumes.

#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <dirent.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PictureList.h"

namespace {

using arttest::kPixDir;
using arttest::ReadPictureList;

struct Xpm {
  int width = 0, height = 0, colors = 0, charsPerPixel = 0;
  bool hasTransparent = false;
};

// A strict reader of the XPM subset the game ships: one values line, one
// "c" colour per palette entry, rows of exactly width x chars-per-pixel
// characters using only palette codes.
bool ParseXpm(const std::string& path, Xpm* out, std::string* why) {
  std::ifstream in(path);
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  if (text.rfind("/* XPM */", 0) != 0) { *why = "no XPM comment"; return false; }
  std::vector<std::string> strings;
  for (size_t i = 0;;) {
    size_t a = text.find('"', i);
    if (a == std::string::npos) break;
    size_t b = text.find('"', a + 1);
    if (b == std::string::npos) { *why = "unterminated string"; return false; }
    strings.push_back(text.substr(a + 1, b - a - 1));
    i = b + 1;
  }
  if (strings.empty()) { *why = "no values line"; return false; }
  std::istringstream values(strings[0]);
  values >> out->width >> out->height >> out->colors >> out->charsPerPixel;
  if (!values || out->width <= 0 || out->height <= 0 || out->colors <= 0 ||
      out->charsPerPixel < 1 || out->charsPerPixel > 2) {
    *why = "bad values line: " + strings[0];
    return false;
  }
  if (strings.size() != size_t(1 + out->colors + out->height)) {
    *why = "wrong number of lines";
    return false;
  }
  std::set<std::string> codes;
  for (int c = 0; c < out->colors; ++c) {
    const std::string& entry = strings[1 + c];
    std::string code = entry.substr(0, out->charsPerPixel);
    std::istringstream rest(entry.substr(out->charsPerPixel));
    std::string key, value;
    rest >> key >> value;
    bool hex = value.size() == 7 && value[0] == '#' &&
               value.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos;
    if (key != "c" || !(hex || value == "None") || !codes.insert(code).second) {
      *why = "bad colour entry: " + entry;
      return false;
    }
    if (value == "None") out->hasTransparent = true;
  }
  for (int y = 0; y < out->height; ++y) {
    const std::string& row = strings[1 + out->colors + y];
    if (row.size() != size_t(out->width * out->charsPerPixel)) {
      *why = "row " + std::to_string(y) + " has the wrong length";
      return false;
    }
    for (size_t x = 0; x < row.size(); x += out->charsPerPixel) {
      if (!codes.count(row.substr(x, out->charsPerPixel))) {
        *why = "row " + std::to_string(y) + " uses an unknown colour";
        return false;
      }
    }
  }
  return true;
}

std::vector<std::string> XpmFilesInFolder() {
  std::vector<std::string> files;
  if (DIR* dir = opendir(kPixDir.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xpm") == 0) files.push_back(name);
    }
    closedir(dir);
  }
  return files;
}

TEST(PixmapFiles, ListAndFolderAgree) {
  auto names = ReadPictureList();
  ASSERT_FALSE(names.empty());
  std::set<std::string> listed;
  for (auto& [number, name] : names) listed.insert(name);
  auto files = XpmFilesInFolder();
  std::set<std::string> present(files.begin(), files.end());
  for (auto& name : listed) EXPECT_TRUE(present.count(name)) << name << " is listed but missing";
  for (auto& name : present) EXPECT_TRUE(listed.count(name)) << name << " is not listed";
}

TEST(PixmapFiles, EveryFileIsWellFormedAndLoadsInGdk) {
  for (auto& name : XpmFilesInFolder()) {
    SCOPED_TRACE(name);
    Xpm xpm;
    std::string why;
    ASSERT_TRUE(ParseXpm(kPixDir + name, &xpm, &why)) << why;
    EXPECT_LE(xpm.colors, 256);
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file((kPixDir + name).c_str(), &error);
    ASSERT_NE(pixbuf, nullptr) << (error ? error->message : "");
    EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), xpm.width);
    EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), xpm.height);
    g_object_unref(pixbuf);
  }
}

// Sizes the table's drawing relies on. Opaque pictures are drawn unstretched
// through their mask into off-screen images whose pixels start undefined, so
// a transparent pixel there would show garbage.
enum class Fit { kExact, kAtMost, kSquareOrTaller, kWider };
struct Need {
  int first, last;
  Fit fit;
  int width, height;
  bool opaque;
};

const Need kNeeds[] = {
  {13002, 13002, Fit::kExact, 1404, 600, true},   // the three face sheets
  {13005, 13006, Fit::kExact, 1404, 600, true},
  {2001, 2023, Fit::kExact, 108, 150, true},      // card backs, one per game type
  {30000, 30000, Fit::kExact, 108, 150, true},    // special-deck face
  {1500, 1500, Fit::kExact, 48, 68, true},        // empty-pile indentation
  {10010, 10010, Fit::kExact, 90, 46, true},      // score-box indentation
  {5000, 5001, Fit::kAtMost, 64, 64, true},       // stack-side tiles
  {800, 801, Fit::kAtMost, 38, 53, false},        // redeal button within the smallest card
  {8100, 8103, Fit::kAtMost, 40, 25, false},      // give-up buttons
  {8104, 8105, Fit::kAtMost, 40, 20, false},      // help button
  {10000, 10009, Fit::kAtMost, 25, 40, false},    // score digits
  {10013, 10013, Fit::kAtMost, 25, 40, false},    // minus sign
  {6001, 6005, Fit::kSquareOrTaller, 0, 0, true}, // built-in patterns
  {6006, 6006, Fit::kWider, 0, 0, true},          // built-in picture
  {32100, 32100, Fit::kAtMost, 640, 480, false},  // title and splash
  {3000, 3002, Fit::kAtMost, 640, 480, false},    // picture pop-ups
};

TEST(PixmapFiles, TablePicturesHaveTheirSizes) {
  auto names = ReadPictureList();
  for (const Need& need : kNeeds) {
    for (int id = need.first; id <= need.last; ++id) {
      SCOPED_TRACE(id);
      ASSERT_TRUE(names.count(id)) << "no picture line";
      Xpm xpm;
      std::string why;
      ASSERT_TRUE(ParseXpm(kPixDir + names[id], &xpm, &why)) << why;
      switch (need.fit) {
        case Fit::kExact:
          EXPECT_EQ(xpm.width, need.width);
          EXPECT_EQ(xpm.height, need.height);
          break;
        case Fit::kAtMost:
          EXPECT_LE(xpm.width, need.width);
          EXPECT_LE(xpm.height, need.height);
          break;
        case Fit::kSquareOrTaller:
          EXPECT_LE(xpm.width, xpm.height);
          break;
        case Fit::kWider:
          EXPECT_GT(xpm.width, xpm.height);
          break;
      }
      if (need.opaque) {
        EXPECT_FALSE(xpm.hasTransparent);
      }
    }
  }
}

TEST(PixmapFiles, BacksAreDistinct) {
  auto names = ReadPictureList();
  std::set<std::string> contents;
  for (int id = 2001; id <= 2023; ++id) {
    std::ifstream in(kPixDir + names[id]);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string text = buf.str();
    text = text.substr(text.find('"'));   // ignore the variable name
    EXPECT_TRUE(contents.insert(text).second) << "back " << id << " repeats another";
  }
}

}  // namespace
