// Starting a deal and the win check.
#pragma once

#include <cstdint>

// 1 from the start of a deal until it is won or abandoned.
extern uint8_t gGameInProgress;
