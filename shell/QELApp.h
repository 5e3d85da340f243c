// The program's application object: it starts the program, turns key
// presses into game actions and does the idle work of the 50 ms tick.
#pragma once

#include <cstdint>

#include "framework/WIBApp.h"
#include "framework/WIBFileSpec.h"

class QELApp : public WIBApp {
 public:
  QELApp();
  ~QELApp() override;

  // Modifier bits: 1 Shift, 2 Control, 4 the Menu key.  Answers 1 (the
  // caller ignores it).
  int16_t HandleKey(uint8_t key, int16_t modifiers) override;
  // Every tick, while nothing is tracked: cursor, highlights, play clock,
  // music and, during a deal, the win check.
  void Idle() override;
  // Records the working folder, creates the main window and runs the
  // start-up sequence.
  int Startup() override;
  // A key released (and, on focus loss, the last key pressed).
  virtual void HandleKeyUp(uint8_t key);

  int16_t DoKey(uint8_t key, int16_t modifiers);
  void DoUndoKey();
  void DoSpaceKey();
  // Keys typed with the Menu key held: handed to the base, which ignores them.
  int16_t ForwardKey(uint8_t key, int16_t modifiers);
  // The playable-card highlight follows Shift (inverted by the option).
  void UpdateShiftHilite();

  WIBFileSpec startFolder;  // the working folder at start-up
};
