// The FreeCell deck: a stack that disappears from the table once it is empty.
#pragma once

#include "engine/CStack.h"

class CDeck : public CStack {
 public:
  void Draw() override;
};
