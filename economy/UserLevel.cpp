/*
 * Spends stored points on levels and shows the result. DrawUI does the work: it reads both prefs
 * keys, has Convert trade points for levels, writes the keys back if anything differs, then draws.
 * Start and GiveLevel both go through it, so points added to the store elsewhere are converted at
 * its next run.
 */
#include "economy/UserLevel.h"

#include <algorithm>

#include "economy/ScreenAccess.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"

namespace {
constexpr const char* kLevelKey = "UserLevel";
constexpr const char* kScoreKey = "UserLevelScore";

// A level written by hand outside 0..29 would index past the table: read it as the nearest
// valid level and say so.
int StoredLevel() {
  int level = engine::Prefs::GetInt(kLevelKey);
  if (level < 0 || level >= UserLevel::kLevels) {
    engine::Log::Error("UserLevel: stored \"UserLevel\"=" + std::to_string(level) +
                       " is outside 0..29, read as " +
                       std::to_string(std::clamp(level, 0, UserLevel::kLevels - 1)));
    level = std::clamp(level, 0, UserLevel::kLevels - 1);
  }
  return level;
}
}  // namespace

UserLevel::Progress UserLevel::Convert(Progress p) {
  p.Level = std::clamp(p.Level, 0, kLevels - 1);
  // The last level is excluded, so its points pile up. From level 0 with 25 points: 25 - 10 = 15
  // gives level 1, 15 - 13 = 2 gives level 2, and 2 < 17 stops.
  while (p.Level < kLevels - 1 && p.Score >= LevelScore[p.Level]) {
    p.Score -= LevelScore[p.Level];
    ++p.Level;
  }
  return p;
}

std::string UserLevel::ScoreText(Progress p) {
  int need = LevelScore[std::clamp(p.Level, 0, kLevels - 1)];
  if (p.Score < need) return std::to_string(p.Score) + "/" + std::to_string(need);
  return "Max. (" + std::to_string(p.Score - need) + ")";
}

float UserLevel::SliderValue(Progress p) {
  return static_cast<float>(p.Score) /
         static_cast<float>(LevelScore[std::clamp(p.Level, 0, kLevels - 1)]);
}

void UserLevel::Start() {
  economy_ui::SetText(UserName, engine::Prefs::GetString("UserName"));
  DrawUI();
}

void UserLevel::DrawUI() {
  Progress before{StoredLevel(), engine::Prefs::GetInt(kScoreKey)};
  Progress p = Convert(before);
  // StoredLevel has already clamped before.Level, so the last test compares with the raw key: a
  // stored 40 is read as 29 and only this test sees the difference and rewrites it.
  if (p.Level != before.Level || p.Score != before.Score ||
      p.Level != engine::Prefs::GetInt(kLevelKey)) {
    engine::Prefs::SetInt(kLevelKey, p.Level);
    engine::Prefs::SetInt(kScoreKey, p.Score);
  }
  economy_ui::SetSlider(SliderProgress, SliderValue(p));
  economy_ui::SetText(CurrentScoreMaxScoreLevel, ScoreText(p));
  economy_ui::SetText(UserCurrentLevel, std::to_string(p.Level + 1));
}

void UserLevel::GiveLevel() {
  engine::Log::Info("MaxUser=" + std::to_string(engine::Prefs::GetInt(kLevelKey)));
  engine::Log::Info("MaxUserArray=" + std::to_string(kLevels));
  engine::Prefs::SetInt(kScoreKey,
                        engine::Prefs::GetInt(kScoreKey) + engine::Random::RangeInclusive(4, 10));
  // Converts the new points and stores the level, so the log lines below show the level after the
  // gain.
  DrawUI();
  engine::Log::Info("After_MaxUser=" + std::to_string(engine::Prefs::GetInt(kLevelKey)));
  engine::Log::Info("After_MaxUserArray=" + std::to_string(kLevels));
}
