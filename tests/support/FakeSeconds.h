// The seconds clock of the C library's time() for tests of play times:
// while set, time() answers the given second; otherwise the real time.
// (A test program that uses it gets the replacement time() linked in.)
#pragma once

#include <cstdint>

namespace qeltest {

class FakeSeconds {
 public:
  explicit FakeSeconds(uint32_t now);
  ~FakeSeconds();  // back to the real clock
  FakeSeconds(const FakeSeconds&) = delete;
  FakeSeconds& operator=(const FakeSeconds&) = delete;

  void Set(uint32_t now);
};

}  // namespace qeltest
