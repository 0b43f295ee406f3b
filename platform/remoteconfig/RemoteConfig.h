#pragma once
// Remote settings: integer values by key, fetched over HTTP(S) from the URL in
// GRIMHOLD_CONFIG_URL. The answer is a small JSON object of key -> integer.
//
// A fetch runs on a worker thread with a short time-out; its result reaches the subscribers on
// the main thread (at the start of a frame) together with its origin:
//   Remote   the server answered; its values are kept in the prefs store as well
//   Cached   the fetch failed, and the last remote answer kept in the prefs store is served
//   Default  the fetch failed (or there is no URL) and nothing is kept: every key reads its
//            default
// A failed fetch (no answer, time-out, status other than 200, a body over 64 KiB or not such an
// object) writes one error line. Without a URL nothing is fetched and no line is written.
#include <functional>
#include <map>
#include <string>

namespace engine {

enum class ConfigOrigin { Default, Cached, Remote };

struct ConfigResponse {
  ConfigOrigin requestOrigin = ConfigOrigin::Default;
  std::string error;  // why the fetch failed; empty for Remote
};

class RemoteConfig {
 public:
  using Handler = std::function<void(const ConfigResponse&)>;
  using Attributes = std::map<std::string, std::string>;

  static constexpr long kTimeoutMs = 3000;
  static constexpr size_t kMaxBody = 64 * 1024;
  static constexpr const char* kCacheKey = "RemoteSettingsCache";

  // The fetch-completed event: a subscription id for Unsubscribe.
  static int Subscribe(Handler handler);
  static void Unsubscribe(int id);

  // Starts a fetch (one at a time: a fetch under way serves this request too). The attributes
  // travel as query parameters.
  static void FetchConfigs(const Attributes& user, const Attributes& app);
  // The value of the last delivered answer, or the fallback.
  static int GetInt(const std::string& key, int fallback = 0);
  static ConfigOrigin Origin();

  // The URL: GRIMHOLD_CONFIG_URL unless set here ("" = none).
  static void SetUrl(const std::string& url);
  static std::string Url();
  static void SetTimeoutMs(long ms);

  // Delivers a finished fetch to the subscribers; the runtime calls it every frame.
  static void Poll();
  // Waits (up to ms) until no fetch is under way; true if none is. For tests and shutdown.
  static bool WaitIdle(long ms);
  // Forgets values, subscribers and settings (waits for a fetch under way).
  static void ResetForTests();
};

}  // namespace engine
