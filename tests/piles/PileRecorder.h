// Headless stand-ins for the table buffers and the main window: views that
// record every draw command they are asked to execute, in one shared log.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/CPile.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"

namespace piletest {

// One executed draw command and the view that executed it.
struct DrawRecord {
  const WIBView* view;
  int16_t mode;
  WIBRect src;
  WIBRect dst;
  int16_t variant;
  int16_t pictureID;
  const CPile* pile;
};

extern std::vector<DrawRecord> gLog;

// A table buffer that records instead of drawing, and resets the command as
// a real buffer does.
class RecordingOffscreen : public QELOffscreen {
 public:
  void DoDraw() override;
};

// Window sizes: content, card size and tableau spacing of each size code.
struct WindowSize {
  int16_t code, width, height, cardWidth, cardHeight, spacing;
};
extern const WindowSize kSizeTable[7];

// Sets gWindowSize and the window and card sizes to those of code 1..7.
void UseWindowSize(int16_t code);

// The window stand-in (screen copies are recorded with view == Window()).
const WIBView* Window();

// Installs recording buffers and the recording window, makes gOffscreen1
// the current target, and clears the log; Uninstall puts null back.
void Install();
void Uninstall();

// The records of one view, in order.
std::vector<DrawRecord> RecordsOf(const WIBView* view);

bool SameRect(const WIBRect& a, const WIBRect& b);
WIBRect MakeRect(int16_t top, int16_t left, int16_t bottom, int16_t right);

}  // namespace piletest
