/*
 * Shows the Klondike stock as its cards while it holds any and, once empty, as a button face in
 * card slot 1's rect. DrawEmptyFrame draws the face pressed, and DrawNormal draws it unpressed.
 * Draw also draws it unpressed, but only while gGameInProgress is set, and DrawTop redraws an
 * empty stock whole.
 */
#include "engine/CDeckWithRedeal.h"

#include "engine/PileServices.h"

namespace {
const int16_t kRedealButtonState = 10;
}

void CDeckWithRedeal::Draw() {
  CStack::Draw();
  if (count == 0 && gGameInProgress) {
    WIBRect r{};
    GetCardRect(1, &r);
    ::DrawButtonFace(&r, 0, kRedealButtonState);
  }
}

void CDeckWithRedeal::DrawTop() {
  if (count == 0)
    Draw();
  else
    CStack::DrawTop();
}

void CDeckWithRedeal::DrawEmptyFrame() {
  if (count > 0) {
    CPile::DrawEmptyFrame();
    return;
  }
  WIBRect r{};
  GetCardRect(1, &r);
  ::DrawButtonFace(&r, 1, kRedealButtonState);
}

void CDeckWithRedeal::DrawNormal() {
  if (count > 0) {
    DrawPile();
    return;
  }
  WIBRect r{};
  GetCardRect(1, &r);
  ::DrawButtonFace(&r, 0, kRedealButtonState);
}
