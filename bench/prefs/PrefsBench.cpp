// The prefs store against raw SQLite doing the same work in the same run: a write is one
// committed upsert of one key (WAL, synchronous=NORMAL on both sides); a read is a cached lookup.
//
//   bench_prefs --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "platform/prefs/Prefs.h"

namespace {
// Must stay a power of two: the read benchmarks wrap their index with i & (kKeys - 1), which
// equals i % kKeys only then. With 1024, i = 1025 gives 1 either way.
constexpr int kKeys = 1024;  // about the size of a played-in save

// Built on the first call and kept for the whole run, so callers get a reference and the loops
// construct no key strings of their own. Both stores index the same list, so iteration i touches
// the same key on each side.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kKeys; ++i)
      k.push_back("Inv_TowerAmmunition_All_Slot" + std::to_string(i) + "_DataJson");
    return k;
  }();
  return keys;
}

const std::string& Record() {
  static const std::string r =
      "{\"NameItem\":\"AllPistol_1\",\"GlobalInit\":1,\"TypeWeapon\":1,\"Rarity\":\"red\","
      "\"Open\":\"true\",\"Type\":\"Range\",\"IDNum\":0,\"VisualName\":\"P2000\","
      "\"VisualDamage\":\"12\",\"VisualFireRate\":\"0.5/s\",\"VisualScatter\":\"5\"}";
  return r;
}

struct TempDir {
  std::string path;
  TempDir() {
    // mkdtemp overwrites the trailing X's in place, so this has to be a writable array, not a
    // pointer to a literal.
    char tmpl[] = "/tmp/grimhold-bench-prefs-XXXXXX";
    path = mkdtemp(tmpl) ? tmpl : "/tmp";
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

// What a careful hand-written store does: same table, same pragmas, one prepared upsert.
struct RawStore {
  // Declared first so that it is destroyed last: the destructor body closes the database before
  // the directory under it is removed.
  TempDir dir;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  RawStore() {
    sqlite3_open((dir.path + "/raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // value has no declared type, so one table keeps both the integers and the texts as they are
    // bound. WITHOUT ROWID stores the row in the primary key's own tree, so an upsert has one tree
    // to change, not a table and a separate index.
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    // Prepared once, so the loops pay for binding and stepping but not for parsing SQL. No BEGIN
    // is issued anywhere, so each step is a transaction of its own.
    sqlite3_prepare_v3(db,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has an
  // unfinalized statement.
  ~RawStore() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay alive and
  // unchanged through the step. The strings in Keys() do.
  void Key(const std::string& key) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  // Runs the upsert with whatever is bound to ?1 and ?2. The reset is needed before the next bind,
  // which SQLite rejects on a statement still in progress. Reset keeps the old bindings, so
  // callers bind both values again each time.
  void Step(benchmark::State& state) {
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
  }
};

// Close runs in the destructor body, before the dir member removes the files.
struct OpenPrefs {
  TempDir dir;
  OpenPrefs() { engine::Prefs::Open(dir.path); }
  ~OpenPrefs() { engine::Prefs::Close(); }
};

// The first 1024 iterations insert and later ones overwrite: i = 1024 returns to key 0 and stores
// 1024 there.
void BM_RawUpsertInt(benchmark::State& state) {
  RawStore raw;
  int i = 0;
  for (auto _ : state) {
    raw.Key(Keys()[i % kKeys]);
    sqlite3_bind_int(raw.upsert, 2, i);
    raw.Step(state);
    ++i;
  }
}

void BM_PrefsSetInt(benchmark::State& state) {
  OpenPrefs prefs;
  int i = 0;
  for (auto _ : state) {
    engine::Prefs::SetInt(Keys()[i % kKeys], i);
    ++i;
  }
}

void BM_RawUpsertText(benchmark::State& state) {
  RawStore raw;
  const std::string& record = Record();
  int i = 0;
  for (auto _ : state) {
    raw.Key(Keys()[i % kKeys]);
    sqlite3_bind_text(raw.upsert, 2, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
    raw.Step(state);
    ++i;
  }
}

void BM_PrefsSetString(benchmark::State& state) {
  OpenPrefs prefs;
  const std::string& record = Record();
  int i = 0;
  for (auto _ : state) {
    engine::Prefs::SetString(Keys()[i % kKeys], record);
    ++i;
  }
}

void BM_PrefsGetInt(benchmark::State& state) {
  OpenPrefs prefs;
  // Filled before timing starts, so each timed read finds its key.
  for (int i = 0; i < kKeys; ++i) engine::Prefs::SetInt(Keys()[i], i);
  int i = 0;
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from dropping a lookup whose result is otherwise unused.
    benchmark::DoNotOptimize(engine::Prefs::GetInt(Keys()[i & (kKeys - 1)]));
    ++i;
  }
}

// Slot flags are short texts ("" or "false"): no allocation on the copy out.
void BM_PrefsGetShortString(benchmark::State& state) {
  OpenPrefs prefs;
  for (int i = 0; i < kKeys; ++i) engine::Prefs::SetString(Keys()[i], i % 2 ? "false" : "");
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Prefs::GetString(Keys()[i & (kKeys - 1)]));
    ++i;
  }
}

// A record text is copied out, so this includes one allocation.
void BM_PrefsGetRecordString(benchmark::State& state) {
  OpenPrefs prefs;
  for (int i = 0; i < kKeys; ++i) engine::Prefs::SetString(Keys()[i], Record());
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Prefs::GetString(Keys()[i & (kKeys - 1)]));
    ++i;
  }
}
}  // namespace

BENCHMARK(BM_RawUpsertInt);
BENCHMARK(BM_PrefsSetInt);
BENCHMARK(BM_RawUpsertText);
BENCHMARK(BM_PrefsSetString);
BENCHMARK(BM_PrefsGetInt);
BENCHMARK(BM_PrefsGetShortString);
BENCHMARK(BM_PrefsGetRecordString);

int main(int argc, char** argv) {
  using namespace benchreport;
  // Only the two write pairs become ratios; the three read benchmarks have no raw counterpart
  // here.
  return Main(argc, argv, "bench_prefs",
              {RatioOf("prefs int write / raw SQLite upsert", "BM_PrefsSetInt", "BM_RawUpsertInt",
                       -1, true),
               RatioOf("prefs text write / raw SQLite upsert", "BM_PrefsSetString",
                       "BM_RawUpsertText", -1, true)});
}
