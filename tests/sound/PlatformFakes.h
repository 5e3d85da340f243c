// The sound tests use the platform's configuration store and folders.
// PlatformFakes.cpp gives weak stand-ins with the same behaviour, so the
// tests link with or without the real platform support; a real definition in
// the library takes precedence whenever it is linked.
#pragma once

#include "platform/tarn.h"
