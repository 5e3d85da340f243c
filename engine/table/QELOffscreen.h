// The window-sized off-screen buffers of the table and the draw-command
// interpreter that executes gDrawCommand into them.
//
// gOffscreen1 always holds the complete current table; gOffscreen2 is the
// work area in which animation and drag frames are put together.
#pragma once

#include <cstdint>

#include "engine/table/DrawCommand.h"
#include "framework/View.h"
#include "framework/WIBImage.h"
#include "framework/WIBRegion.h"

class QELOffscreen : public WIBOffView {
 public:
  QELOffscreen();
  ~QELOffscreen() override;

  // Makes a window-sized buffer (gWindowWidth x gWindowHeight).  Answers 0
  // and stores the buffer through *out, or -108 when memory or an error code
  // already set stops it (the global error code then stays set), or the code
  // the pixel store left; *out is not written on failure.
  static int16_t Create(QELOffscreen** out);

  // Executes gDrawCommand into this buffer, then resets its mode to 0 and
  // its variant to 2.
  void DoDraw() override;

  // Modes 28 and 29: a squared-up pile with its 3-D side and its top card.
  void DrawThickPile(int withEmptyOutline);

  WIBImage image;       // the pixel store, attached as the view's image
  int16_t number = 0;   // 0 for gOffscreen1, 1 for gOffscreen2
  WIBRegion savedClip;  // the clip saved by mode 34 and restored by mode 35
  WIBRegion workMask;   // the mask that modes 4, 6, 7 and 21 build and push

 protected:
  // The drawing steps shared with the moving-pile view.
  void CopyFromView(WIBOffView* source, int16_t copyMode, const WIBRect& src,
                    const WIBRect& dst);
  void PushCardMask(const WIBRect& dst, WIBRegion* into);
  void PopCardMask(const WIBRect& dst);
};

extern QELOffscreen* gOffscreen1;
extern QELOffscreen* gOffscreen2;

// The clip that mode 34 installs; whoever requests mode 34 sets it first.
extern WIBRegion& gOffscreenRegion;

// Create gOffscreen1 / gOffscreen2 and number them 0 / 1; answer Create's
// result.
int16_t CreateOffscreen1();
int16_t CreateOffscreen2();
