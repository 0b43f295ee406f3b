#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A value column without a declared type keeps the storage class each row was written with, so
// a key holds exactly one of INTEGER, REAL or TEXT and a write of another type replaces it.
constexpr const char* kCreatePrefs =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kCreateAnalytics =
    "CREATE TABLE IF NOT EXISTS analytics(time_ms INTEGER NOT NULL, run_id TEXT NOT NULL, "
    "name TEXT NOT NULL, value INTEGER NOT NULL)";

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Codes that say the file itself is bad, as opposed to a busy, full or unreadable disk.
bool IsFileFault(int rc, bool existed) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || (rc == SQLITE_CANTOPEN && existed);
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Steps a write statement once and leaves it ready for the next call.
bool StepOnce(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE;
}
}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

bool PrefsDatabase::Begin() {
  return db_ && !IsReadOnly() &&
         sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PrefsDatabase::Commit() {
  return db_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void PrefsDatabase::Rollback() {
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void PrefsDatabase::Close() {
  for (sqlite3_stmt** s : {&upsert_, &delete_, &delete_all_, &insert_event_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  write_blocker_.clear();
}

bool PrefsDatabase::Open(const std::string& path, Access access) {
  Close();
  path_ = path;
  std::string reason;
  Outcome outcome = TryOpen(path, access, reason);
  if (outcome == Outcome::Ok) return true;
  Close();
  if (outcome == Outcome::Unavailable || access == Access::ReadOnly) {
    Log::Error("Prefs: cannot open " + path + ": " + reason);
    return false;
  }
  std::string error;
  std::string moved = MoveAside(path, error);
  if (moved.empty()) {
    Log::Error("Prefs: the database " + path + " is unusable (" + reason +
               ") and could not be moved aside: " + error);
    return false;
  }
  Log::Error("Prefs: the database " + path + " is unusable (" + reason + "); moved it to " + moved +
             " and started a fresh one");
  if (TryOpen(path, access, reason) == Outcome::Ok) return true;
  Close();
  Log::Error("Prefs: cannot start a fresh database " + path + ": " + reason);
  return false;
}

namespace {
using Columns = std::vector<std::pair<std::string, int>>;

// Our tables' columns as (name, primary-key position) in order.
const std::pair<const char*, Columns> kTables[] = {
    {"prefs", {{"key", 1}, {"value", 0}}},
    {"analytics", {{"time_ms", 0}, {"run_id", 0}, {"name", 0}, {"value", 0}}},
};

// Reads a table's columns; empty when there is no such table. Returns SQLITE_DONE on success.
int TableColumns(sqlite3* db, const char* table, Columns& found) {
  sqlite3_stmt* s = nullptr;
  std::string sql = std::string("PRAGMA table_info(") + table + ")";
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    found.emplace_back(ColumnText(s, 1), sqlite3_column_int(s, 5));
  sqlite3_finalize(s);
  return rc;
}

// First line of the integrity check ("ok" when sound). Returns SQLITE_DONE on success.
int QuickCheck(sqlite3* db, std::string& first_line) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (first_line.empty()) first_line = ColumnText(s, 0);
  }
  sqlite3_finalize(s);
  return rc;
}
}  // namespace

// An existing file is checked through a read-only connection: a read-write connection that meets
// a broken file may delete its -wal when it closes, and the -wal must be moved aside intact.
PrefsDatabase::Outcome PrefsDatabase::Inspect(const std::string& path, std::string& reason) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Outcome outcome = Outcome::Ok;
  auto fail = [&](const std::string& what) {
    reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if ((rc & 0xff) == SQLITE_READONLY)
      outcome = Outcome::NeedsRecovery;
    else
      outcome = IsFileFault(rc, true) ? Outcome::Corrupt : Outcome::Unavailable;
  };
  std::string check;
  if (rc != SQLITE_OK) {
    // An existing path that SQLite cannot open at all (a directory, an unreadable file) is
    // moved aside too; only a passing lack of locks or memory leaves it in place.
    fail("cannot be opened");
    int code = rc & 0xff;
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED && code != SQLITE_NOMEM)
      outcome = Outcome::Corrupt;
  } else if (sqlite3_busy_timeout(db, 2000), (rc = QuickCheck(db, check)) != SQLITE_DONE) {
    fail("cannot be read");
  } else if (check != "ok") {
    reason = "integrity check failed: " + check;
    outcome = Outcome::Corrupt;
  } else {
    for (const auto& [table, columns] : kTables) {
      Columns found;
      if ((rc = TableColumns(db, table, found)) != SQLITE_DONE) {
        fail("cannot read the schema");
        break;
      }
      // A later version may add columns; only a table that lacks one of ours is foreign.
      bool ours = found.empty() || std::all_of(columns.begin(), columns.end(), [&](const auto& c) {
                    return std::any_of(found.begin(), found.end(),
                                       [&](const auto& f) { return f.first == c.first; });
                  });
      if (!ours) {
        reason = std::string("wrong schema: table ") + table + " lacks our columns";
        outcome = Outcome::Corrupt;
        break;
      }
    }
  }
  sqlite3_close(db);
  return outcome;
}

// A process killed while changing the file leaves a hot journal; opening it read-write and
// reading once rolls the journal back, as SQLite does for every read-write connection.
void PrefsDatabase::RecoverHotJournal(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
}

// The file is made complete under a temporary name and renamed into place, so the save either
// does not exist yet or holds its tables: a kill in between leaves only the temporary file,
// which the next start throws away.
PrefsDatabase::Outcome PrefsDatabase::CreateFresh(const std::string& path, std::string& reason) {
  const std::string temp = path + ".new";
  auto remove_temp = [&] {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(temp + suffix, ec);
  };
  remove_temp();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const std::string sql = std::string("PRAGMA journal_mode=WAL; BEGIN; ") + kCreatePrefs + "; " +
                          kCreateAnalytics + "; COMMIT";
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) reason = std::string("cannot be created: ") + sqlite3_errmsg(db);
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
    rc = SQLITE_ERROR;
    reason = "cannot be created: the new file could not be closed";
  }
  std::error_code ec;
  if (rc == SQLITE_OK) fs::rename(temp, path, ec);
  if (rc == SQLITE_OK && ec) reason = "cannot be created: " + ec.message();
  if (rc != SQLITE_OK || ec) {
    remove_temp();
    return Outcome::Unavailable;
  }
  return Outcome::Ok;
}

PrefsDatabase::Outcome PrefsDatabase::TryOpen(const std::string& path, Access access,
                                              std::string& reason) {
  write_blocker_.clear();
  if (!Exists(path)) {
    if (access == Access::ReadOnly) {
      reason = "there is no save yet";
      return Outcome::Unavailable;
    }
    if (Outcome made = CreateFresh(path, reason); made != Outcome::Ok) return made;
  }
  Outcome checked = Inspect(path, reason);
  if (checked == Outcome::NeedsRecovery && access == Access::ReadWrite) {
    RecoverHotJournal(path);
    checked = Inspect(path, reason);
  }
  if (checked == Outcome::NeedsRecovery) {
    reason =
        "it was interrupted while being written, and only a start of the game can recover "
        "it (" +
        reason + ")";
    return Outcome::Unavailable;
  }
  if (checked != Outcome::Ok) return checked;

  // From here on the file is a sound database: whatever fails only stops it being written.
  const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    reason = std::string("cannot be opened: ") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return Outcome::Unavailable;
  }
  sqlite3_busy_timeout(db_, 2000);  // another process (the prefs tool) may hold a lock briefly
  if (access == Access::ReadOnly) {
    write_blocker_ = "opened for reading only";
    return Outcome::Ok;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    write_blocker_ = "the file cannot be opened for writing";
    return Outcome::Ok;
  }
  auto blocked = [&](const std::string& what) {
    write_blocker_ = what + ": " + sqlite3_errmsg(db_);
    return Outcome::Ok;
  };

  // WAL makes each commit one append to the log. synchronous=NORMAL skips the fsync per commit:
  // a committed write still survives a killed or crashed process (it is in the OS's file cache),
  // and only a power cut may lose the last commits, never the file's consistency.
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &s, nullptr);
  if (rc != SQLITE_OK) return blocked("cannot set the journal mode");
  std::string mode;
  if ((rc = sqlite3_step(s)) == SQLITE_ROW) mode = ColumnText(s, 0);
  sqlite3_finalize(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return blocked("cannot set the journal mode");
  if (mode != "wal") Log::Warning("Prefs: " + path + " runs in journal mode " + mode + ", not wal");
  if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return blocked("cannot set synchronous mode");
  if (sqlite3_exec(db_, kCreatePrefs, nullptr, nullptr, nullptr) != SQLITE_OK)
    return blocked("cannot create the prefs table");
  if (sqlite3_exec(db_, kCreateAnalytics, nullptr, nullptr, nullptr) != SQLITE_OK)
    return blocked("cannot create the analytics table");

  struct Prepared {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  for (Prepared p : {
           Prepared{&upsert_,
                    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
           Prepared{&delete_, "DELETE FROM prefs WHERE key = ?1"},
           Prepared{&delete_all_, "DELETE FROM prefs"},
           Prepared{&insert_event_,
                    "INSERT INTO analytics(time_ms, run_id, name, value) VALUES(?1, ?2, ?3, ?4)"},
       }) {
    rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr);
    if (rc != SQLITE_OK) return blocked("its tables do not take this version's writes");
  }
  return Outcome::Ok;
}

std::string PrefsDatabase::MoveAside(const std::string& path, std::string& error) {
  const std::string base = path + ".corrupt-" + Timestamp();
  std::string target;
  // Two failures within one second must not overwrite the first file moved aside.
  for (int n = 0; n < 1000 && target.empty(); ++n) {
    std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
    if (!Exists(candidate) && !Exists(candidate + "-wal") && !Exists(candidate + "-shm") &&
        !Exists(candidate + "-journal"))
      target = candidate;
  }
  if (target.empty()) {
    error = "no free name next to " + base;
    return "";
  }
  // The -wal and -journal must go with their database: left behind, they would be replayed
  // into the fresh file.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::string from = path + suffix;
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      error = "cannot rename " + from + ": " + ec.message();
      return "";
    }
  }
  return target;
}

std::vector<PrefsDatabase::Row> PrefsDatabase::LoadAll() {
  std::vector<Row> rows;
  if (!db_) return rows;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &s, nullptr) != SQLITE_OK) {
    Log::Error(std::string("Prefs: cannot read the stored keys: ") + sqlite3_errmsg(db_));
    return rows;
  }
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string key = ColumnText(s, 0);
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        v = v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v;  // only a foreign edit goes past
        rows.push_back({std::move(key), static_cast<int>(v)});
        break;
      }
      case SQLITE_FLOAT:
        // Written from a float, so the narrowing gives back the exact value written.
        rows.push_back({std::move(key), static_cast<float>(sqlite3_column_double(s, 1))});
        break;
      case SQLITE_TEXT:
        rows.push_back({std::move(key), ColumnText(s, 1)});
        break;
      default:
        Log::Warning("Prefs: key " + key + " holds a value of no known type; ignored");
    }
  }
  if (rc != SQLITE_DONE)
    Log::Error(std::string("Prefs: reading the stored keys failed: ") + sqlite3_errmsg(db_));
  sqlite3_finalize(s);
  return rows;
}

bool PrefsDatabase::Checkpoint() {
  if (!db_) return false;
  return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) ==
         SQLITE_OK;
}

bool PrefsDatabase::Put(const std::string& key, const Value& value) {
  if (!db_ || IsReadOnly()) return false;
  BindText(upsert_, 1, key);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 2, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
  } else {
    BindText(upsert_, 2, std::get<std::string>(value));
  }
  return StepOnce(upsert_);
}

bool PrefsDatabase::Delete(const std::string& key) {
  if (!db_ || IsReadOnly()) return false;
  BindText(delete_, 1, key);
  return StepOnce(delete_);
}

bool PrefsDatabase::DeleteAll() { return db_ && !IsReadOnly() && StepOnce(delete_all_); }

bool PrefsDatabase::InsertEvent(long long time_ms, const std::string& run_id,
                                const std::string& name, int value) {
  if (!db_ || IsReadOnly()) return false;
  sqlite3_bind_int64(insert_event_, 1, time_ms);
  BindText(insert_event_, 2, run_id);
  BindText(insert_event_, 3, name);
  sqlite3_bind_int(insert_event_, 4, value);
  return StepOnce(insert_event_);
}

std::map<std::string, long long> PrefsDatabase::EventCounts() {
  std::map<std::string, long long> counts;
  if (!db_) return counts;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name, COUNT(*) FROM analytics GROUP BY name", -1, &s,
                         nullptr) != SQLITE_OK) {
    Log::Error(std::string("Analytics: cannot count events: ") + sqlite3_errmsg(db_));
    return counts;
  }
  while (sqlite3_step(s) == SQLITE_ROW) {
    counts[ColumnText(s, 0)] = sqlite3_column_int64(s, 1);
  }
  sqlite3_finalize(s);
  return counts;
}

std::string PrefsDatabase::Error() const {
  if (db_ && IsReadOnly())
    return "the save " + path_ + " cannot be written (" + write_blocker_ + ")";
  return db_ ? sqlite3_errmsg(db_) : "no database is open";
}

}  // namespace engine
