// Small helpers shared by the platform tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/tarn.h"
#include "support/TestFiles.h"

namespace platformtest {

using qeltest::ReadFile;
using qeltest::WriteFile;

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
