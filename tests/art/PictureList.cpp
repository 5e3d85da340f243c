/*
 * Maps each picture number in data/QEL.txt to the file name between the first two double quotes of
 * its PIXMAP line; a file that cannot be opened yields an empty map.
 */
#include "PictureList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace arttest {

const std::string kPixDir = std::string(QEL_DATA_DIR) + "/pixmaps/";

std::map<int, std::string> ReadPictureList() {
  std::map<int, std::string> names;
  std::ifstream in(std::string(QEL_DATA_DIR) + "/QEL.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int number = 0;
    std::string keyword;
    // Lines that do not start with a number and then PIXMAP, such as comments, are skipped without
    // a failure.
    if (!(fields >> number >> keyword) || keyword != "PIXMAP") continue;
    size_t open = line.find('"');
    size_t close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) {
      ADD_FAILURE() << "malformed picture line: " << line;
      continue;
    }
    // When a number repeats, the last line's name wins.
    names[number] = line.substr(open + 1, close - open - 1);
  }
  return names;
}

}  // namespace arttest
