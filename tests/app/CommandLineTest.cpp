// Runs the real grimhold executable the way a player, a script or CI does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/RunGrimhold.h"

namespace {
using testsupport::RunResult;
RunResult RunGame(const std::string& args, bool with_stderr = false) {
  // The tests that compare the whole output leave stderr out; those that look for a message in it
  // ask for it.
  return testsupport::RunGrimhold(args, with_stderr);
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/grimhold-app-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Starts with a space so that it can be appended to any argument string. Every run of one test
  // shares this directory, which is how state passes from one process to the next.
  std::string D() const { return " --data-dir " + dir_; }
  std::string dir_;
};
}  // namespace

TEST_F(CommandLine, HeadlessRunFinishesItsStepsAndExitsZero) {
  RunResult r = RunGame("--headless --scene Grass --steps 500 --seed 3" + D());
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(CommandLine, BadArgumentsExitTwoWithAUsageLine) {
  struct Case {
    const char* args;
    const char* expect;
  };
  // The same unknown flag appears three times because each case looks for a different part of the
  // usage text. The texts are searched for as substrings, so the wording around them may change.
  for (Case c : {Case{"--headless --scene NoSuchScene --steps 5", "known scenes: "},
                 Case{"--no-such-flag", "usage: grimhold"},
                 Case{"--no-such-flag", "grimhold --link-host [--bind ADDRESS]"},
                 Case{"--no-such-flag", "grimhold --link-client ADDRESS"},
                 Case{"--headless --scene Grass", "needs --steps"},
                 Case{"--headless --scene Grass --steps -3", "bad number"},
                 Case{"--headless --scene Grass --steps 5 --screenshot x.png", "--at-step"}}) {
    RunResult r = RunGame(std::string(c.args) + D(), true);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.out.find(c.expect), std::string::npos) << c.args << "\n" << r.out;
  }
  // The message about an unknown scene has to list real ones, not just the "known scenes: " label.
  RunResult scenes = RunGame("--headless --scene Nope --steps 1" + D(), true);
  EXPECT_NE(scenes.out.find("Grass"), std::string::npos) << scenes.out;
}

// Every command is a process of its own, so a value read back has gone through the data directory.
// The dump lists keys in alphabetical order, not in the order they were set: UserName is set last
// but printed before Volume. An unknown type and a value that does not parse both exit with 2.
TEST_F(CommandLine, PrefsToolSetsGetsDeletesAndDumps) {
  ASSERT_EQ(RunGame("prefs set CoinZoded int 250" + D()).code, 0);
  ASSERT_EQ(RunGame("prefs set Volume float 0.8333333" + D()).code, 0);
  ASSERT_EQ(RunGame("prefs set UserName text Игрок" + D()).code, 0);
  EXPECT_EQ(RunGame("prefs get CoinZoded" + D()).out, "250\n");
  EXPECT_EQ(RunGame("prefs dump" + D()).out,
            "{\"CoinZoded\":250,\"UserName\":\"Игрок\",\"Volume\":0.8333333}\n");
  ASSERT_EQ(RunGame("prefs delete CoinZoded" + D()).code, 0);
  EXPECT_EQ(RunGame("prefs dump" + D()).out, "{\"UserName\":\"Игрок\",\"Volume\":0.8333333}\n");
  EXPECT_EQ(RunGame("prefs set X number 1" + D()).code, 2);
  EXPECT_EQ(RunGame("prefs set X int notanumber" + D()).code, 2);
}

// A new player starts at the menu and gets into a base defense round by its buttons: past the
// first-launch notices, Battle, Base defense, Play; and later into a survival round.
TEST_F(CommandLine, APlayerGoesFromTheMenuIntoABaseDefenseAndASurvivalRound) {
  // The script lies in the data directory, so TearDown removes it too.
  std::string script = dir_ + "/play.txt";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "wait 2\nclick Canvas/Welcome/Box/Close\nwait 2\nclick Canvas/Update/Box/Close\n"
        "wait 2\nclick Canvas/Top/MainTabs/Battle\nwait 2\n"
        "click Canvas/Battle/Modes/BaseDefense/Open\nwait 2\n"
        "click Canvas/Battle/DefenseStart/Play\nwait 10\n",
        f);
    // Closing writes out the buffered text; the game is a separate process and must find the whole
    // script on disk.
    std::fclose(f);
  }
  RunResult run = RunGame("--headless --steps 30 --script " + script + D(), true);
  ASSERT_EQ(run.code, 0) << run.out;
  // A further process reads the events that the game run stored in the shared data directory.
  RunResult events = RunGame("analytics" + D());
  EXPECT_NE(events.out.find("event_open_Battle"), std::string::npos) << events.out;
  EXPECT_NE(events.out.find("event_DefenseBase_play"), std::string::npos) << events.out;

  // The same player, on the next launch, goes into a survival round with a weapon set.
  {
    // Mode "w" empties the first script. The new one has no click on the Welcome notice, which
    // belongs to the first launch only; the Update notice is closed again.
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "wait 2\nclick Canvas/Update/Box/Close\nwait 2\nclick Canvas/Top/MainTabs/Battle\n"
        "wait 2\nclick Canvas/Battle/Modes/Survival/Open\nwait 2\n"
        "click Canvas/Battle/SurvivalStart/Play\nwait 10\n",
        f);
    std::fclose(f);
  }
  run = RunGame("--headless --steps 30 --script " + script + D(), true);
  ASSERT_EQ(run.code, 0) << run.out;
  events = RunGame("analytics" + D());
  EXPECT_NE(events.out.find("event_Survival_play"), std::string::npos) << events.out;
  // The tool prints a newline after the value, so the comparison needs it as well.
  EXPECT_NE(RunGame("prefs get SurvivalModeSelectedSet.Length" + D()).out, "0\n")
      << "a set was taken into the round";
}
