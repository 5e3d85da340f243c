// A foundation: a stack that knows its suit and shows a dimmed ace of that
// suit while it is empty.
#pragma once

#include "engine/CStack.h"

class CFoundation : public CStack {
 public:
  CFoundation();

  void Draw() override;
  // Index 0 gives rank 0 and the foundation's suit, so that a rule asking for
  // the same suit and the next rank takes the ace on an empty foundation.
  void GetCard(int16_t i, int16_t* rank, int16_t* suit) override;

  void SetBaseCard(int16_t rank, int16_t suit);
  void GetBaseCard(int16_t* rank, int16_t* suit) const;

 protected:
  CCard baseCard;
};
