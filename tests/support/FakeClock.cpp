/*
 * Fake millisecond clock. The constructor resets file-scope state and installs Read as
 * gMillisecondClock. Each Read answers the current time, then advances it by the step and counts
 * the read. All members act on that shared state, and the destructor uninstalls the clock.
 */
#include "support/FakeClock.h"

#include "framework/SystemServices.h"

namespace qeltest {

namespace {

uint32_t gNow = 0;
uint32_t gStep = 1;
uint64_t gReads = 0;

uint32_t Read() {
  const uint32_t now = gNow;
  gNow += gStep;
  gReads++;
  // With start 1000 and step 1, reads answer 1000, 1001 and so on.
  return now;
}

}  // namespace

FakeClock::FakeClock(uint32_t start, uint32_t step) {
  gNow = start;
  gStep = step;
  gReads = 0;
  gMillisecondClock = Read;
}

FakeClock::~FakeClock() { gMillisecondClock = nullptr; }

void FakeClock::Set(uint32_t now) { gNow = now; }
void FakeClock::Advance(uint32_t ms) { gNow += ms; }
uint32_t FakeClock::Now() const { return gNow; }
void FakeClock::SetStep(uint32_t step) { gStep = step; }
uint64_t FakeClock::Reads() const { return gReads; }

uint32_t FakeClockTime() { return gNow; }

}  // namespace qeltest
