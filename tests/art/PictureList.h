// The picture list of the project's string resources.
#pragma once

#include <map>
#include <string>

namespace arttest {

// Picture number -> file name, from the PIXMAP lines of data/QEL.txt; a
// malformed PIXMAP line is reported as a test failure.
std::map<int, std::string> ReadPictureList();

// The folder the picture files live in, ending in '/'.
extern const std::string kPixDir;

}  // namespace arttest
