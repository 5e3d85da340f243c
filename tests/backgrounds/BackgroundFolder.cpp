/*
 * Builds a temporary data folder for the background tests. The constructor makes a temporary root,
 * optionally nested deeper, with a "pixmaps" folder under it. The Add methods write XPM files
 * there and collect resource lines in lines_. Install writes those lines to QEL.txt, loads them as
 * string resources and makes the folder the CD path. Install must follow all the Add calls,
 * because lines added later are never loaded. The destructor clears the path and the resources
 * before deleting the tree.
 */
#include "BackgroundFolder.h"

#include <sys/stat.h>

#include <fstream>

#include "framework/StringResources.h"
#include "platform/tarn.h"
#include "shell/BackgroundCatalogue.h"
#include "support/TestHome.h"

namespace bgtest {

BackgroundFolder::BackgroundFolder(int extraDepth) {
  root_ = qeltest::MakeTempDir("backgrounds");
  path_ = root_;
  for (int i = 0; i < extraDepth; ++i) {
    path_ += "/a-rather-long-folder-name-to-make-the-path-deep";
    // Each level appends the same long segment, so the path grows by a fixed amount per level; the
    // mkdir results are not checked.
    mkdir(path_.c_str(), 0700);
  }
  mkdir((path_ + "/pixmaps").c_str(), 0700);
}

BackgroundFolder::~BackgroundFolder() {
  // The CD path and the loaded resources are cleared first, so that nothing goes on pointing into
  // the folders removed next.
  tarn_setcdrompath("");
  FreeStringResources();
  qeltest::RemoveTree(root_);
}

void BackgroundFolder::AddRows(int32_t id, const std::vector<std::string>& rows, const std::string& colourA,
                               const std::string& colourB) {
  const std::string file = "bg" + std::to_string(id) + ".xpm";
  std::ofstream out(PixmapPath(file));
  // The values line takes the width from the first row and the height from the row count, with two
  // colours at one character each, so rows must be non-empty and all as long as the first.
  out << "/* XPM */\nstatic char *bg[] = {\n\"" << rows[0].size() << " " << rows.size() << " 2 1\",\n";
  out << "\"a c " << colourA << "\",\n\"b c " << colourB << "\",\n";
  // Every row but the last is followed by a comma, so the array closes with a bare "};".
  for (size_t i = 0; i < rows.size(); ++i) out << "\"" << rows[i] << "\"" << (i + 1 < rows.size() ? "," : "") << "\n";
  out << "};\n";
  // The resource line names only the file; the catalogue looks for it in the pixmaps folder under
  // the CD path.
  lines_.push_back(std::to_string(id) + " PIXMAP \"" + file + "\"");
}

void BackgroundFolder::AddPixmap(int32_t id, int width, int height, const std::string& colour) {
  // Both codes get the same colour, so every pixel of the picture is that one colour.
  AddRows(id, std::vector<std::string>(height, std::string(width, 'a')), colour, colour);
}

void BackgroundFolder::AddMissingPixmap(int32_t id) {
  lines_.push_back(std::to_string(id) + " PIXMAP \"missing" + std::to_string(id) + ".xpm\"");
}

void BackgroundFolder::AddRandomNames() {
  lines_.push_back("9780 \"Random Gradient\"");
  lines_.push_back("9781 \"Random Pattern\"");
  lines_.push_back("9782 \"Random Picture\"");
  lines_.push_back("9783 \"Random Any Type\"");
}

void BackgroundFolder::AddGradients(int count, const std::vector<std::string>& definitions) {
  // Id 10000 holds the declared count and the definitions follow from 10001. The count may exceed
  // the definitions given, which lets a test make strings go missing.
  lines_.push_back("10000 \"" + std::to_string(count) + "\"");
  for (size_t i = 0; i < definitions.size(); ++i)
    lines_.push_back(std::to_string(10001 + i) + " \"" + definitions[i] + "\"");
}

void BackgroundFolder::Install() {
  const std::string resources = path_ + "/QEL.txt";
  std::ofstream out(resources);
  for (const auto& line : lines_) out << line << "\n";
  out.close();
  LoadStringResources(resources.c_str());
  tarn_setcdrompath(path_.c_str());
}

void ResetCatalogue() {
  gBackgroundCatalogue.Free();
  // Free releases what the catalogue holds before the global is overwritten with an empty one.
  gBackgroundCatalogue = BackgroundCatalogue();
  gRandomBackgroundChosen = 0;
}

}  // namespace bgtest
