/*
 * Fetches integer settings on a worker thread and hands them to subscribers on the main thread.
 * FetchConfigs starts the worker, which runs Fetch and leaves a Result in the shared State; Poll,
 * run each frame by the pump, takes it, joins the worker, replaces the values and calls the
 * handlers. When a fetch fails, Poll falls back to the answer cached in the prefs store, or to no
 * values at all. The mutex covers only busy and ready; the rest of the state belongs to the main
 * thread.
 */
#include "platform/remoteconfig/RemoteConfig.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"

namespace engine {
namespace {

using Values = std::map<std::string, int>;

// What the worker hands to the main thread.
struct Result {
  bool fetched = false;  // false: no URL, nothing was asked
  Values values;
  std::string json;   // the answer as kept in the cache
  std::string error;  // empty when the answer is good
};

// Runs Poll at the start of every frame once a fetch has been asked for.
struct Pump : ISystem {
  void BeginFrame() override { RemoteConfig::Poll(); }
};

struct State {
  std::mutex mutex;  // guards busy and ready (the worker's side)
  std::condition_variable idle;
  // True from just before the thread starts until its result is in ready, so a request can tell
  // that an answer is still coming.
  bool busy = false;
  // Filled by the worker, or by FetchConfigs itself when there is no URL; emptied by Poll.
  std::optional<Result> ready;
  std::thread worker;

  // Main thread only.
  std::map<int, RemoteConfig::Handler> handlers;
  // Ids are not reused, so an old id cannot remove a newer subscription.
  int nextId = 1;
  Values values;
  ConfigOrigin origin = ConfigOrigin::Default;
  // Unset means the environment variable decides; an empty string set here means no URL.
  std::optional<std::string> url;
  long timeoutMs = RemoteConfig::kTimeoutMs;
  Pump pump;
  bool pumping = false;

  // Destroying a joinable std::thread ends the program, so a fetch still running at exit is waited
  // for.
  ~State() {
    if (worker.joinable()) worker.join();
  }
};
State& S() {
  static State s;
  return s;
}

// A JSON object of key -> int; false with the reason otherwise.
bool ParseValues(const std::string& text, Values& out, std::string& error) {
  // With exceptions turned off, bad JSON comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "the answer is not JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "the answer is not a JSON object";
    return false;
  }
  // Filled apart from out, so a bad entry halfway through leaves the caller's map untouched.
  Values values;
  for (auto& [key, value] : doc.items()) {
    // One unfit entry rejects the whole answer. 3.0 and "3" are both refused, as neither is a JSON
    // integer.
    const bool fits = value.is_number_integer() && value.get<long long>() >= INT32_MIN &&
                      value.get<long long>() <= INT32_MAX;
    if (!fits) {
      error = "\"" + key + "\" is not an integer";
      return false;
    }
    values[key] = static_cast<int>(value.get<long long>());
  }
  out = std::move(values);
  return true;
}

struct Body {
  std::string text;
  bool tooBig = false;
};

// libcurl's write callback, called once per piece of the body. Returning fewer bytes than offered
// makes libcurl abort. With 65000 bytes held, a piece of 1000 would pass the limit of 65536 and is
// refused; a body of exactly 65536 is accepted.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t n = size * count;
  if (body->text.size() + n > RemoteConfig::kMaxBody) {
    body->tooBig = true;
    return 0;  // stops the transfer
  }
  body->text.append(data, n);
  return n;
}

Result Fetch(const std::string& url, long timeoutMs) {
  Result r;
  r.fetched = true;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "no HTTP client";
    return r;
  }
  Body body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for time-outs, which is needed off the main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Stops early when the server announces a too large body; Collect catches the ones sent without
  // a length.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(RemoteConfig::kMaxBody));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "grimhold");
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // Checked before the general error, because an abort by Collect would otherwise be reported as a
  // write error.
  if (body.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "the answer is over 64 KiB";
  } else if (code != CURLE_OK) {
    // Redirects are not followed by default, so a 301 ends up in the status branch below as an
    // error.
    r.error = curl_easy_strerror(code);
  } else if (status != 200) {
    r.error = "HTTP status " + std::to_string(status);
  } else if (ParseValues(body.text, r.values, r.error)) {
    r.json = nlohmann::json(r.values).dump();
  }
  return r;
}

// Appends user attributes, then app attributes, escaped. A URL without "?" and with {a: 1} and {b:
// 2} gains "?a=1&b=2"; one that already has a query continues with "&".
std::string WithAttributes(std::string url, const RemoteConfig::Attributes& user,
                           const RemoteConfig::Attributes& app) {
  CURL* curl = curl_easy_init();
  if (!curl) return url;
  for (const auto* set : {&user, &app})
    for (const auto& [k, v] : *set) {
      char* key = curl_easy_escape(curl, k.c_str(), static_cast<int>(k.size()));
      char* value = curl_easy_escape(curl, v.c_str(), static_cast<int>(v.size()));
      url += url.find('?') == std::string::npos ? '?' : '&';
      url += std::string(key ? key : "") + "=" + (value ? value : "");
      curl_free(key);
      curl_free(value);
    }
  curl_easy_cleanup(curl);
  return url;
}

void JoinWorker() {
  State& s = S();
  if (s.worker.joinable()) s.worker.join();
}

}  // namespace

int RemoteConfig::Subscribe(Handler handler) {
  const int id = S().nextId++;
  S().handlers[id] = std::move(handler);
  return id;
}

void RemoteConfig::Unsubscribe(int id) { S().handlers.erase(id); }

void RemoteConfig::SetUrl(const std::string& url) { S().url = url; }

std::string RemoteConfig::Url() {
  if (S().url) return *S().url;
  const char* env = std::getenv("GRIMHOLD_CONFIG_URL");
  return env ? env : "";
}

void RemoteConfig::SetTimeoutMs(long ms) { S().timeoutMs = ms; }

void RemoteConfig::FetchConfigs(const Attributes& user, const Attributes& app) {
  State& s = S();
  if (!s.pumping) {
    Runtime::Get().AddSystem(&s.pump);
    s.pumping = true;
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.busy || s.ready) return;  // the answer under way serves this request too
  const std::string url = Url();
  if (url.empty()) {
    // An empty Result still goes through Poll, so the subscribers hear of the default origin on a
    // later frame and not from inside this call.
    s.ready = Result{};
    return;
  }
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // Assigning to a joinable std::thread ends the program. With busy false the old worker has left
  // its locked section, so joining under the mutex cannot deadlock.
  if (s.worker.joinable()) s.worker.join();
  s.busy = true;
  // The target and time-out are copied into the thread, so later changes to the settings do not
  // reach a running fetch.
  s.worker = std::thread([target = WithAttributes(url, user, app), timeout = s.timeoutMs] {
    Result r = Fetch(target, timeout);
    State& st = S();
    std::lock_guard<std::mutex> guard(st.mutex);
    st.ready = std::move(r);
    st.busy = false;
    st.idle.notify_all();
  });
}

void RemoteConfig::Poll() {
  State& s = S();
  std::optional<Result> result;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.ready) return;
    result = std::move(s.ready);
    // A moved-from optional still counts as filled; without the reset the next Poll would deliver
    // again.
    s.ready.reset();
  }
  JoinWorker();
  ConfigResponse response;
  if (result->fetched && result->error.empty()) {
    s.values = result->values;
    s.origin = ConfigOrigin::Remote;
    if (Prefs::IsOpen()) Prefs::SetString(kCacheKey, result->json);
  } else {
    response.error = result->error;
    if (result->fetched) Log::Error("Remote settings: " + result->error);
    Values cached;
    std::string ignored;
    const bool fromCache = result->fetched && Prefs::IsOpen() && Prefs::HasKey(kCacheKey) &&
                           ParseValues(Prefs::GetString(kCacheKey), cached, ignored);
    // The map is replaced, not merged: a key missing from the new answer reads its fallback again.
    s.values = fromCache ? cached : Values{};
    s.origin = fromCache ? ConfigOrigin::Cached : ConfigOrigin::Default;
  }
  // Values and origin are already in place here, so a handler can call GetInt for the new
  // settings.
  response.requestOrigin = s.origin;
  // A handler may unsubscribe (or subscribe) while the event runs.
  std::vector<Handler> handlers;
  for (auto& [id, h] : s.handlers) handlers.push_back(h);
  for (auto& h : handlers)
    if (h) h(response);
}

int RemoteConfig::GetInt(const std::string& key, int fallback) {
  auto it = S().values.find(key);
  return it == S().values.end() ? fallback : it->second;
}

ConfigOrigin RemoteConfig::Origin() { return S().origin; }

// Idle does not mean delivered: the result may still wait in ready for the next Poll.
bool RemoteConfig::WaitIdle(long ms) {
  State& s = S();
  std::unique_lock<std::mutex> lock(s.mutex);
  return s.idle.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !s.busy; });
}

void RemoteConfig::ResetForTests() {
  State& s = S();
  // The worker must be done before ready is cleared, or it could store a late result afterwards.
  WaitIdle(60000);
  JoinWorker();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.ready.reset();
  }
  s.handlers.clear();
  s.values.clear();
  s.origin = ConfigOrigin::Default;
  s.url.reset();
  s.timeoutMs = kTimeoutMs;
}

}  // namespace engine
