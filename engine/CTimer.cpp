/*
 * Keeps the play clock as a running flag plus the last activity time in whole seconds, with the
 * stretch's start held in the current game's clockStart. Idle stops the clock through Stop, which
 * adds the stretch to the player's deal time.
 */
#include "engine/CTimer.h"

#include "engine/CGame.h"
#include "engine/NewGame.h"
#include "engine/GameServices.h"
#include "framework/ErrorCode.h"
#include "framework/SystemServices.h"
#include "framework/WIBDate.h"

CTimer gGameTimer;

namespace {

// More than this many whole seconds without activity stop the clock.
constexpr uint32_t kIdleSeconds = 5;

uint32_t NowInSeconds() {
  WIBDate now;
  now.SetNow();
  return now.seconds;
}

}  // namespace

CTimer::CTimer() { DebugPrintf("CTimer constructor"); }

CTimer::~CTimer() { DebugPrintf("CTimer destructor"); }

void CTimer::Start() {
  uint32_t now = NowInSeconds();
  lastActivity = now;
  // Activity is noted even while running, so each call pushes back the idle stop.
  if (running) return;
  running = 1;
  if (gGame != nullptr) gGame->clockStart = now;
}

void CTimer::Stop() {
  // A won deal's time is final.
  if (gGame == nullptr || !running || gGameWon == 1) return;
  running = 0;
  int32_t elapsed = int32_t(NowInSeconds() - gGame->clockStart);
  // A clock set back makes elapsed negative, and that stretch is dropped.
  if (elapsed < 0) {
    SysBeep();
    DebugPrintf("elapsed time was negative!");
    return;
  }
  SetPlayerDealSeconds(GetPlayerDealSeconds() + uint32_t(elapsed));
}

void CTimer::Idle() {
  if (!running || gGame == nullptr) return;
  // Example: with the last activity at 100, the first tick reading 106 stops the clock.
  if (NowInSeconds() > lastActivity + kIdleSeconds) Stop();
}

void CTimer::Reset() {
  // clockStart is left as it is, so the next Stop measures from the stretch already open.
  running = 1;
  lastActivity = NowInSeconds();
}
