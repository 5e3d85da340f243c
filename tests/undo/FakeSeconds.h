// The seconds clock of the C library's time() for the play-clock tests:
// while set, time() answers the given second; otherwise the real time.
#pragma once

#include <cstdint>

namespace undotest {

class FakeSeconds {
 public:
  explicit FakeSeconds(uint32_t now);
  ~FakeSeconds();  // back to the real clock
  FakeSeconds(const FakeSeconds&) = delete;
  FakeSeconds& operator=(const FakeSeconds&) = delete;

  void Set(uint32_t now);
};

}  // namespace undotest
