// The per-step digest that two builds (two processors, two sets of compiler flags) compare.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunGrimhold.h"

namespace {

// A path that can't be opened gives an empty vector, not an error, so callers must check the size
// before they index. getline drops the line ends, so two files compare by content alone.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class StepDigestRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/grimhold-digest-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // A defense bot round of `steps` steps, its digest written to NAME.digest.
  testsupport::RunResult Run(const std::string& name, int seed, int steps,
                             const std::string& extra = "") {
    // `name` picks both the data directory and the digest file, so two runs in one test share no
    // save. `extra` is glued on right after ".digest" and must bring its own leading space.
    return testsupport::RunGrimhold("--headless --scene MapDefenseBase --bot defense --seed " +
                                    std::to_string(seed) + " --steps " + std::to_string(steps) +
                                    " --data-dir " + dir_ + "/" + name + " --digest " + dir_ + "/" +
                                    name + ".digest" + extra);
  }
  std::string dir_;
};

}  // namespace

TEST_F(StepDigestRun, OneLinePerStepAndTheSameForTheSameSeed) {
  ASSERT_EQ(Run("a", 3, 400).code, 0);
  ASSERT_EQ(Run("b", 3, 400).code, 0);
  std::vector<std::string> a = Lines(dir_ + "/a.digest"), b = Lines(dir_ + "/b.digest");
  // Checked with ASSERT because front() and back() below need a non-empty vector.
  ASSERT_EQ(a.size(), 400u);
  EXPECT_EQ(a, b);
  // "STEP HASH HEALTH ENEMIES", counted from step 0.
  std::istringstream first(a.front()), last(a.back());
  // An empty line would leave step at -1, which can't pass for step 0.
  long long step = -1;
  std::string hash;
  first >> step >> hash;
  EXPECT_EQ(step, 0);
  EXPECT_EQ(hash.size(), 16u);
  last >> step;
  EXPECT_EQ(step, 399);
}

TEST_F(StepDigestRun, ObjectLinesSitUnderTheirStepAndAnUnwritableFileIsRefused) {
  ASSERT_EQ(Run("full", 3, 5, " --digest-objects").code, 0);
  std::vector<std::string> lines = Lines(dir_ + "/full.digest");
  ASSERT_GT(lines.size(), 5u);
  // rfind with position 0 can match only at the start, so this is a prefix test. lines[0] is step
  // 0's own line.
  EXPECT_EQ(lines[1].rfind("  ", 0), 0u);  // an object under step 0
  bool player = false;
  for (const std::string& l : lines) player |= l.rfind("  Player ", 0) == 0;
  EXPECT_TRUE(player);

  // The parent directories don't exist, so the digest file can't be created, and the run must end
  // with code 2.
  testsupport::RunResult bad = testsupport::RunGrimhold(
      "--headless --scene Grass --steps 5 --digest " + dir_ + "/no/such/dir/x");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.out.find("cannot write the digest file"), std::string::npos) << bad.out;
}
