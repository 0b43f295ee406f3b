#pragma once
// Analytics: one call records an event name with its integer "Value" into a table of the prefs
// database (time, run id, name, value).
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsEvent {
  std::string name;
  int value = 1;
  bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
 public:
  static void LogEvent(const std::string& name, int value = 1);
  // Event counts per name over every run recorded in the open database.
  static std::map<std::string, long long> Counts();
  static const std::string& RunId();
};

// Collects every event recorded while it lives.
class AnalyticsCapture {
 public:
  AnalyticsCapture();
  ~AnalyticsCapture();
  AnalyticsCapture(const AnalyticsCapture&) = delete;
  AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;
  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  size_t Count(const std::string& name) const;

 private:
  friend class Analytics;
  std::vector<AnalyticsEvent> events_;
  AnalyticsCapture* previous_;
};

}  // namespace engine
