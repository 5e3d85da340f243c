// The play clock: the idle stop after more than five seconds, the stretch
// added to the deal's time, and the cases that add nothing.
#include <gtest/gtest.h>

#include "FakeSeconds.h"
#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "support/HeadlessGame.h"

namespace {

class PlayTimer : public ::testing::Test {
 protected:
  PlayTimer() : seconds_(50) {
    game_.Deal(kKlondikeGameType, 1, false);
    SetPlayerDealSeconds(0);
  }
  ~PlayTimer() override { SetPlayerDealSeconds(0); }

  undotest::FakeSeconds seconds_;
  qeltest::HeadlessGame game_;
  CTimer timer_;
};

TEST_F(PlayTimer, StopsAfterMoreThanFiveIdleSecondsAddingTheStretch) {
  seconds_.Set(100);
  timer_.Start();
  ASSERT_EQ(timer_.IsRunning(), 1);
  EXPECT_EQ(gGame->clockStart, 100u);

  seconds_.Set(105);
  timer_.Idle();
  EXPECT_EQ(timer_.IsRunning(), 1);
  EXPECT_EQ(GetPlayerDealSeconds(), 0u);

  seconds_.Set(106);
  timer_.Idle();
  EXPECT_EQ(timer_.IsRunning(), 0);
  EXPECT_EQ(GetPlayerDealSeconds(), 6u);
}

TEST_F(PlayTimer, ActivityKeepsTheClockRunningAndOpensOneStretch) {
  seconds_.Set(100);
  timer_.Start();
  seconds_.Set(104);
  timer_.Start();  // a key press: the stretch stays open from 100
  seconds_.Set(109);
  timer_.Idle();
  EXPECT_EQ(timer_.IsRunning(), 1);
  seconds_.Set(110);
  timer_.Idle();
  EXPECT_EQ(timer_.IsRunning(), 0);
  EXPECT_EQ(GetPlayerDealSeconds(), 10u);

  seconds_.Set(200);
  timer_.Start();  // a new stretch
  seconds_.Set(203);
  timer_.Stop();   // the window loses the focus
  EXPECT_EQ(GetPlayerDealSeconds(), 13u);
}

TEST_F(PlayTimer, StopAddsNothingWhenStoppedWonOrSetBack) {
  seconds_.Set(100);
  timer_.Stop();  // focus-out while stopped
  EXPECT_EQ(GetPlayerDealSeconds(), 0u);

  timer_.Start();
  gGameWon = 1;
  seconds_.Set(130);
  timer_.Stop();  // a won deal's time is final
  EXPECT_EQ(GetPlayerDealSeconds(), 0u);
  EXPECT_EQ(timer_.IsRunning(), 1);
  gGameWon = 0;

  seconds_.Set(90);  // the system clock was set back
  timer_.Stop();
  EXPECT_EQ(timer_.IsRunning(), 0);
  EXPECT_EQ(GetPlayerDealSeconds(), 0u);
}

TEST_F(PlayTimer, ResetRunsTheClockWithoutOpeningAStretch) {
  gGame->clockStart = 40;
  seconds_.Set(100);
  timer_.Reset();
  EXPECT_EQ(timer_.IsRunning(), 1);
  EXPECT_EQ(timer_.GetLastActivity(), 100u);
  EXPECT_EQ(gGame->clockStart, 40u);
  seconds_.Set(106);
  timer_.Idle();
  EXPECT_EQ(GetPlayerDealSeconds(), 66u);
}

TEST_F(PlayTimer, WithoutAGameNothingIsCounted) {
  delete gGame;
  gGame = nullptr;
  seconds_.Set(100);
  timer_.Start();
  EXPECT_EQ(timer_.IsRunning(), 1);
  seconds_.Set(200);
  timer_.Idle();
  timer_.Stop();
  EXPECT_EQ(timer_.IsRunning(), 1);
  EXPECT_EQ(GetPlayerDealSeconds(), 0u);
}

}  // namespace
