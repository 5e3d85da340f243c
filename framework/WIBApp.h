// The application base.  Exactly one application object exists; gApp points
// to it from the end of its construction to the start of its destruction.
#pragma once

#include "framework/WIBFocus.h"

class WIBApp : public WIBFocus {
 public:
  WIBApp();
  ~WIBApp() override;

  int16_t HandleKey(uint8_t key, int16_t modifiers) override;

  // The whole start-up of the program; the game's application overrides it.
  virtual int Startup();

  // Hooks kept for derived applications; empty here.
  virtual void SpareHookA();
  virtual void SpareHookB();
};

extern WIBApp* gApp;
