#include "support/TestHome.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qeltest {

std::string MakeTempDir(const std::string& tag) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qel-" + tag + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  return buf.data();
}

void RemoveTree(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

bool HaveDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  // A server that resets when its last client leaves refuses connections
  // for a moment (this probe's own close can start such a reset).
  Display* d = XOpenDisplay(name);
  for (int attempt = 0; !d && attempt < 20; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    d = XOpenDisplay(name);
  }
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

}  // namespace qeltest
