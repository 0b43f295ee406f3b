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

  // Opens or creates the file at path. A file that cannot be opened, is not a database, fails
  // its integrity check or has foreign tables of our names is moved aside (with its -wal and
  // -shm) under a timestamped name, an error is logged, and a fresh file is started.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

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
  bool Delete(const std::string& key);
  bool DeleteAll();
  bool InsertEvent(long long time_ms, const std::string& run_id, const std::string& name,
                   int value);
  std::map<std::string, long long> EventCounts();

  std::string Error() const;

 private:
  enum class Outcome { Ok, Corrupt, Unavailable };
  Outcome TryOpen(const std::string& path, std::string& reason);
  static Outcome Inspect(const std::string& path, std::string& reason);
  static std::string MoveAside(const std::string& path, std::string& error);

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
