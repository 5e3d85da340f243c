/*
 * Logs Update and DoDraw by name; Update runs the hook, then the base Update.
 */
#include "support/RecordingView.h"

namespace qeltest {

void RecordingView::Update() {
  calls.push_back("Update");
  if (onUpdate) onUpdate(*this);
  WIBView::Update();
}

void RecordingView::DoDraw() { calls.push_back("DoDraw"); }

}  // namespace qeltest
