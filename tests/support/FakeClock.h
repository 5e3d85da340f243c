// A millisecond clock for headless tests: every reading advances it, so the
// busy waits of animations and delays end after a bounded number of reads.
#pragma once

#include <cstdint>

namespace qeltest {

class FakeClock {
 public:
  // Installs the clock as GetMilliseconds' source; each reading answers the
  // current time and then advances it by step milliseconds.
  explicit FakeClock(uint32_t start = 1000, uint32_t step = 1);
  // Puts the monotonic clock back.
  ~FakeClock();

  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void Set(uint32_t now);
  void Advance(uint32_t ms);
  uint32_t Now() const;
  void SetStep(uint32_t step);
  // Readings taken since the clock was installed.
  uint64_t Reads() const;
};

// The fake clock's time without reading it: the time stamp an input event
// made now carries.
uint32_t FakeClockTime();

}  // namespace qeltest
