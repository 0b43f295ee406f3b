/*
 * Tests the key-value store on real files: what is read back after a reopen, what a killed process
 * leaves behind, and what happens to a database that is damaged, foreign, newer or read-only. Much
 * of the work runs in forked children, which report through a pipe, an exit code or their killing
 * signal, while the parent reopens the directory and judges the result. Prefs is one store for the
 * whole process, so it is closed before a fork and opened again to see what reached the disk.
 */
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "tests/prefs/KillingVfs.h"
#include "tests/prefs/PrefsFixture.h"
#include "tests/support/Emulator.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
using PrefsStore = PrefsFixture;

// Runs SQL on the file through a second connection, as another program would.
void RawExec(const std::string& path, const std::string& sql) {
  // ASSERT only leaves this helper, not the test that called it. The text is copied before
  // sqlite3_free, and the connection is closed before the last check can return.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The prefix also matches a moved "-wal" file. After sorting, a database comes before its own
// "-wal", so the first name is the database itself.
std::vector<std::string> CorruptFilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.rfind("prefs.db.corrupt-", 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `writer` in a child process that is then killed with SIGKILL (no close, no exit) once
// it has finished. Returns the character the writer returned, or 0 if it never got that far.
char RunThenKill(const std::function<char()>& writer) {
  // The pipe carries one byte from the child, sent only once `writer` has returned. That byte is
  // what tells the parent that all the writes were acknowledged before the kill.
  int ack[2];
  if (pipe(ack) != 0) return 0;
  pid_t child = fork();
  if (child < 0) return 0;
  if (child == 0) {
    close(ack[0]);
    char done = writer();
    if (write(ack[1], &done, 1) != 1) _exit(4);
    for (;;) pause();  // the kill is the end of this process
  }
  // With the parent's write end closed, read returns 0 if the child dies without reporting,
  // instead of waiting forever.
  close(ack[1]);
  char done = 0;
  if (read(ack[0], &done, 1) != 1) done = 0;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ack[0]);
  // A child that left early through _exit is reported here, since its status is an exit and not
  // the signal.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return done;
}

// Local time in the form that the names of moved files end with, so a test can put files under
// those names beforehand.
std::string Stamp(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}
}  // namespace

TEST_F(PrefsStore, TypedValuesRoundTripAndAbsentKeysReadDefaults) {
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_TRUE(fs::exists(Db()));
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), 0);
  EXPECT_EQ(Prefs::GetFloat("Volume"), 0.0f);
  EXPECT_EQ(Prefs::GetString("UserName"), "");
  EXPECT_EQ(Prefs::GetInt("CoinZoded", 7), 7);
  EXPECT_FALSE(Prefs::HasKey("CoinZoded"));

  Prefs::SetInt("CoinZoded", 275);
  // The lowest int. It is written as a subtraction because 2147483648 doesn't fit an int literal.
  Prefs::SetInt("Negative", -2147483647 - 1);
  Prefs::SetFloat("Volume", 0.8333333f);
  Prefs::SetFloat("Whole", 2.0f);
  Prefs::SetString("UserName", "Игрок #9999");
  Prefs::SetString("Inv_AllPistol_Slot0_DataJson", "{\"NameItem\":\"AllPistol_1\"}");
  Prefs::SetString("Inv_AllPistol_Slot0_Empty", "");
  // The length is given so that the bytes from the NUL on are kept; a plain C string would end at
  // "a".
  std::string with_nul("a\0b", 3);
  Prefs::SetString("Nul", with_nul);

  // One key has one type: a write of another type replaces it, reads of the old type miss.
  Prefs::SetInt("Switch", 5);
  Prefs::SetString("Switch", "five");

  // The first pass reads what was just set and then reopens the store, so the second pass puts the
  // same checks to the values loaded from the file.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "from memory" : "after reopening");
    EXPECT_EQ(Prefs::GetInt("CoinZoded"), 275);
    EXPECT_EQ(Prefs::GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.8333333f);
    // std::get throws if the value came back as another type, so this also shows that a whole
    // number stored as a float stays a float.
    EXPECT_EQ(std::get<float>(Prefs::All().at("Whole")), 2.0f);
    EXPECT_EQ(Prefs::GetString("UserName"), "Игрок #9999");
    EXPECT_EQ(Prefs::GetString("Inv_AllPistol_Slot0_DataJson"), "{\"NameItem\":\"AllPistol_1\"}");
    EXPECT_TRUE(Prefs::HasKey("Inv_AllPistol_Slot0_Empty"));
    EXPECT_EQ(Prefs::GetString("Nul"), with_nul);
    EXPECT_EQ(Prefs::GetString("Switch"), "five");
    // A key that holds another type reads like an absent one: the caller's default comes back,
    // with no conversion.
    EXPECT_EQ(Prefs::GetInt("Switch", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("CoinZoded", -1.0f), -1.0f);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
  }

  Prefs::DeleteKey("CoinZoded");
  // Deleting a key that was never set has no effect.
  Prefs::DeleteKey("NeverThere");
  EXPECT_FALSE(Prefs::HasKey("CoinZoded"));
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_FALSE(Prefs::HasKey("CoinZoded"));
  EXPECT_EQ(Prefs::GetFloat("Volume"), 0.8333333f);
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::All().empty());
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PrefsStore, NotANumberIsRefusedWithAnErrorAndLeavesTheKey) {
  ASSERT_TRUE(Prefs::Open(dir_));
  Prefs::SetFloat("Volume", 0.5f);
  LogCapture log;
  // The refused write must leave one error and the old 0.5, not a 0 or a missing key.
  Prefs::SetFloat("Volume", std::nanf(""));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(Prefs::GetFloat("Volume"), 0.5f);
}

TEST_F(PrefsStore, ReadsComeFromMemoryUntilReopened) {
  ASSERT_TRUE(Prefs::Open(dir_));
  Prefs::SetInt("CoinRuby", 1);
  // Changes the file behind the store's back. The store goes on answering 1 from memory and sees
  // 99 only after it has loaded the file again.
  RawExec(Db(), "UPDATE prefs SET value = 99 WHERE key = 'CoinRuby'");
  EXPECT_EQ(Prefs::GetInt("CoinRuby"), 1);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::GetInt("CoinRuby"), 99);
}

// Run only in a fresh process started by the test below, as the game starts: nothing opened yet.
TEST(PrefsFreshProcess, DISABLED_FirstWriteOpensTheDefaultDirectory) {
  // Another test in the same process could have opened the store already, so this check holds only
  // in a process of its own.
  ASSERT_FALSE(Prefs::IsOpen());
  Prefs::SetInt("FirstLaunchGame", 1);
  EXPECT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::DataDir(), getenv("GRIMHOLD_DATA_DIR"));
}

TEST_F(PrefsStore, FirstUseWithoutOpenOpensTheDefaultThenTheLastDirectory) {
  char exe[4096];
  // readlink adds no terminator, so one byte is held back for the one written below.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  // The child runs this same binary again. A fork alone would inherit the store's state, including
  // the directory opened last.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("GRIMHOLD_DATA_DIR", dir_.c_str(), 1);
    int null = open("/dev/null", O_WRONLY);
    // Keeps the inner test program's report out of this one's output.
    dup2(null, 1);
    const std::vector<std::string> words = testsupport::ProgramArgv(
        exe, {"--gtest_also_run_disabled_tests",
              "--gtest_filter=PrefsFreshProcess.DISABLED_FirstWriteOpensTheDefaultDirectory"});
    std::vector<char*> argv;
    // These pointers refer into `words`, which has to stay alive and unchanged until execvp.
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only if execvp failed. _exit ends the copy at once, so it can't go on running the
    // parent's tests.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::GetInt("FirstLaunchGame"), 1);
  // After Close, a stray write goes back where the store was, not to the default directory.
  Prefs::Close();
  // Here the write itself opens the store. It picks the last directory, so the value is found in
  // dir_ again below.
  Prefs::SetInt("Late", 2);
  EXPECT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::DataDir(), dir_);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::GetInt("Late"), 2);
}

TEST_F(PrefsStore, DefaultDataDirFollowsTheEnvironment) {
  const char* xdg = getenv("XDG_DATA_HOME");
  // The values are copied because the setenv calls below may invalidate the pointers getenv
  // returned. `xdg` itself is later used only to tell whether the variable was set.
  std::string home = getenv("HOME") ? getenv("HOME") : "", old_xdg = xdg ? xdg : "";
  unsetenv("GRIMHOLD_DATA_DIR");
  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(Prefs::DefaultDataDir(), "/x/data/grimhold");
  setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as the XDG rules say
  EXPECT_EQ(Prefs::DefaultDataDir(), "/home/p/.local/share/grimhold");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Prefs::DefaultDataDir(), "/home/p/.local/share/grimhold");
  // This variable names the directory itself: nothing is appended, unlike the "/grimhold" under
  // the other two.
  setenv("GRIMHOLD_DATA_DIR", "/saves", 1);
  EXPECT_EQ(Prefs::DefaultDataDir(), "/saves");
  unsetenv("GRIMHOLD_DATA_DIR");
  setenv("HOME", home.c_str(), 1);
  if (xdg) setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
}

TEST_F(PrefsStore, DefaultDataDirIsTheUsersPrefPathAndIsMade) {
  const char* xdg = getenv("XDG_DATA_HOME");
  std::string home = getenv("HOME") ? getenv("HOME") : "", old_xdg = xdg ? xdg : "";
  unsetenv("GRIMHOLD_DATA_DIR");
  unsetenv("XDG_DATA_HOME");
  // HOME points into the test's directory, so the path made by the call is removed with it.
  setenv("HOME", dir_.c_str(), 1);
  const std::string expected = dir_ + "/.local/share/grimhold";
  EXPECT_EQ(Prefs::DefaultDataDir(), expected);
  // Asking for the default directory is enough to create it, with the missing parents.
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  setenv("HOME", home.c_str(), 1);
  if (xdg) setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
}

TEST_F(PrefsStore, AcknowledgedWritesSurviveAKilledProcess) {
  constexpr int kKeys = 300;
  char done = RunThenKill([&] {
    // Leaving here closes the pipe without a byte, so RunThenKill returns 0 and the check for 'k'
    // fails.
    if (!Prefs::Open(dir_)) _exit(3);
    for (int i = 0; i < kKeys; ++i) {
      std::string n = std::to_string(i);
      Prefs::SetInt("Int" + n, i * 7 - 1000);
      Prefs::SetFloat("Float" + n, static_cast<float>(i) / 3.0f);
      Prefs::SetString("Text" + n, "Слот " + n);
    }
    Prefs::SetInt("Overwritten", 1);
    Prefs::SetInt("Overwritten", 2);
    Prefs::SetInt("Deleted", 1);
    Prefs::DeleteKey("Deleted");
    return 'k';
  });
  ASSERT_EQ(done, 'k') << "the writer did not finish";

  ASSERT_TRUE(Prefs::Open(dir_));
  for (int i = 0; i < kKeys; ++i) {
    std::string n = std::to_string(i);
    ASSERT_EQ(Prefs::GetInt("Int" + n), i * 7 - 1000) << n;
    // Exact equality is right here: both sides come from the same division, and the store must
    // keep all the bits.
    ASSERT_EQ(Prefs::GetFloat("Float" + n), static_cast<float>(i) / 3.0f) << n;
    ASSERT_EQ(Prefs::GetString("Text" + n), "Слот " + n) << n;
  }
  EXPECT_EQ(Prefs::GetInt("Overwritten"), 2);
  EXPECT_FALSE(Prefs::HasKey("Deleted"));
  // Three keys for each of 300 numbers plus "Overwritten" make 901. "Deleted" must not be counted.
  EXPECT_EQ(Prefs::All().size(), 3u * kKeys + 1);
}

// A group of writes is saved whole or not at all: a process killed inside the outer scope
// (after an inner one has ended) keeps none of them; the group before it is there.
TEST_F(PrefsStore, TransactionKilledBeforeItEndsLeavesTheStoreAsItWas) {
  ASSERT_TRUE(Prefs::Open(dir_));
  Prefs::SetString("Stored", "draw");
  // Closed before the fork, because an open SQLite connection must not be carried into a child
  // process.
  Prefs::Close();
  char done = RunThenKill([&] {
    if (!Prefs::Open(dir_)) _exit(3);
    {
      // This group ends with its scope, so it is on disk before the outer one starts.
      Prefs::Transaction first;
      Prefs::SetInt("Coins", 50);
    }
    (void)new Prefs::Transaction;  // the outer group, never ended: the kill comes first
    // Deletes belong to the group as well, so "Stored" has to be back after the kill.
    Prefs::DeleteKey("Stored");
    {
      // When an inner scope ends it must not save anything by itself; only the end of the
      // outermost one does. Otherwise the fifty prizes would be found after the kill.
      Prefs::Transaction inner;
      for (int i = 0; i < 50; ++i) Prefs::SetInt("Prize" + std::to_string(i), i);
    }
    // Reads see the group's writes before it is saved.
    return Prefs::GetInt("Prize49") == 49 && !Prefs::HasKey("Stored") ? 'k' : 'x';
  });
  ASSERT_EQ(done, 'k') << "the writer did not finish, or did not read its own writes";

  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::GetInt("Coins"), 50) << "the ended group was saved";
  EXPECT_EQ(Prefs::GetString("Stored"), "draw");
  EXPECT_FALSE(Prefs::HasKey("Prize0"));
  // Just "Stored" and "Coins" are left.
  EXPECT_EQ(Prefs::All().size(), 2u);
  // Ended normally, the group is saved.
  {
    Prefs::Transaction t;
    Prefs::DeleteKey("Stored");
    Prefs::SetInt("Prize0", 7);
  }
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_FALSE(Prefs::HasKey("Stored"));
  EXPECT_EQ(Prefs::GetInt("Prize0"), 7);
}

TEST_F(PrefsStore, UnusableDatabaseIsMovedAsideAndAFreshOneStarted) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture dir_. They get the database path and
    // work with the fixture's static helpers.
    void (*make)(const std::string& db);
    bool keeps_bytes;  // the moved file must hold exactly what was there
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const std::string& db) {
         std::string bytes(8192, '\0');
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
         WriteFile(db, bytes);
         // A log beside the database has to move with it. Left behind, it would lie next to the
         // fresh database under the name of that one's own log.
         WriteFile(db + "-wal", "stale log");
       },
       true},
      {"short text", [](const std::string& db) { WriteFile(db, "not a database\n"); }, true},
      {"foreign schema",
       [](const std::string& db) { RawExec(db, "CREATE TABLE prefs(a INTEGER, b TEXT)"); }, false},
      {"damaged pages",
       [](const std::string& db) {
         ASSERT_TRUE(Prefs::Open(fs::path(db).parent_path().string()));
         // 400 values of 200 characters are at least 80000 bytes, well above the 12288 that the
         // damage below needs.
         for (int i = 0; i < 400; ++i)
           Prefs::SetString("Inv_Key" + std::to_string(i), std::string(200, 'x'));
         Prefs::Close();  // checkpoints the log into the file
         std::string bytes = ReadFile(db);
         ASSERT_GT(bytes.size(), 3u * 4096);
         // Overwrites bytes 4096 to 12287 and spares the start with SQLite's header. The file
         // still looks like a database, so the damage has to be found beyond the header.
         for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
         WriteFile(db, bytes);
       },
       true},
      {"a directory in the way",
       [](const std::string& db) { fs::create_directories(db + "/inside"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(Db());
    const std::string before = fs::is_regular_file(Db()) ? ReadFile(Db()) : "";
    // Both facts are noted before Open, which is about to move the files.
    const bool had_wal = fs::exists(Db() + "-wal");

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(dir_));
    auto moved = CorruptFilesIn(dir_);
    // At least one, not exactly one, since a moved "-wal" has the same prefix.
    ASSERT_GE(moved.size(), 1u);
    const std::string aside = dir_ + "/" + moved[0];
    // One error for the whole event, naming both the old path and the new one, so a player can
    // find the moved save.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string error = log.Messages(LogLevel::Error)[0];
    EXPECT_NE(error.find(Db()), std::string::npos) << error;
    EXPECT_NE(error.find("moved it to " + aside + " and started a fresh one"), std::string::npos)
        << error;
    if (c.keeps_bytes) {
      EXPECT_EQ(ReadFile(aside), before);
    }
    if (had_wal) {
      EXPECT_EQ(ReadFile(aside + "-wal"), "stale log");
    }

    EXPECT_TRUE(Prefs::All().empty());
    Prefs::SetInt("CoinZoded", 275);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_EQ(Prefs::GetInt("CoinZoded"), 275);
    // Still the same single error: the fresh database opens without being moved in its turn.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    Prefs::Close();
  }
}

TEST_F(PrefsStore, MovingAsideNeverOverwritesAnEarlierCopy) {
  // Takes the names of this second and the next two, so an Open within that time meets a name
  // already in use and has to choose another.
  std::time_t now = std::time(nullptr);
  std::vector<std::string> earlier;
  for (int s = 0; s < 3; ++s) {
    earlier.push_back(Db() + ".corrupt-" + Stamp(now + s));
    WriteFile(earlier.back(), "earlier copy");
  }
  WriteFile(Db(), "garbage, this time");
  LogCapture log;
  ASSERT_TRUE(Prefs::Open(dir_));
  for (const auto& path : earlier) EXPECT_EQ(ReadFile(path), "earlier copy") << path;
  auto all = CorruptFilesIn(dir_);
  ASSERT_EQ(all.size(), 4u);
  int found = 0;
  // Each comparison adds 0 or 1. The sum must be 1, so the new file was moved once and under a
  // name of its own.
  for (const auto& name : all) found += ReadFile(dir_ + "/" + name) == "garbage, this time";
  EXPECT_EQ(found, 1);
}

TEST_F(PrefsStore, WithoutAnyDatabaseTheGameStillRuns) {
  WriteFile(dir_ + "/file", "x");
  LogCapture log;
  // "file" is a regular file, so no directory can be made below it and Open has to fail.
  EXPECT_FALSE(Prefs::Open(dir_ + "/file/sub"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_FALSE(Prefs::IsOpen());
  Prefs::SetInt("CoinZoded", 5);  // kept for this run only
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), 5);
  // The write that can't be saved adds no second error; the failed Open has already reported it.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(PrefsStore, DumpIsOneSortedTypedJsonObject) {
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::DumpJson(), "{}");
  // Set out of order on purpose. The dump sorts by byte value, so the capitals "A" and "Inv_X..."
  // come before "a", "b", "c" and "tiny".
  Prefs::SetInt("b", -3);
  Prefs::SetFloat("a", 0.8333333f);
  Prefs::SetFloat("c", 2.0f);
  // Quotes and the newline must come out escaped, while letters outside ASCII stay as they are.
  Prefs::SetString("A", "Игрок \"█\"\n");
  Prefs::SetString("Inv_X_Slot0_DataJson", "{\"Count\":30}");
  Prefs::SetFloat("tiny", 1e-7f);
  const std::string expected =
      "{\"A\":\"Игрок \\\"█\\\"\\n\",\"Inv_X_Slot0_DataJson\":\"{\\\"Count\\\":30}\","
      "\"a\":0.8333333,\"b\":-3,\"c\":2,\"tiny\":1e-07}";
  EXPECT_EQ(Prefs::DumpJson(), expected);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::DumpJson(), expected);
}

namespace {
// Runs body in a child process; returns its wait status.
int InChild(const std::function<void()>& body) {
  // The body works on a copy of this process, so changes to variables are lost with it. _exit
  // skips the test framework's own clean-up in the child.
  pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

bool KilledBySignal(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

// What a first start writes: the save is created, then the account is seeded as one group.
void FirstStart(const std::string& dir) {
  if (!Prefs::Open(dir)) _exit(3);
  {
    // The last pistol slot, the coins and the launch flag are written in one group, so the check
    // after a kill can demand that they agree.
    Prefs::Transaction seed;
    for (int i = 0; i < 40; ++i)
      Prefs::SetString("Inv_AllPistol_Slot" + std::to_string(i) + "_DataJson",
                       "{\"NameItem\":\"AllPistol_" + std::to_string(i + 1) + "\"}");
    Prefs::SetInt("CoinZoded", 275);
    Analytics::LogEvent("event_FirstLaunchGame");
    Prefs::SetInt("FirstLaunchGame", 1);
  }
  // Logged after the group has ended, which also gives kills that land behind the seeding.
  Analytics::LogEvent("event_LaunchGame");
  Prefs::Close();
}

// The start after a killed one: it opens the save without errors, finds the seeding whole or
// absent, and saves.
void ExpectTheNextStartSaves(const std::string& dir, int mark) {
  {
    // The capture covers just the first open after the kill, the one that has to recover.
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(dir));
    // The streamed message is built only when the check fails, so [0] isn't read from an empty
    // list.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Messages(LogLevel::Error)[0];
    // The flag is written last in the group, so it decides what the rest must show: slot 39 and
    // 275 coins with it, no slot and 0 coins without it.
    const bool seeded = Prefs::GetInt("FirstLaunchGame") == 1;
    EXPECT_EQ(Prefs::HasKey("Inv_AllPistol_Slot39_DataJson"), seeded);
    EXPECT_EQ(Prefs::GetInt("CoinZoded"), seeded ? 275 : 0);
    Prefs::SetInt("Saved", mark);
    Prefs::Close();
  }
  // Reads the mark after a reopen, since a value kept only in memory would have passed before.
  ASSERT_TRUE(Prefs::Open(dir));
  EXPECT_EQ(Prefs::GetInt("Saved"), mark);
  EXPECT_TRUE(CorruptFilesIn(dir).empty());
  // Leaves the store closed, as the caller forks again right after this.
  Prefs::Close();
}

void FreshDir(const std::string& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
}
}  // namespace

// A first start killed before each change it makes to a file, one run per change, and then at
// random moments: every next start opens the save and saves. GRIMHOLD_FIRST_START_KILLS sets
// the number of random kills (make attack-saves runs many).
TEST_F(PrefsStore, FirstStartKilledAtAnyPointLeavesASaveThatSaves) {
  int counted[2];
  ASSERT_EQ(pipe(counted), 0);
  // A first run without a kill counts the changes. The counter lives in the child's memory, so it
  // comes back through the pipe, and the parent itself never installs the killing layer.
  InChild([&] {
    killing_vfs::Install(-1);
    FirstStart(dir_);
    long changes = killing_vfs::g_changes;
    if (write(counted[1], &changes, sizeof changes) != sizeof changes) _exit(4);
  });
  long changes = 0;
  ASSERT_EQ(read(counted[0], &changes, sizeof changes), static_cast<ssize_t>(sizeof changes));
  close(counted[0]);
  close(counted[1]);
  ASSERT_GT(changes, 3);

  // With `changes` at 20, n runs from 0 to 19, and in run n the child dies with n changes made.
  // This relies on each first start making the same number of changes.
  for (long n = 0; n < changes; ++n) {
    SCOPED_TRACE("killed before change " + std::to_string(n) + " of " + std::to_string(changes));
    FreshDir(dir_);
    int status = InChild([&] {
      killing_vfs::Install(n);
      FirstStart(dir_);
    });
    // A child that finished without reaching change n exits normally and fails here, so no point
    // is skipped unnoticed.
    ASSERT_TRUE(KilledBySignal(status));
    ExpectTheNextStartSaves(dir_, static_cast<int>(n));
    // A failed ASSERT in the helper leaves only the helper. Stopping here keeps the failing save
    // in place of running on to the next.
    if (HasFatalFailure() || HasNonfatalFailure()) return;
  }

  const char* rounds_env = std::getenv("GRIMHOLD_FIRST_START_KILLS");
  // A text that isn't a number gives 0 and so no random kills.
  const int rounds = rounds_env ? std::atoi(rounds_env) : 30;
  // One first start's duration, to spread the kills over it.
  FreshDir(dir_);
  auto t0 = std::chrono::steady_clock::now();
  // This run must end by itself with code 0, or its duration would mean nothing.
  ASSERT_EQ(InChild([&] { FirstStart(dir_); }), 0);
  const auto span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
          .count();
  // The fixed seed repeats the draws, but the delays still depend on the measured span and on
  // scheduling.
  std::mt19937 draw(16);
  int killed = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("random kill " + std::to_string(round));
    FreshDir(dir_);
    pid_t child = fork();
    if (child == 0) {
      FirstStart(dir_);
      _exit(0);
    }
    // The remainder lies between 0 and span, and the + 1 keeps the divisor above 0.
    usleep(static_cast<useconds_t>(draw() % static_cast<uint32_t>(span + 1)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A late kill may find the child already finished, so kills are counted and not demanded. The
    // save has to hold either way.
    killed += KilledBySignal(status);
    ExpectTheNextStartSaves(dir_, round);
    if (HasFatalFailure() || HasNonfatalFailure()) return;
  }
  std::printf("first-start kills survived: %ld at every change, %d of %d at random moments\n",
              changes, killed, rounds);
}

// A save left with a hot rollback journal (a process killed in the middle of a commit outside
// WAL, as the first creation once was) is rolled back and written again.
TEST_F(PrefsStore, HotJournalIsRolledBackAndTheSaveWrittenAgain) {
  ASSERT_TRUE(KilledBySignal(InChild([&] {
    killing_vfs::Install(-1);
    // Plain SQLite is used here because the journal mode has to be DELETE, where a commit takes
    // effect when the journal file is deleted.
    sqlite3* db = nullptr;
    if (sqlite3_open(Db().c_str(), &db) != SQLITE_OK) _exit(3);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                 "value) WITHOUT ROWID; INSERT INTO prefs VALUES('Kept', 1)",
                 nullptr, nullptr, nullptr);
    // Set only now, since the table and the "Kept" row above must be committed by deleting their
    // own journals.
    killing_vfs::g_kill_on_delete = true;  // the journal's deletion commits: die first
    sqlite3_exec(db, "INSERT INTO prefs VALUES('Lost', 2)", nullptr, nullptr, nullptr);
    // Reached only if the kill didn't happen; the exit then fails the check for the signal.
    _exit(5);
  })));
  // The journal must still be there, or the open below would have nothing to roll back.
  ASSERT_TRUE(fs::exists(Db() + "-journal"));
  LogCapture log;
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::GetInt("Kept"), 1);
  EXPECT_FALSE(Prefs::HasKey("Lost"));
  Prefs::SetInt("CoinZoded", 9);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), 9);
  // The rollback is ordinary recovery: no error is logged and the file isn't moved aside.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(CorruptFilesIn(dir_).empty());
}

// A later version may add columns and tables: the save is used as it is, and saves.
TEST_F(PrefsStore, SaveOfANewerVersionIsUsedAsItIs) {
  ASSERT_TRUE(Prefs::Open(dir_));
  Prefs::SetInt("CoinZoded", 500);
  Analytics::LogEvent("event_LaunchGame");
  Prefs::Close();
  // Adds a column to both known tables and one unknown table. Extra parts like these must not be
  // taken for a foreign schema, which would be moved aside.
  RawExec(Db(),
          "ALTER TABLE prefs ADD COLUMN changed_ms INTEGER; "
          "ALTER TABLE analytics ADD COLUMN build TEXT DEFAULT 'next'; "
          "CREATE TABLE cloud_sync(at INTEGER); INSERT INTO cloud_sync VALUES(7)");
  LogCapture log;
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), 500);
  Prefs::SetInt("CoinZoded", 600);
  Prefs::SetString("UserName", "Player#12345");
  Analytics::LogEvent("event_LaunchGame");
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_));
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), 600);
  EXPECT_EQ(Prefs::GetString("UserName"), "Player#12345");
  // One event from before the change and one after it, so the altered table still takes rows.
  EXPECT_EQ(Analytics::Counts()["event_LaunchGame"], 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(CorruptFilesIn(dir_).empty());
}

// A save that can be read but not written is played from, never replaced, and every lost write
// is reported. As root, file modes do not stop writes, so the check runs as "nobody".
TEST_F(PrefsStore, SaveThatCannotBeWrittenIsPlayedFromAndReportedNeverReplaced) {
  ASSERT_TRUE(Prefs::Open(dir_));
  Prefs::SetInt("CoinZoded", 275);
  Prefs::Close();
  const std::string before = ReadFile(Db());
  fs::permissions(dir_, fs::perms::all);  // "nobody" may make the -shm, not change the save
  fs::permissions(Db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Test failures recorded in the child don't reach the parent, so each check has an exit code of
  // its own, 10 to 15, that tells which one failed.
  int status = InChild([&] {
    // Only root has to step down; any other user is already bound by the file modes.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
    LogCapture log;
    if (!Prefs::Open(dir_)) _exit(11);
    if (Prefs::GetInt("CoinZoded") != 275) _exit(12);
    // Opening succeeds with exactly one error, the warning that nothing will be saved.
    if (log.Count(LogLevel::Error) != 1 ||
        log.Messages(LogLevel::Error)[0].find("cannot be written") == std::string::npos)
      _exit(13);
    Prefs::SetInt("CoinZoded", 300);  // played on from memory, reported as not saved
    if (Prefs::GetInt("CoinZoded") != 300) _exit(14);
    Prefs::SetInt("CoinRuby", 1);
    // Three errors: one from Open and one for each of the two lost writes. Index 2 is therefore
    // the one for CoinRuby.
    if (log.Count(LogLevel::Error) != 3 ||
        log.Messages(LogLevel::Error)[2].find("could not save CoinRuby") == std::string::npos)
      _exit(15);
    Prefs::Close();
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
  // database files.
  EXPECT_TRUE(ReadFile(Db()) == before) << "the save changed";
  EXPECT_TRUE(CorruptFilesIn(dir_).empty());
}
