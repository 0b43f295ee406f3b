/*
 * Checks the static round state kept by SetupGame: when it is reset, which flags freeze play, and
 * how a pause affects timers. Because the state is static it outlives scenes and tests, so the
 * fixture resets it on the way out. Loading a scene that contains a SetupGame starts a new round;
 * loading one without it leaves the old values in place. The pause test drives handlers through
 * runtime steps and counts how often they acted.
 */
#include <gtest/gtest.h>

#include "foundation/SetupGame.h"
#include "foundation/TimerManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

// A round handler written the way every actor's fixed step is: freeze test, then the timers.
struct RoundProbe : Component {
  TimerManager timers;
  int acted = 0;
  void Start() override { timers.CreateTimer(0, 1.0f, false, "Wait"); }
  void FixedUpdate() override {
    // The freeze test comes before the timers, so a frozen step adds no time and does not count as
    // acted.
    if (SetupGame::Frozen()) return;
    timers.CalculateAllTime(Time::fixedDeltaTime);
    ++acted;
  }
};

class SetupGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    SceneManager::ResetForTests();
  }
  void TearDown() override {
    Runtime::Get().Reset();
    SetupGame::ResetRoundState();
  }
};

}  // namespace

TEST_F(SetupGameTest, LoadingAModeSceneResetsWhateverThePreviousRoundLeft) {
  // Each value is set to something a new round would not hold, so a field the reset missed would
  // show.
  SetupGame::GameWin = SetupGame::GameLose = SetupGame::GamePause = true;
  SetupGame::GameWaitRecive = SetupGame::ModeSurvival = SetupGame::ModeDefense = true;
  SetupGame::ModeWave = true;
  SetupGame::WinCoinDefense = 3;
  SetupGame::WinCoinZoded = SetupGame::WinCoinRuby = SetupGame::WinCoinCandy = 7;
  SetupGame::KillEnemy = SetupGame::KillBoss = SetupGame::Killed = 9;

  // Starts at -1 so that the final 0 proves both that Awake ran and that it saw the reset value,
  // not the 7 left over.
  int seenByAwake = -1;
  struct Reader : Component {
    int* out;
    explicit Reader(int* o) : out(o) {}
    void Awake() override { *out = SetupGame::WinCoinZoded; }
  };
  // The builder captures a local by reference, so it may run only while this test is still active.
  SceneManager::Register("RoundSceneForTest", [&] {
    // A component listed before SetupGame still sees the reset round when it wakes.
    NewObject("reader")->AddComponent<Reader>(&seenByAwake);
    NewObject("Setup")->AddComponent<SetupGame>();
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("RoundSceneForTest"));

  // A new round does not start this one at zero: 175 replaces the 3 set above.
  EXPECT_EQ(SetupGame::WinCoinDefense, 175);
  EXPECT_EQ(SetupGame::WinCoinZoded + SetupGame::WinCoinRuby + SetupGame::WinCoinCandy, 0);
  EXPECT_EQ(SetupGame::KillEnemy + SetupGame::KillBoss + SetupGame::Killed, 0);
  EXPECT_FALSE(SetupGame::GameWin || SetupGame::GameLose || SetupGame::GamePause ||
               SetupGame::GameWaitRecive || SetupGame::ModeSurvival || SetupGame::ModeDefense ||
               SetupGame::ModeWave);
  EXPECT_FALSE(SetupGame::Frozen());
  EXPECT_EQ(seenByAwake, 0);

  // Leaving the scene keeps the finished round readable.
  SetupGame::Killed = 4;
  SceneManager::Register("Empty", [] {});
  SceneManager::LoadSceneNow("Empty");
  EXPECT_EQ(SetupGame::Killed, 4);
}

TEST_F(SetupGameTest, EachFlagFreezesPlay) {
  bool* flags[] = {&SetupGame::GameWin, &SetupGame::GameLose, &SetupGame::GamePause,
                   &SetupGame::GameWaitRecive};
  for (bool* f : flags) {
    // Resetting on each pass leaves exactly one flag set, so each must freeze play on its own.
    SetupGame::ResetRoundState();
    *f = true;
    EXPECT_TRUE(SetupGame::Frozen());
  }
  SetupGame::ResetRoundState();
  SetupGame::ModeSurvival = SetupGame::ModeDefense = SetupGame::ModeWave = true;
  EXPECT_FALSE(SetupGame::Frozen()) << "mode flags do not freeze";
}

TEST_F(SetupGameTest, PauseStopsHandlersAndTimersResumeWhereTheyStood) {
  NewObject("setup")->AddComponent<SetupGame>();
  auto* a = NewObject("a")->AddComponent<RoundProbe>();
  auto* b = NewObject("b")->AddComponent<RoundProbe>();
  for (int i = 0; i < 10; ++i) Runtime::Get().Step();
  float before = a->timers.GetTimeNowByName("Wait");
  // Ten fixed steps of 0.02 s make 0.2 s.
  EXPECT_NEAR(before, 0.2f, 1e-5);

  SetupGame::GamePause = true;
  for (int i = 0; i < 100; ++i) Runtime::Get().Step();
  EXPECT_EQ(a->acted, 10);
  EXPECT_EQ(b->acted, 10);
  // A hundred frozen steps would have added 2 s, enough to finish the 1 s timer twice over.
  EXPECT_FLOAT_EQ(a->timers.GetTimeNowByName("Wait"), before);
  EXPECT_FALSE(a->timers.TimerCompleteEnd("Wait"));

  SetupGame::GamePause = false;
  for (int i = 0; i < 39; ++i) Runtime::Get().Step();
  EXPECT_FALSE(a->timers.TimerCompleteEnd("Wait")) << "0.2 s before the pause + 0.78 s after";
  // The two extra steps take the sum from 0.98 past 1.0 to 1.02. Two are needed because a timer
  // that only reaches its target is not yet complete.
  Runtime::Get().Step();
  Runtime::Get().Step();
  EXPECT_TRUE(a->timers.TimerCompleteEnd("Wait"));
  // 10 steps before the pause plus 39 and 2 after it; none of the 100 paused steps count.
  EXPECT_EQ(b->acted, 51);
}
