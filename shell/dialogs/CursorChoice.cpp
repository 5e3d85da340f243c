#include "shell/dialogs/CursorChoice.h"

#include "engine/NewGame.h"  // gPullMarksDeal
#include "framework/WIBCursor.h"
#include "shell/Players.h"    // gHandCursorOption
#include "shell/QELWindow.h"  // gPullCardMode

namespace {

uint16_t gBusyFrame = 0;

// In the pull-card click mode the hand and the grab show whether a pull
// still marks the deal; once it does not, both are the "done" cursor.
int16_t PullModeCursor(int16_t whileMarking, int16_t whileMarkingOption) {
  if (gPullMarksDeal == 1) return gHandCursorOption ? whileMarkingOption : whileMarking;
  return gHandCursorOption ? kCursorPullDoneOption : kCursorPullDone;
}

}  // namespace

void SetNormalCursor() {
  if (gHandCursorOption)
    SetCursorID(kCursorNormalOption);
  else
    SetArrowCursor();
}

void SetHandCursor() {
  if (gPullCardMode == 1)
    SetCursorID(PullModeCursor(kCursorPullHand, kCursorPullHandOption));
  else
    SetCursorID(gHandCursorOption ? kCursorHandOption : kCursorHand);
}

void SetGrabCursor() {
  if (gPullCardMode == 1)
    SetCursorID(PullModeCursor(kCursorPullGrab, kCursorPullGrabOption));
  else
    SetCursorID(gHandCursorOption ? kCursorGrabOption : kCursorGrab);
}

void SpinBusyCursor() {
  gBusyFrame = static_cast<uint16_t>((gBusyFrame + 1) % 8);
  SetCursorID(static_cast<int16_t>(kCursorBusyFirst + gBusyFrame));
}
