#include "engine/CDeck.h"

#include "engine/PileServices.h"

void CDeck::Draw() {
  if (count > 0) {
    CStack::Draw();
    return;
  }
  // The empty deck is erased with a margin for the stack's side lines.
  WIBRect r{};
  GetBounds(&r);
  r.top -= 2;
  r.left -= 2;
  r.bottom += 2;
  r.right += 2;
  gDrawCommand.src = r;
  gDrawCommand.dst = r;
  gDrawCommand.mode = kErase;
  UpdateTarget();
}
