#include "engine/table/CMyButton.h"

#include "engine/CGame.h"
#include "engine/MainWindowServices.h"
#include "engine/table/ButtonServices.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/ErrorCode.h"

CMyButton* gTrackedButton = nullptr;
uint8_t gButtonPressedLook = 0;

namespace {

enum : int16_t { kGiveUpConfirmAlert = 11000 };
// Both buttons sit in a column 40 pixels wide, 20 from the right edge.
enum : int16_t { kButtonLeftFromRight = 60, kButtonRightFromRight = 20 };

WIBRect ButtonColumnRect(int16_t top, int16_t bottom) {
  return WIBRect{top, static_cast<int16_t>(gWindowWidth - kButtonLeftFromRight), bottom,
                 static_cast<int16_t>(gWindowWidth - kButtonRightFromRight)};
}

}  // namespace

void CMyButton::DoAction() { DebugPrintf("You should override this function and make your own damn Button"); }

void CMyButton::Move() { DebugPrintf("CButton::Move should be overridden"); }

void CMyButton::SetPicture(int16_t id) {
  pictureID = id;
  visible = 0;
  Move();
}

// Draws a look into the table buffer (or, hidden, the table that lies under
// the button: buttons may cover a pile at the smaller sizes) and copies the
// drawn rectangle to the window.
void CMyButton::DrawLook(int16_t picture, bool keepRect) {
  DrawCommand& command = gDrawCommand;
  command.view = gOffscreen1;
  command.dst = rect;
  if (visible || picture != pictureID) {
    command.pictureID = picture;
    command.mode = kDrawButtonImage;
    if (gOffscreen1) gOffscreen1->Update();
  } else if (gGame && gOffscreen1) {
    const WIBRect place = rect;
    gGame->DrawGameIn(place);
    command.dst = place;
  } else {
    command.src = rect;
    command.mode = kErase;
    if (gOffscreen1) gOffscreen1->Update();
  }
  command.src = command.dst;
  command.mode = kCopyOffscreen1;
  if (gMainWindow) gMainWindow->Update();
  if (!keepRect) rect = command.dst;
}

void CMyButton::Draw() { DrawLook(pictureID, false); }

void CMyButton::DrawPressed() { DrawLook(static_cast<int16_t>(pictureID + 1), true); }

int16_t CMyButton::Contains(WIBPoint* point) {
  if (visible != 1) return 0;
  return point->v >= rect.top && point->v < rect.bottom && point->h >= rect.left && point->h < rect.right;
}

int16_t CMyButton::MouseDown() {
  gTrackingMode = kTrackButton;
  gTrackedButton = this;
  if (visible) {
    gButtonPressedLook = 1;
    DrawPressed();
  } else {
    gButtonPressedLook = 0;
  }
  return 1;
}

void CMyButton::Track(WIBPoint* point) {
  const bool inside = Contains(point) == 1;
  if (inside && gButtonPressedLook != 1) {
    gButtonPressedLook = 1;
    DrawPressed();
  } else if (!inside && gButtonPressedLook == 1) {
    gButtonPressedLook = 0;
    Draw();
  }
}

void CMyButton::MouseUp() {
  // The action may deal anew or run a dialog; tracking ends only after it.
  if (gButtonPressedLook == 1) {
    Draw();
    DoAction();
  }
  gTrackedButton = nullptr;
  gTrackingMode = kTrackNothing;
}

void CMyButton::Show() {
  if (visible != 0) return;
  visible = 1;
  Draw();
}

void CMyButton::Hide() {
  if (visible != 1) return;
  visible = 0;
  Draw();
}

void CMyButton::MoveTo(const WIBRect& place) {
  const uint8_t wasVisible = visible;
  if (place.left == rect.left)
    Hide();
  else
    visible = 0;  // the old place is left as it is
  rect = place;
  if (wasVisible == 1) Show();
}

void CGiveUpButton::DoAction() { ChangeGame(gGameType, kGiveUpConfirmAlert); }

void CGiveUpButton::Move() { MoveTo(ButtonColumnRect(30, 55)); }

void CHelpButton::DoAction() { ShowHelp(); }

void CHelpButton::Move() { MoveTo(ButtonColumnRect(5, 25)); }
