// Headless stand-ins for the table buffers, the moving-pile view and the main
// window: views that record every draw command they are asked to execute, in
// one shared log, and the code that puts views (these or others) in the
// engine's place.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/CPile.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "shell/QELWindow.h"

namespace qeltest {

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

// The moving-pile view's stand-in, resetting the command as the buffers do.
// Not part of InstallRecordingViews: a test that carries or flies cards puts
// it in gMovingPileOffView itself.
class RecordingMovingPile : public CMovingPileOffView {
 public:
  void DoDraw() override;
};

// The main window's stand-in: it records the copies to the screen.
class RecordingWindow : public QELWindow {
 public:
  void DoDraw() override;
};

// Makes the given views (any may be null) the table buffers and the main
// window, with the first buffer as the draw target and a command that draws
// nothing in the normal variant.
void InstallTableViews(QELOffscreen* buffer1, QELOffscreen* buffer2, QELWindow* window);
// Puts null back in their place; the caller still owns the views.
void RemoveTableViews();

// The recording views, made and installed together (and the log cleared);
// RemoveRecordingViews takes them out, deletes them and clears the log.
struct RecordingViews {
  RecordingOffscreen* buffer1 = nullptr;
  RecordingOffscreen* buffer2 = nullptr;
  RecordingWindow* window = nullptr;
};
const RecordingViews& InstallRecordingViews();
void RemoveRecordingViews();
// The views installed now (all null when none are).
const RecordingViews& InstalledRecordingViews();

// The records of one view, in order.
std::vector<DrawRecord> RecordsOf(const WIBView* view);

}  // namespace qeltest
