// The play-clock tests' name for the shared fake seconds clock.
#pragma once

#include "support/FakeSeconds.h"

namespace undotest {

using FakeSeconds = qeltest::FakeSeconds;

}  // namespace undotest
