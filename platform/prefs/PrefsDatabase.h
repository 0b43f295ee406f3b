#pragma once
// The SQLite file behind the prefs store and analytics: opening with recovery from a corrupt
// file, the prepared writes, and the one-time load of every key. Only platform/prefs uses it.
#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
 public:
  using Value = std::variant<int, float, std::string>;
  struct Row {
    std::string key;
    Value value;
  };

  PrefsDatabase() = default;
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  enum class Access { ReadWrite, ReadOnly };

  // Opens or creates the file at path. A file that is not a usable database (not a database,
  // failing its integrity check, tables of our names without our columns) is moved aside (with
  // its -wal, -shm and -journal) under a timestamped name, an error is logged, and a fresh file
  // is started. A new file is built complete under a temporary name and then renamed, so a
  // process killed while creating it leaves no half-made save. A save written by a newer
  // version (more columns or tables) is used as it is. A save that can be read but not written
  // is opened for reading: every write then fails with a clear reason, and the file stays.
  // ReadOnly never creates, moves or changes anything; a missing file is an empty store.
  bool Open(const std::string& path, Access access = Access::ReadWrite);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // True when the open save cannot be written (see WriteBlocker()).
  bool IsReadOnly() const { return !write_blocker_.empty(); }
  const std::string& WriteBlocker() const { return write_blocker_; }

  // Every stored key; rows whose value is of no known type are skipped with a warning.
  std::vector<Row> LoadAll();

  // Between Begin and Commit the writes below are one transaction: all of them reach the file
  // at Commit, none if the process dies first. Rollback undoes them.
  bool Begin();
  bool Commit();
  void Rollback();

  // Outside a transaction each call is one committed statement. False (with the reason in
  // Error()) on failure.
  bool Put(const std::string& key, const Value& value);
  // Moves the log into the database file and syncs both to the disk.
  bool Checkpoint();
  bool Delete(const std::string& key);
  bool DeleteAll();
  bool InsertEvent(long long time_ms, const std::string& run_id, const std::string& name,
                   int value);
  std::map<std::string, long long> EventCounts();

  std::string Error() const;

 private:
  // NeedsRecovery: a hot rollback journal, which only a read-write connection can roll back.
  enum class Outcome { Ok, Corrupt, Unavailable, NeedsRecovery };
  Outcome TryOpen(const std::string& path, Access access, std::string& reason);
  Outcome PrepareStatements(std::string& reason);
  static Outcome Inspect(const std::string& path, std::string& reason);
  static Outcome CreateFresh(const std::string& path, std::string& reason);
  static void RecoverHotJournal(const std::string& path);
  static std::string MoveAside(const std::string& path, std::string& error);

  std::string path_;
  std::string write_blocker_;  // why the open save cannot be written; empty when it can

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* delete_all_ = nullptr;
  sqlite3_stmt* insert_event_ = nullptr;
};

namespace detail {
// The database of the open prefs store, opening the default one first if nothing is open;
// nullptr when no database can be had. Defined in Prefs.cpp, which owns the connection.
PrefsDatabase* OpenPrefsDatabase();
}  // namespace detail

}  // namespace engine
