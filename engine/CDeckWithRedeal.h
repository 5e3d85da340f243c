// The Klondike stock: a stack shown as a redeal button while it is empty and
// a deal is in progress.
#pragma once

#include "engine/CStack.h"

class CDeckWithRedeal : public CStack {
 public:
  void Draw() override;
  void DrawTop() override;
  // The pressed button face while the player clicks the empty stock.
  void DrawEmptyFrame() override;
  // The pile, or the unpressed button face when empty.
  virtual void DrawNormal();
};
