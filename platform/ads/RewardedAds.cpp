/*
 * Holds the process's one advertisement provider and creates the house provider on first use if
 * none was set.
 */
#include "platform/ads/RewardedAds.h"

#include <cstdlib>

#include "platform/ads/HouseAds.h"
#include "platform/core/Log.h"

namespace engine::ads {
namespace {
std::unique_ptr<AdProvider>& Current() {
  static std::unique_ptr<AdProvider> provider;
  return provider;
}

HouseMode ModeFromSetting() {
  const char* env = std::getenv("GRIMHOLD_ADS");
  // getenv gives null for an unset variable, which must not reach std::string.
  std::string value = env ? env : "";
  if (value.empty() || value == "house") return HouseMode::House;
  if (value == "instant") return HouseMode::Instant;
  if (value == "fail") return HouseMode::Fail;
  if (value == "none") return HouseMode::None;
  Log::Error("GRIMHOLD_ADS: unknown mode \"" + value +
             "\" (house, instant, fail or none); using house");
  return HouseMode::House;
}
}  // namespace

AdProvider& Provider() {
  if (!Current()) {
    HouseOptions options;
    options.mode = ModeFromSetting();
    Current() = std::make_unique<HouseAdProvider>(options);
  }
  return *Current();
}

// The old provider is destroyed here, so references obtained earlier from Provider() must no
// longer be used.
void SetProvider(std::unique_ptr<AdProvider> provider) { Current() = std::move(provider); }

}  // namespace engine::ads
