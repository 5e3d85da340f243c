// Temporary folders for tests.
#pragma once

#include <string>

namespace qeltest {

// Makes a new, empty folder under $TMPDIR (or /tmp) whose name starts with
// "qel-<tag>-", and answers its path.
std::string MakeTempDir(const std::string& tag);

// Removes a folder and everything below it; missing paths are ignored.
void RemoveTree(const std::string& path);

// True when an X display can be opened (the tests that read pixels back skip
// themselves otherwise).
bool HaveDisplay();

}  // namespace qeltest
