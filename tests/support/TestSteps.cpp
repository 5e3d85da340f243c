/*
 * Keeps a mutex-guarded list of named steps with their start times: a Step adds itself under a
 * fresh id when built and removes that id when destroyed. StepsUnderWay reports each entry with
 * its age in whole seconds. Entries keep their creation order, so nested steps list outermost
 * first.
 */
#include "support/TestSteps.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace qeltest {

namespace {

using Clock = std::chrono::steady_clock;

struct UnderWay {
  unsigned long id;
  std::string what;
  Clock::time_point since;
};

// Never destroyed: the watch of test_main.cpp may read them while the
// process ends.
struct Steps {
  std::mutex lock;
  std::vector<UnderWay> list;
  unsigned long lastID = 0;
};
Steps& TheSteps() {
  // Allocated once and never freed, so the list outlives static destructors.
  static Steps* steps = new Steps;
  return *steps;
}

}  // namespace

Step::Step(const std::string& what) {
  Steps& steps = TheSteps();
  std::lock_guard<std::mutex> hold(steps.lock);
  id_ = ++steps.lastID;
  steps.list.push_back({id_, what, Clock::now()});
}

Step::~Step() {
  Steps& steps = TheSteps();
  std::lock_guard<std::mutex> hold(steps.lock);
  // Erased by id, not position, since steps need not end in the reverse order they began.
  steps.list.erase(std::remove_if(steps.list.begin(), steps.list.end(), [this](const UnderWay& s) { return s.id == id_; }),
                   steps.list.end());
}

std::string StepsUnderWay() {
  Steps& steps = TheSteps();
  std::lock_guard<std::mutex> hold(steps.lock);
  std::string text;
  const Clock::time_point now = Clock::now();
  for (const UnderWay& s : steps.list) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - s.since).count();
    text += "  " + s.what + " (for " + std::to_string(seconds) + " s)\n";
  }
  return text;
}

}  // namespace qeltest
