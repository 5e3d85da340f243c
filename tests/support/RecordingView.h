// A view that records drawing requests instead of drawing, so that code
// which draws through views can be tested without an X display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/View.h"

namespace qeltest {

class RecordingView : public WIBView {
 public:
  // Runs on every Update before the request is executed; a test copies
  // there whatever describes the request (the global draw command, say).
  using UpdateHook = std::function<void(RecordingView&)>;

  // Records "Update", runs the hook, then executes as any view does.
  void Update() override;
  // Records "DoDraw"; draws nothing.
  void DoDraw() override;

  std::vector<std::string> calls;
  UpdateHook onUpdate;
};

}  // namespace qeltest
