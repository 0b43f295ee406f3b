// The defense bot through the real grimhold executable: a base defense round played headless
// from the command line, as CI and a developer run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunGrimhold.h"

namespace {

using testsupport::RunResult;

class DefenseBotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/grimhold-defbot-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // 4500 steps (90 s) take the bot through the first trigger and level 0, about 0.7 s of work.
  RunResult Play(const std::string& save, int seed = 3) {
    return testsupport::RunGrimhold("--headless --scene MapDefenseBase --bot defense --seed " +
                                        std::to_string(seed) + " --steps 4500 --data-dir " + dir_ +
                                        "/" + save,
                                    false);
  }
  std::string dir_;
};

}  // namespace

TEST_F(DefenseBotRun, ClearsLevelZeroAndPrintsTheSameLineForTheSameSeed) {
  RunResult first = Play("a");
  ASSERT_EQ(first.code, 0) << first.out;
  nlohmann::json line = nlohmann::json::parse(first.out, nullptr, false);
  ASSERT_TRUE(line.is_object()) << "one JSON line and nothing else: " << first.out;
  EXPECT_EQ(line["scene"], "MapDefenseBase");
  EXPECT_EQ(line["steps"], 4500);
  EXPECT_EQ(line["seed"], 3);
  ASSERT_TRUE(line["level"].is_number_integer()) << first.out;
  EXPECT_EQ(line["level"], 1) << "level 0 cleared: " << first.out;
  EXPECT_GE(line["killed"].get<int>(), 15) << first.out;  // level 0 holds 15 enemies
  EXPECT_EQ(line["lost"], false);
  ASSERT_TRUE(line["prizes"].is_object()) << first.out;
  for (const char* key : {"zoded", "ruby"})
    EXPECT_TRUE(line["prizes"][key].is_number_integer()) << key << ": " << first.out;
  // While the round goes on the prizes are the round's coins so far.
  EXPECT_EQ(line["prizes"]["zoded"], line["coins"]["zoded"]);

  // A fresh save: the same round.
  EXPECT_EQ(Play("b").out, first.out);
}

TEST_F(DefenseBotRun, TheUsageLineNamesBothBots) {
  RunResult r = testsupport::RunGrimhold(
      "--headless --scene MapDefenseBase --bot tower --steps 5 "
      "--data-dir " +
      dir_);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("known bots: fight, defense"), std::string::npos) << r.out;
}
