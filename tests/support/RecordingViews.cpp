/*
 * Keeps one shared log of executed draw commands: each recording view's DoDraw copies the global
 * gDrawCommand into gLog and then resets its mode. InstallRecordingViews allocates the three
 * views, hands them to InstallTableViews and clears the log. RemoveRecordingViews clears the
 * globals before deleting the views, then empties gInstalled and the log. RecordsOf filters the
 * log by view.
 */
#include "support/RecordingViews.h"

#include "engine/PileServices.h"

namespace qeltest {

std::vector<DrawRecord> gLog;

namespace {

void Record(const WIBView* view) {
  gLog.push_back({view, gDrawCommand.mode, gDrawCommand.src, gDrawCommand.dst,
                  gDrawCommand.variant, gDrawCommand.pictureID, gDrawCommand.pile});
}

RecordingViews gInstalled;

}  // namespace

void RecordingOffscreen::DoDraw() {
  Record(this);
  gDrawCommand.mode = 0;
  gDrawCommand.variant = 2;
}

void RecordingMovingPile::DoDraw() {
  Record(this);
  gDrawCommand.mode = 0;
  gDrawCommand.variant = 2;
}

void RecordingWindow::DoDraw() {
  Record(this);
  // The window resets only the mode; the variant stays as the command had it.
  gDrawCommand.mode = 0;
}

void InstallTableViews(QELOffscreen* buffer1, QELOffscreen* buffer2, QELWindow* window) {
  gOffscreen1 = buffer1;
  gOffscreen2 = buffer2;
  gMainWindow = window;
  gDrawCommand.view = gOffscreen1;
  gDrawCommand.variant = 2;
  gDrawCommand.mode = 0;
}

void RemoveTableViews() {
  gOffscreen1 = nullptr;
  gOffscreen2 = nullptr;
  gMainWindow = nullptr;
  gDrawCommand.view = nullptr;
  gDrawCommand.pile = nullptr;
}

const RecordingViews& InstallRecordingViews() {
  gInstalled.buffer1 = new RecordingOffscreen;
  gInstalled.buffer2 = new RecordingOffscreen;
  gInstalled.window = new RecordingWindow;
  InstallTableViews(gInstalled.buffer1, gInstalled.buffer2, gInstalled.window);
  gLog.clear();
  return gInstalled;
}

void RemoveRecordingViews() {
  RemoveTableViews();
  delete gInstalled.buffer1;
  delete gInstalled.buffer2;
  delete gInstalled.window;
  // A default-constructed RecordingViews has all pointers null, so InstalledRecordingViews then
  // reports none installed.
  gInstalled = RecordingViews();
  gLog.clear();
}

const RecordingViews& InstalledRecordingViews() { return gInstalled; }

std::vector<DrawRecord> RecordsOf(const WIBView* view) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : gLog)
    if (r.view == view) out.push_back(r);
  return out;
}

}  // namespace qeltest
