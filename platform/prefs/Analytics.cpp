/*
 * Records each event twice over: in the innermost living AnalyticsCapture, if there is one, and in
 * the prefs database with the time and an id shared by the whole process.
 */
#include "platform/prefs/Analytics.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsDatabase.h"

namespace engine {
namespace {
AnalyticsCapture* g_capture = nullptr;

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Drawn from the OS, never from engine::Random, so recording an event leaves the game's seeded
// draws untouched.
std::string MakeRunId() {
  unsigned long long bits = 0;
  try {
    std::random_device rd;
    bits = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
  } catch (...) {
    // Used when the system has no random source to offer.
    bits = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
  }
  // Time and process id are mixed in for both paths, so the fallback does not rest on one clock
  // alone.
  bits ^=
      static_cast<unsigned long long>(NowMs()) ^ (static_cast<unsigned long long>(getpid()) << 40);
  // Sixteen hex digits and the closing null.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", bits);
  return buf;
}
}  // namespace

void Analytics::LogEvent(const std::string& name, int value) {
  // Comes before the database, so a capture sees the event even when none opens or the insert
  // fails.
  if (g_capture) g_capture->events_.push_back({name, value});
  PrefsDatabase* db = detail::OpenPrefsDatabase();
  if (db && !db->InsertEvent(NowMs(), RunId(), name, value))
    Log::Error("Analytics: could not record " + name + ": " + db->Error());
}

std::map<std::string, long long> Analytics::Counts() {
  PrefsDatabase* db = detail::OpenPrefsDatabase();
  return db ? db->EventCounts() : std::map<std::string, long long>{};
}

const std::string& Analytics::RunId() {
  // Made on the first call and kept until the process ends.
  static const std::string id = MakeRunId();
  return id;
}

// Captures nest like a stack and must be destroyed in reverse order, since each restores the one
// it replaced.
AnalyticsCapture::AnalyticsCapture() : previous_(g_capture) { g_capture = this; }
AnalyticsCapture::~AnalyticsCapture() { g_capture = previous_; }

size_t AnalyticsCapture::Count(const std::string& name) const {
  size_t n = 0;
  for (const auto& e : events_) n += e.name == name;
  return n;
}

}  // namespace engine
