// The root of everything that receives events: the application object and
// every view.
#pragma once

#include <cstdint>

struct WIBPoint;

class WIBFocus {
 public:
  virtual ~WIBFocus() {}

  // A key press with its modifier bits (1 Shift, 2 Control, 4 Menu key);
  // answers 1 when handled.
  virtual int HandleKey(uint8_t key, uint16_t modifiers) { return 0; }

  // A mouse press at a point; answers 1 when handled.
  virtual int MouseDown(WIBPoint* where) { return 0; }

  // Periodic idle work.
  virtual void Idle() {}
};
