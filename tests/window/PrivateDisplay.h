// The window tests' name for the display of the test process's own.
#pragma once

#include "support/ProgramUnderX.h"

namespace windowtest {

using qeltest::UsePrivateDisplay;

}  // namespace windowtest
