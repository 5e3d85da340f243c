#include "support/FakeSeconds.h"

#include <ctime>

namespace {

bool gFake = false;
time_t gNow = 0;

}  // namespace

// Takes the place of the C library's time() in this test program, so that
// every reading of the seconds clock (WIBDate::SetNow, GetTime) can be set.
extern "C" time_t time(time_t* out) noexcept {
  time_t now = gNow;
  if (!gFake) {
    struct timespec real;
    clock_gettime(CLOCK_REALTIME, &real);
    now = real.tv_sec;
  }
  if (out) *out = now;
  return now;
}

namespace qeltest {

FakeSeconds::FakeSeconds(uint32_t now) { Set(now); }
FakeSeconds::~FakeSeconds() { gFake = false; }
void FakeSeconds::Set(uint32_t now) {
  gFake = true;
  gNow = time_t(now);
}

}  // namespace qeltest
