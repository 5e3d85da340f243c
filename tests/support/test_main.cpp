// Shared main of every test program.  Each test runs with its own, new HOME
// folder, so that nothing a test writes under the per-user folder can be seen
// by another test, and nothing touches the real user's files or leaves
// anything behind.  A test that runs too long is stopped by its own process,
// saying where it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "support/TestHome.h"
#include "support/TestSteps.h"

namespace {

// ctest stops a test after QEL_CTEST_TIMEOUT seconds (tests/CMakeLists.txt)
// and says no more than that.  Before then, a test still running ends its
// process itself: with a failure that names the test and the steps it was
// on (TestSteps.h).  The time counts from the start of the process for its
// first test (ctest runs one test per process), from its own start for
// each later one.
constexpr int kSelfLimitSeconds = QEL_CTEST_TIMEOUT - 10;
static_assert(kSelfLimitSeconds >= 60, "a test has at least a minute");

using Clock = std::chrono::steady_clock;

// What the watch reads: set by the main thread, never destroyed (the watch
// runs until the process ends).
struct Watch {
  std::mutex lock;
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(kSelfLimitSeconds);
  std::string test = "(before the first test)";
  std::string homes[2];  // the test's and the program's, removed on the way out
};
Watch& TheWatch() {
  static Watch* watch = new Watch;
  return *watch;
}

void WriteAll(const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(2, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += size_t(wrote);
  }
}

void WatchTheTime() {
  Watch& watch = TheWatch();
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::unique_lock<std::mutex> hold(watch.lock);
    if (Clock::now() < watch.deadline) continue;
    std::string steps = qeltest::StepsUnderWay();
    if (steps.empty()) steps = "  (no wait or tool of the test support)\n";
    WriteAll("\n[  FAILED  ] " + watch.test + ": still running after " + std::to_string(kSelfLimitSeconds) +
             " s, stopped.  The steps under way:\n" + steps);
    for (const std::string& home : watch.homes) qeltest::RemoveTree(home);
    // Programs the test started end with it (they are killed when it ends).
    _exit(1);
  }
}

// Each test has a home of its own, and so has the work outside tests (the
// set-up and tear-down of a suite, say), all removed when done.
class FreshHomeListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    programHome_ = UseNewHome();
    // Without a session's runtime folder the sound library makes one of its
    // own in /tmp for every program a test starts; the program's home is
    // removed when done.
    if (!programHome_.empty() && !std::getenv("XDG_RUNTIME_DIR"))
      setenv("XDG_RUNTIME_DIR", programHome_.c_str(), 1);
    // A death test's child is watched by the test that started it.
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
      NoteHomes();
      std::thread(WatchTheTime).detach();
    }
  }
  void OnTestStart(const ::testing::TestInfo& info) override {
    home_ = UseNewHome();
    Watch& watch = TheWatch();
    std::lock_guard<std::mutex> hold(watch.lock);
    if (started_++ > 0) watch.deadline = Clock::now() + std::chrono::seconds(kSelfLimitSeconds);
    watch.test = std::string(info.test_suite_name()) + "." + info.name();
    watch.homes[0] = home_;
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    NoteHomes(true);
    qeltest::RemoveTree(home_);
    if (!programHome_.empty()) setenv("HOME", programHome_.c_str(), 1);
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    NoteHomes(true);
    qeltest::RemoveTree(programHome_);
  }

 private:
  // A death test's child process (started anew for the "threadsafe" style)
  // ends without OnTestEnd: it keeps the home of the test that started it,
  // which that test removes.
  static std::string UseNewHome() {
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) return "";
    const std::string home = qeltest::MakeTempDir("home");
    setenv("HOME", home.c_str(), 1);
    return home;
  }
  // Tells the watch which homes to remove should it stop the process; the
  // test's home is left out once it goes.
  void NoteHomes(bool testHomeGone = false) {
    Watch& watch = TheWatch();
    std::lock_guard<std::mutex> hold(watch.lock);
    if (testHomeGone) watch.homes[0].clear();
    watch.homes[1] = programHome_;
  }

  std::string programHome_, home_;
  int started_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomeListener);
  return RUN_ALL_TESTS();
}
