// Whole files read and written in one call.
#pragma once

#include <string>

namespace qeltest {

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Replaces the file's content with content (binary, nothing translated).
void WriteFile(const std::string& path, const std::string& content);

}  // namespace qeltest
