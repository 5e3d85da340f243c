// The operating system and toolkit services the game reaches through the
// framework: screen size, clocks, key and mouse state, the beep and the
// process exit.  Random numbers are in framework/Random.h.
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

// Key and mouse state, written by the main window's event handlers: 1 while
// the key is held; gLastKey is the low byte of the last key pressed, a blank
// after a key is released.
extern uint8_t gMenuKeyDown;
extern uint8_t gControlDown;
extern uint8_t gShiftDown;
extern uint8_t gLastKey;
extern uint8_t gMouseButtonDown;

// Codes of IsKeyDown that ask for a modifier rather than a character.
enum : int16_t {
  kMenuKeyCode = 128,
  kControlKeyCode = 129,
  kShiftKeyCode = 130,
  kControlKeyCode2 = 131,
  kFifthModifierCode = 132,  // no key sets it
};

// top 0, left 0, bottom the screen height, right the screen width.  Needs an
// initialised toolkit.
void GetScreenBounds(WIBRect* bounds);

// Milliseconds since the program started, on a monotonic clock, cut to 32
// bits: it wraps after about 49.7 days, so compare times by unsigned
// difference (now - then), never by "<".
uint32_t GetMilliseconds();
// When set, GetMilliseconds answers this function's reading instead of the
// monotonic clock (tests and benchmarks run busy waits on a clock of their
// own).  Null for the whole of a normal run.
extern uint32_t (*gMillisecondClock)();

// Holds the caller until GetMilliseconds has advanced at least ms past since
// (unsigned difference, so safe across the wrap) and answers that reading.
// The thread sleeps until the millisecond the wait ends on instead of
// spinning on the clock; nothing else runs meanwhile (the main loop is held
// as by a busy wait).  With gMillisecondClock set it only reads that clock
// again, which advances as it is read.
uint32_t WaitForMilliseconds(uint32_t since, uint32_t ms);

// Seconds since 1970-01-01 00:00 UTC.
uint32_t GetTime();

// 1 while the modifier of a code 128..132 is held, or when a character code
// equals the last key pressed; else 0.
int IsKeyDown(int16_t code);

uint8_t MouseButtonDown();

// The display's bell.
void SysBeep();

// Ends the process at once with status 1 (exit handlers still run).
[[noreturn]] void ExitToShell();
