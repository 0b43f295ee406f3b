/*
 * Checks the event log that shares the database file with the prefs. Events go through LogEvent,
 * are seen by the innermost AnalyticsCapture and are counted by Analytics::Counts, first in the
 * running store and then after it is reopened. Finally a plain SQLite connection reads one stored
 * row to check its columns.
 */
#include <sqlite3.h>

#include <string>

#include "platform/core/Random.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "tests/prefs/PrefsFixture.h"

using namespace engine;

namespace {
using AnalyticsStore = PrefsFixture;
}

TEST_F(AnalyticsStore, EventsAreStoredCountedAndCaptured) {
  ASSERT_TRUE(Prefs::Open(dir_));
  Random::Seed(42);
  // Finds the first draw after seed 42. The generator is then seeded again, so any draw made while
  // logging would shift the sequence and break the comparison below.
  const uint32_t expected_draw = [] {
    Random::Seed(42);
    return Random::NextU32();
  }();
  Random::Seed(42);

  AnalyticsCapture outer;
  {
    // While this inner capture lives it hides events from the outer one, which gets them again
    // once the scope ends.
    AnalyticsCapture inner;
    Analytics::LogEvent("event_FirstLaunchGame");
    Analytics::LogEvent("event_Survival_play", 3);
    Analytics::LogEvent("event_FirstLaunchGame");
    EXPECT_EQ(inner.Count("event_FirstLaunchGame"), 2u);
    EXPECT_EQ(inner.Events()[1], (AnalyticsEvent{"event_Survival_play", 3}));
  }
  EXPECT_TRUE(outer.Events().empty());  // the innermost capture takes the events
  Analytics::LogEvent("event_LaunchGame");
  EXPECT_EQ(outer.Count("event_LaunchGame"), 1u);

  // Recording must not move the game's seeded sequence.
  EXPECT_EQ(Random::NextU32(), expected_draw);

  std::map<std::string, long long> counts = {
      {"event_FirstLaunchGame", 2}, {"event_LaunchGame", 1}, {"event_Survival_play", 1}};
  // A capture only watches: the events it took are in the stored counts as well.
  EXPECT_EQ(Analytics::Counts(), counts);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Analytics::Counts(), counts);
  Prefs::DeleteAll();  // the menu's reset clears the keys, not the event history
  EXPECT_EQ(Analytics::Counts(), counts);
  Prefs::Close();

  // Each row carries the time, this run's id, the name and the value.
  sqlite3* db = nullptr;
  // Opened after Prefs::Close, so the row is read from what the store left on disk.
  ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT time_ms, run_id, value FROM analytics "
                               "WHERE name = 'event_Survival_play'",
                               -1, &s, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_GT(sqlite3_column_int64(s, 0), 1700000000000LL);  // milliseconds since 1970
  EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), Analytics::RunId());
  EXPECT_EQ(sqlite3_column_int(s, 2), 3);
  // The statement has to be finalized first, since sqlite3_close refuses a connection that still
  // has one.
  sqlite3_finalize(s);
  sqlite3_close(db);
  EXPECT_EQ(Analytics::RunId().size(), 16u);
}
