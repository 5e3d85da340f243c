// The root of everything that receives events: the application and all views.
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

class WIBFocus {
 public:
  virtual ~WIBFocus() = default;
  // Modifier bits: 1 Shift, 2 Control, 4 the Menu key.  Answers 1 when the
  // key was handled.
  virtual int16_t HandleKey(uint8_t key, int16_t modifiers) { return 0; }
  virtual int16_t MouseDown(WIBPoint point) { return 0; }
  virtual void Idle() {}
};
