#pragma once
// The prefs store: one SQLite database of typed ints, floats and texts in the user's data
// directory. Absent keys read 0, 0.0 and "". Every write is durable at once (WAL); reads are
// served from memory after the database has been opened.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens (or creates) the database in dir, creating dir if needed. A database that cannot be
  // opened or is corrupt is moved aside under a timestamped name, with an error in the log, and
  // a fresh one is started. False only when no database can be had at all.
  // A save written by a newer version is used as it is; one that can be read but not written is
  // played from, with an error in the log at the start and at every write that is not saved.
  static bool Open(const std::string& dir);
  // Opens the save in dir for reading only: nothing is created, moved or written, and every
  // write is refused (logged). A missing save reads as an empty store. False when the save
  // exists but cannot be read.
  static bool OpenForReading(const std::string& dir);
  static void Close();
  static bool IsOpen();
  static const std::string& DataDir();
  static std::string DatabasePath();

  // The directory used when none is given: $GRIMHOLD_DATA_DIR, else the platform's per-user
  // data directory for the game.
  static std::string DefaultDataDir();

  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every write made so far synced to the disk (commits skip the sync): before the app may be
  // stopped. False when no store is open or the sync failed.
  static bool Flush();

  // Every key with its typed value, sorted by key.
  static std::map<std::string, Value> All();
  // The whole store as one JSON object: keys sorted, ints and floats as numbers, texts as strings.
  static std::string DumpJson();

  // The writes made while a Transaction lives reach the file together when the outermost one
  // ends: a process killed before that keeps none of them (a prize taken out of storage and
  // granted, say, is either all there or still stored). Reads see the writes at once. Scopes
  // nest; an inner one joins the outer. Main thread only, like every other call.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };
};

}  // namespace engine
