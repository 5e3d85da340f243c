// Small helpers shared by the platform tests.
#pragma once

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "platform/tarn.h"

namespace platformtest {

inline void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The configuration store is process-wide: a test names the keys it touches
// and they are removed again when it ends.
class ConfigKeys {
 public:
  ConfigKeys(std::initializer_list<const char*> keys) : keys_(keys.begin(), keys.end()) { Clear(); }
  ~ConfigKeys() {
    Clear();
    tarn_setconfigdefault(nullptr);
  }
  void Clear() {
    for (const std::string& key : keys_) tarn_removeconfig(key.c_str());
  }

 private:
  std::vector<std::string> keys_;
};

}  // namespace platformtest
