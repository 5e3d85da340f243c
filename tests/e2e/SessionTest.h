// A test that plays one session of the real program (e2e::Session), skipped
// where the program cannot be driven (no X display, no xdotool).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "E2eSession.h"
#include "support/ProgramUnderX.h"

namespace e2e {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = qeltest::MissingXdotoolDisplay();
    if (!missing.empty()) GTEST_SKIP() << missing;
    session.reset(new Session);
    ASSERT_TRUE(session->ok());
  }

  std::unique_ptr<Session> session;
};

}  // namespace e2e
