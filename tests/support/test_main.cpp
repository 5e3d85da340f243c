// Shared main of every test program.  Each test runs with its own, new HOME
// folder, so that nothing a test writes under the per-user folder can be seen
// by another test, and nothing touches the real user's files or leaves
// anything behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestHome.h"

namespace {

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
  }
  void OnTestStart(const ::testing::TestInfo&) override { home_ = UseNewHome(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    qeltest::RemoveTree(home_);
    if (!programHome_.empty()) setenv("HOME", programHome_.c_str(), 1);
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { qeltest::RemoveTree(programHome_); }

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

  std::string programHome_, home_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomeListener);
  return RUN_ALL_TESTS();
}
