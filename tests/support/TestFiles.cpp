/*
 * Reads or writes a whole file in binary mode; a failed open gives an empty string, or writes
 * nothing.
 */
#include "support/TestFiles.h"

#include <fstream>
#include <iterator>

namespace qeltest {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

}  // namespace qeltest
