// The fight bot through the real grimhold executable, as CI and a developer run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunGrimhold.h"

namespace {

using testsupport::RunResult;
RunResult Grimhold(const std::string& args) { return testsupport::RunGrimhold(args); }

class BotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/grimhold-bot-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Fight(const std::string& save, const std::string& extra = "") {
    return "--headless --scene Grass --bot fight --seed 3 --steps 6000 --data-dir " + dir_ + "/" +
           save + extra;
  }
  std::string dir_;
};

}  // namespace

TEST_F(BotRun, GrassFightPrintsTheSameLineTwiceWithKills) {
  RunResult first = Grimhold(Fight("a"));
  if (first.out.find("unknown argument: --bot") != std::string::npos)
    GTEST_SKIP() << "this grimhold has no fight bot registered";
  ASSERT_EQ(first.code, 0) << first.out;
  nlohmann::json line = nlohmann::json::parse(first.out, nullptr, false);
  ASSERT_TRUE(line.is_object()) << "one JSON line and nothing else: " << first.out;
  EXPECT_EQ(line["scene"], "Grass");
  EXPECT_EQ(line["steps"], 6000);
  EXPECT_EQ(line["seed"], 3);
  EXPECT_GT(line["killed"].get<int>(), 0) << first.out;
  for (const char* key : {"health", "coins", "won", "lost"}) EXPECT_TRUE(line.contains(key)) << key;

  // A fresh save and the same save once more: the same fight.
  EXPECT_EQ(Grimhold(Fight("b")).out, first.out);
  EXPECT_EQ(Grimhold(Fight("a")).out, first.out);
}

// The same bot in a survival round: the enemies of the six groups, the chests and the start
// zone draws all come from the seed, so two fresh saves play the same round.
TEST_F(BotRun, SurvivalFightIsTheSameRoundForTheSameSeed) {
  auto run = [&](const std::string& save) {
    return Grimhold("--headless --scene MapSurvival --bot fight --seed 3 --steps 4000 --data-dir " +
                    dir_ + "/" + save);
  };
  RunResult first = run("a");
  ASSERT_EQ(first.code, 0) << first.out;
  nlohmann::json line = nlohmann::json::parse(first.out, nullptr, false);
  ASSERT_TRUE(line.is_object()) << first.out;
  EXPECT_EQ(line["scene"], "MapSurvival");
  EXPECT_GT(line["killed"].get<int>(), 0) << "the set taken at the start fights: " << first.out;
  EXPECT_EQ(run("b").out, first.out);
}

TEST_F(BotRun, UnknownBotIsABadArgument) {
  RunResult r = Grimhold("--headless --scene Grass --bot dance --steps 5 --data-dir " + dir_);
  if (r.out.find("unknown argument: --bot") != std::string::npos)
    GTEST_SKIP() << "this grimhold has no fight bot registered";
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("unknown bot 'dance'"), std::string::npos) << r.out;
}
