#include "platform/prefs/Prefs.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Records.h"
#include "platform/prefs/PrefsDatabase.h"

namespace engine {
namespace {
// Main thread only, like the game logic that uses it.
struct PrefsState {
  PrefsDatabase db;
  std::unordered_map<std::string, Prefs::Value> cache;
  std::string dir;
  // Set by every Open, cleared by Close: the first use after neither opens a store by itself.
  bool attempted = false;
  int transactionDepth = 0;
  bool transactionOpen = false;  // the database holds an uncommitted transaction
};

PrefsState& S() {
  static PrefsState s;
  return s;
}

std::string EnvDir(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The first read or write without an explicit Open opens the last directory, else the default,
// so a stray call never crashes the game or loses the write.
PrefsState& Ready() {
  PrefsState& s = S();
  if (!s.attempted) Prefs::Open(s.dir.empty() ? Prefs::DefaultDataDir() : s.dir);
  return s;
}

void Store(const std::string& key, Prefs::Value value) {
  PrefsState& s = Ready();
  if (s.db.IsOpen() && !s.db.Put(key, value))
    Log::Error("Prefs: could not save " + key + ": " + s.db.Error());
  s.cache.insert_or_assign(key, std::move(value));
}

template <class T>
const T* Find(const std::string& key) {
  PrefsState& s = Ready();
  auto it = s.cache.find(key);
  return it == s.cache.end() ? nullptr : std::get_if<T>(&it->second);
}
// Commits the open transaction. On failure its writes are lost: the cache is read back from the
// file so that what the game sees is what is saved.
void CommitOpenTransaction(PrefsState& s) {
  if (!s.transactionOpen) return;
  s.transactionOpen = false;
  if (s.db.Commit()) return;
  Log::Error("Prefs: could not save a group of changes: " + s.db.Error() +
             "; the store is back to its last saved state");
  s.db.Rollback();
  s.cache.clear();
  for (auto& row : s.db.LoadAll())
    s.cache.insert_or_assign(std::move(row.key), std::move(row.value));
}
}  // namespace

Prefs::Transaction::Transaction() {
  PrefsState& s = Ready();
  if (s.transactionDepth++ > 0 || !s.db.IsOpen()) return;
  s.transactionOpen = s.db.Begin();
  if (!s.transactionOpen)
    Log::Error("Prefs: could not start a group of changes: " + s.db.Error() +
               "; they are saved one by one");
}

Prefs::Transaction::~Transaction() {
  PrefsState& s = S();
  if (s.transactionDepth > 0 && --s.transactionDepth == 0) CommitOpenTransaction(s);
}

namespace {
bool OpenStore(const std::string& dir, PrefsDatabase::Access access) {
  PrefsState& s = S();
  CommitOpenTransaction(s);
  s.db.Close();
  s.cache.clear();
  s.dir = dir;
  s.attempted = true;
  const std::string path = Prefs::DatabasePath();
  if (access == PrefsDatabase::Access::ReadOnly) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      Log::Error("Prefs: cannot create the data directory " + dir + ": " + ec.message());
      return false;
    }
  }
  if (!s.db.Open(path, access)) return false;
  if (access == PrefsDatabase::Access::ReadWrite && s.db.IsReadOnly())
    Log::Error("Prefs: the save " + path + " cannot be written (" + s.db.WriteBlocker() +
               "); playing from it, but changes are not saved");
  for (auto& row : s.db.LoadAll())
    s.cache.insert_or_assign(std::move(row.key), std::move(row.value));
  return true;
}
}  // namespace

bool Prefs::Open(const std::string& dir) {
  return OpenStore(dir, PrefsDatabase::Access::ReadWrite);
}

bool Prefs::OpenForReading(const std::string& dir) {
  return OpenStore(dir, PrefsDatabase::Access::ReadOnly);
}

void Prefs::Close() {
  PrefsState& s = S();
  CommitOpenTransaction(s);
  s.db.Close();
  s.cache.clear();
  s.attempted = false;
}

bool Prefs::IsOpen() { return S().db.IsOpen(); }

bool Prefs::Flush() {
  PrefsState& s = S();
  if (!s.db.IsOpen()) return false;
  if (s.db.Checkpoint()) return true;
  Log::Error("Prefs: could not sync the save: " + s.db.Error());
  return false;
}
const std::string& Prefs::DataDir() { return S().dir; }
std::string Prefs::DatabasePath() { return (std::filesystem::path(S().dir) / "prefs.db").string(); }

std::string Prefs::DefaultDataDir() {
  if (std::string d = EnvDir("GRIMHOLD_DATA_DIR"); !d.empty()) return d;
  // SDL's per-user folder, made if missing: the app's internal storage on Android,
  // $XDG_DATA_HOME/grimhold or ~/.local/share/grimhold on Linux. SDL would take a relative
  // XDG_DATA_HOME as it is; the XDG rules ignore it, and so does the fallback below.
  const std::string xdg = EnvDir("XDG_DATA_HOME");
  if (xdg.empty() || xdg[0] == '/') {
    if (char* p = SDL_GetPrefPath("", "grimhold")) {
      std::string d = p;
      SDL_free(p);
      while (d.size() > 1 && d.back() == '/') d.pop_back();
      return d;
    }
  }
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (std::string d = EnvDir("XDG_DATA_HOME"); !d.empty() && d[0] == '/') return d + "/grimhold";
  std::string home = EnvDir("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home.empty()) return "grimhold-data";
  return home + "/.local/share/grimhold";
}

int Prefs::GetInt(const std::string& key, int fallback) {
  const int* v = Find<int>(key);
  return v ? *v : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) {
  const float* v = Find<float>(key);
  return v ? *v : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : fallback;
}

void Prefs::SetInt(const std::string& key, int value) { Store(key, value); }
void Prefs::SetFloat(const std::string& key, float value) {
  // SQLite stores NaN as NULL, which would read back as an absent key after the next start.
  if (std::isnan(value)) {
    Log::Error("Prefs: not a number given for " + key + "; the key is left unchanged");
    return;
  }
  Store(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) { Store(key, value); }

bool Prefs::HasKey(const std::string& key) { return Ready().cache.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
  PrefsState& s = Ready();
  if (s.db.IsOpen() && !s.db.Delete(key))
    Log::Error("Prefs: could not delete " + key + ": " + s.db.Error());
  s.cache.erase(key);
}

void Prefs::DeleteAll() {
  PrefsState& s = Ready();
  if (s.db.IsOpen() && !s.db.DeleteAll())
    Log::Error("Prefs: could not delete every key: " + s.db.Error());
  s.cache.clear();
}

std::map<std::string, Prefs::Value> Prefs::All() {
  const auto& cache = Ready().cache;
  return std::map<std::string, Value>(cache.begin(), cache.end());
}

std::string Prefs::DumpJson() {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : All()) {
    if (!first) out.push_back(',');
    first = false;
    json::AppendString(out, key);
    out.push_back(':');
    if (const int* i = std::get_if<int>(&value)) {
      out += std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      json::AppendFloat(out, *f);
    } else {
      json::AppendString(out, std::get<std::string>(value));
    }
  }
  out.push_back('}');
  return out;
}

namespace detail {
PrefsDatabase* OpenPrefsDatabase() {
  PrefsState& s = Ready();
  return s.db.IsOpen() ? &s.db : nullptr;
}
}  // namespace detail

}  // namespace engine
