// Shared main of every test program.  Each test runs with its own, new HOME
// folder, so that nothing a test writes under the per-user folder can be seen
// by another test, and nothing touches the real user's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestHome.h"

namespace {

class FreshHomeListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { home_ = qeltest::MakeTempDir("home"); setenv("HOME", home_.c_str(), 1); }
  void OnTestEnd(const ::testing::TestInfo&) override { qeltest::RemoveTree(home_); }

 private:
  std::string home_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomeListener);
  return RUN_ALL_TESTS();
}
