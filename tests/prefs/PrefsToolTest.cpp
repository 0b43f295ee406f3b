/*
 * Runs the prefs and analytics commands in-process through RunPrefsTool and checks exit code,
 * stdout and stderr against a real store in the fixture's directory. Run collects one call's
 * results, and the cases that need their own argument layout call RunPrefsTool directly. The tests
 * expect 0 for success, 1 for an absent key or a store that cannot be opened or read, and 2 with a
 * usage line for bad arguments. Calls share state only through that directory, so tests that seed
 * data through Prefs close it before the next Run.
 */
#include <sqlite3.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsTool.h"
#include "tests/prefs/PrefsFixture.h"

using namespace engine;

namespace {
struct ToolResult {
  int code;
  std::string out, err;
};

class PrefsTool : public PrefsFixture {
 protected:
  // {"prefs", "dump"} is run as prefs --data-dir <dir_> dump. An empty list has no command word to
  // follow, so the option then goes in at index 0.
  ToolResult Run(std::vector<std::string> args) {
    // The option may stand anywhere; putting it first keeps a trailing "--" meaningful.
    args.insert(args.begin() + (args.empty() ? 0 : 1), {"--data-dir", dir_});
    std::ostringstream out, err;
    int code = RunPrefsTool(args, out, err);
    return {code, out.str(), err.str()};
  }
};
}  // namespace

TEST_F(PrefsTool, SetsGetsDeletesAndDumps) {
  EXPECT_EQ(Run({"prefs", "dump"}).out, "{}\n");
  // The first entry spells out its type because the loop deduces the element type from it; the
  // bare braces below cannot supply one. Dash checks that what follows "--" is taken as the value
  // despite its leading dashes, and Low is the smallest 32-bit int.
  for (std::vector<std::string> set : {
           std::vector<std::string>{"prefs", "set", "CoinZoded", "int", "250"},
           {"prefs", "set", "Volume", "float", "0.8333333"},
           {"prefs", "set", "UserName", "text", "Игрок"},
           {"prefs", "set", "Dash", "text", "--", "--not-an-option"},
           {"prefs", "set", "Low", "int", "-2147483648"},
       }) {
    ToolResult r = Run(set);
    EXPECT_EQ(r.code, 0) << set[2] << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Run({"prefs", "get", "CoinZoded"}).out, "250\n");
  EXPECT_EQ(Run({"prefs", "get", "Volume"}).out, "0.8333333\n");
  EXPECT_EQ(Run({"prefs", "get", "UserName"}).out, "Игрок\n");
  ToolResult absent = Run({"prefs", "get", "Nothing"});
  EXPECT_EQ(absent.code, 1);
  EXPECT_EQ(absent.out, "");
  // Keys come out sorted, not in the order they were set: Dash was stored fourth but prints
  // second.
  EXPECT_EQ(Run({"prefs", "dump"}).out,
            "{\"CoinZoded\":250,\"Dash\":\"--not-an-option\",\"Low\":-2147483648,"
            "\"UserName\":\"Игрок\",\"Volume\":0.8333333}\n");
  EXPECT_EQ(Run({"prefs", "delete", "CoinZoded"}).code, 0);
  // Deleting an absent key still succeeds, while getting one exits 1.
  EXPECT_EQ(Run({"prefs", "delete", "CoinZoded"}).code, 0);
  EXPECT_EQ(Run({"prefs", "get", "CoinZoded"}).code, 1);
  // The tool closes the store behind it and the game reads what it wrote.
  EXPECT_FALSE(Prefs::IsOpen());
  ASSERT_TRUE(Prefs::Open(dir_));
  // Compared exactly: the decimal text must come back as the very same float.
  EXPECT_EQ(Prefs::GetFloat("Volume"), 0.8333333f);
  EXPECT_FALSE(Prefs::HasKey("CoinZoded"));
}

TEST_F(PrefsTool, BadArgumentsPrintAUsageLineAndExitTwo) {
  // Each entry breaks one rule. Among the values, 12abc has trailing text, 2147483648 is one above
  // the int maximum, and nan and inf are refused although C's own float parsing accepts them.
  const std::vector<std::vector<std::string>> bad = {
      {"prefs"},
      {"prefs", "frob"},
      {"prefs", "get"},
      {"prefs", "get", "A", "B"},
      {"prefs", "get", ""},
      {"prefs", "dump", "extra"},
      {"prefs", "delete"},
      {"prefs", "set", "K", "int"},
      {"prefs", "set", "K", "number", "1"},
      {"prefs", "set", "K", "int", "notanumber"},
      {"prefs", "set", "K", "int", "12abc"},
      {"prefs", "set", "K", "int", "2147483648"},
      {"prefs", "set", "K", "float", "nan"},
      {"prefs", "set", "K", "float", "inf"},
      {"prefs", "set", "K", "float", ""},
      {"prefs", "dump", "--bogus"},
      {"prefs", "analytics"},
      {"analytics", "extra"},
  };
  for (const auto& args : bad) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    ToolResult r = Run(args);
    EXPECT_EQ(r.code, 2) << shown;
    EXPECT_NE(r.err.find("usage: grimhold prefs"), std::string::npos) << shown << r.err;
    EXPECT_EQ(r.out, "") << shown;
  }
  // Run would add a complete --data-dir pair, so the option without its value and the truly empty
  // list are passed directly.
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsTool({"prefs", "dump", "--data-dir"}, out, err), 2);
  EXPECT_EQ(RunPrefsTool({}, out, err), 2);
  EXPECT_FALSE(IsPrefsToolCommand({"--headless"}));
  EXPECT_TRUE(IsPrefsToolCommand({"analytics"}));
  // Nothing was written by any of the bad calls.
  EXPECT_EQ(Run({"prefs", "dump"}).out, "{}\n");
}

TEST_F(PrefsTool, AnalyticsPrintsCountsPerEventAsOneLine) {
  EXPECT_EQ(Run({"analytics"}).out, "{}\n");
  ASSERT_TRUE(Prefs::Open(dir_));
  Analytics::LogEvent("event_LaunchGame");
  Analytics::LogEvent("event_DefenseBase_play");
  Analytics::LogEvent("event_LaunchGame");
  Prefs::Close();
  ToolResult r = Run({"analytics"});
  EXPECT_EQ(r.code, 0);
  // Sorted by event name, so the event logged second prints first; LaunchGame was logged twice and
  // counts 2.
  EXPECT_EQ(r.out, "{\"event_DefenseBase_play\":1,\"event_LaunchGame\":2}\n");
}

TEST_F(PrefsTool, UnopenableDataDirExitsOne) {
  // A regular file used as a parent folder makes the path impossible to create, even for root,
  // which a permission bit would not.
  WriteFile(dir_ + "/file", "x");
  std::ostringstream out, err;
  EXPECT_EQ(
      RunPrefsTool({"prefs", "set", "K", "int", "1", "--data-dir", dir_ + "/file/sub"}, out, err),
      1);
  EXPECT_NE(err.str().find("no prefs database"), std::string::npos) << err.str();
}

// dump, get and analytics only read: no save is created, moved aside or changed by them, and a
// save that cannot be read is an error, not an empty store.
TEST_F(PrefsTool, ReadingCommandsNeverChangeTheSave) {
  namespace fs = std::filesystem;
  const std::string db = dir_ + "/prefs.db";
  // A missing database reads as an empty store, and the file must still not exist afterwards.
  ToolResult none = Run({"prefs", "dump"});
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.out, "{}\n");
  EXPECT_EQ(Run({"prefs", "get", "CoinZoded"}).code, 1);
  EXPECT_EQ(Run({"analytics"}).out, "{}\n");
  EXPECT_FALSE(fs::exists(db));

  WriteFile(db, "not a database, but maybe a save of something else\n");
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"prefs", "dump"}, {"prefs", "get", "K"}, {"analytics"}}) {
    ToolResult r = Run(args);
    EXPECT_EQ(r.code, 1) << args[1];
    EXPECT_EQ(r.out, "") << args[1];
  }
  EXPECT_EQ(ReadFile(db), "not a database, but maybe a save of something else\n");
  // One entry means that no backup, journal or fresh database appeared beside the unreadable file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  fs::remove(db);
  ASSERT_TRUE(Prefs::Open(dir_));
  Prefs::SetInt("CoinZoded", 275);
  Prefs::Close();
  {
    // Adds a column the store's own table lacks, so the reads below meet an unfamiliar layout and
    // must neither fail on it nor rewrite it.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "ALTER TABLE prefs ADD COLUMN changed_ms INTEGER", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  // Taken after both connections are closed, so that their own writes are already in the file.
  const std::string before = ReadFile(db);
  ToolResult dump = Run({"prefs", "dump"});
  EXPECT_EQ(dump.code, 0);
  EXPECT_EQ(dump.out, "{\"CoinZoded\":275}\n");
  EXPECT_EQ(Run({"prefs", "get", "CoinZoded"}).out, "275\n");
  // A plain == keeps the raw database bytes out of the failure message.
  EXPECT_TRUE(ReadFile(db) == before) << "the save changed";
}
