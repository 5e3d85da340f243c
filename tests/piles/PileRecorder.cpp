#include "PileRecorder.h"

#include "engine/PileServices.h"

namespace piletest {

std::vector<DrawRecord> gLog;

namespace {

void Record(const WIBView* view) {
  gLog.push_back({view, gDrawCommand.mode, gDrawCommand.src, gDrawCommand.dst,
                  gDrawCommand.variant, gDrawCommand.pictureID, gDrawCommand.pile});
}

// The main window's stand-in: it records the copies to the screen.
class RecordingWindow : public QELWindow {
 public:
  void DoDraw() override {
    Record(this);
    gDrawCommand.mode = 0;
  }
};

RecordingOffscreen* gBuffer1 = nullptr;
RecordingOffscreen* gBuffer2 = nullptr;
RecordingWindow* gWindow = nullptr;

}  // namespace

void RecordingOffscreen::DoDraw() {
  Record(this);
  gDrawCommand.mode = 0;
  gDrawCommand.variant = 2;
}

const WindowSize kSizeTable[7] = {
    {1, 508, 302, 38, 53, 14},    {2, 636, 340, 48, 68, 16},   {3, 636, 400, 48, 68, 16},
    {4, 800, 500, 56, 80, 18},    {5, 1000, 625, 72, 100, 23}, {6, 1210, 740, 90, 125, 26},
    {7, 1460, 850, 108, 150, 33},
};

void UseWindowSize(int16_t code) {
  const WindowSize& s = kSizeTable[code - 1];
  gWindowSize = s.code;
  gWindowWidth = s.width;
  gWindowHeight = s.height;
  gCardWidth = s.cardWidth;
  gCardHeight = s.cardHeight;
}

const WIBView* Window() { return gWindow; }

void Install() {
  gBuffer1 = new RecordingOffscreen;
  gBuffer2 = new RecordingOffscreen;
  gWindow = new RecordingWindow;
  gOffscreen1 = gBuffer1;
  gOffscreen2 = gBuffer2;
  gMainWindow = gWindow;
  gDrawCommand.view = gOffscreen1;
  gDrawCommand.variant = 2;
  gDrawCommand.mode = 0;
  gLog.clear();
}

void Uninstall() {
  gOffscreen1 = nullptr;
  gOffscreen2 = nullptr;
  gMainWindow = nullptr;
  gDrawCommand.view = nullptr;
  gDrawCommand.pile = nullptr;
  delete gBuffer1;
  delete gBuffer2;
  delete gWindow;
  gBuffer1 = gBuffer2 = nullptr;
  gWindow = nullptr;
  gLog.clear();
}

std::vector<DrawRecord> RecordsOf(const WIBView* view) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : gLog)
    if (r.view == view) out.push_back(r);
  return out;
}

bool SameRect(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

WIBRect MakeRect(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  return WIBRect{top, left, bottom, right};
}

}  // namespace piletest
