// The creation steps shared by every off-view of the table.
#pragma once

#include <cstdint>
#include <new>

#include "framework/ErrorCode.h"
#include "framework/View.h"

// The depth handed to the off-screen views (it has no effect).
extern int16_t gOffscreenDepth;

// Allocates a View, gives it an image of imageWidth x imageHeight and a frame
// of viewWidth x viewHeight at (0, 0), and stores it in *global.  Answers -108
// when the view cannot be allocated or an error code is set already, else
// the code the image's allocation left (its low 16 bits), else 0.  Nothing
// is stored on failure and the half-made view is released.
template <class View>
int16_t CreateOffView(View** global, int16_t depth, int16_t imageWidth, int16_t imageHeight,
                      int16_t viewWidth, int16_t viewHeight) {
  View* view = new (std::nothrow) View();
  if (!view) SetErrorCode(kErrOutOfMemory);
  if (gErrorCode != 0) {
    delete view;
    return kErrOutOfMemory;
  }
  view->SetDepth(depth);
  int16_t result = 0;
  if (gErrorCode == 0) view->image.SetBounds(imageWidth, imageHeight);
  if (gErrorCode == 0) view->image.AllocateBits();
  result = static_cast<int16_t>(gErrorCode);
  if (result != 0) {
    delete view;
    return result;
  }
  view->SetImage(&view->image);
  view->MoveTo(0, 0);
  view->SetSize(viewWidth, viewHeight);
  *global = view;
  return 0;
}

// Drops the view's hold on its image's context and pixmap before the image
// member is destroyed, so that nothing installs a clip on a freed context.
inline void ForgetContext(WIBView* view) {
  view->gc = nullptr;
  view->drawable = nullptr;
}
