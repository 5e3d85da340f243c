// A data folder of test backgrounds: a "pixmaps" folder of XPM files named
// in a string-resource file, made the program's picture folder and resources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bgtest {

class BackgroundFolder {
 public:
  // Under a folder of the given path depth (extra nesting to make long paths).
  explicit BackgroundFolder(int extraDepth = 0);
  ~BackgroundFolder();
  // A picture of one colour with the given size, as pixmap id.
  void AddPixmap(int32_t id, int width, int height, const std::string& colour = "#204060");
  // A picture of rows of colour codes ('a' and 'b' map to the two colours).
  void AddRows(int32_t id, const std::vector<std::string>& rows, const std::string& colourA,
               const std::string& colourB);
  // A pixmap line whose file does not exist.
  void AddMissingPixmap(int32_t id);
  void AddLine(const std::string& line) { lines_.push_back(line); }
  // The four random names and a gradient count with its definitions.
  void AddRandomNames();
  void AddGradients(int count, const std::vector<std::string>& definitions);
  // Writes the resource file, loads it and makes the folder the game CD's.
  void Install();
  std::string PixmapPath(const std::string& file) const { return path_ + "/pixmaps/" + file; }
  const std::string& path() const { return path_; }

 private:
  std::string root_;
  std::string path_;
  std::vector<std::string> lines_;
};

// Empties the catalogue and forgets the random choice.
void ResetCatalogue();

}  // namespace bgtest
