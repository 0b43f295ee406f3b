#pragma once
// Rewarded advertisements: the operations the game uses of an advertising network, so that a
// real network, the game's own house advertisements and test scripts plug into one seam.
//
// An advertisement's events may be raised on any thread, and also from inside Load() or Show()
// themselves: a handler must only take note (set a flag) and leave the work to the main thread.
// A provider keeps the events it raises alive by the shared Events record, so a handle dropped
// while a load is under way is safe.
#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

class RewardedAd {
 public:
  struct Events {
    std::function<void()> OnAdFailedToLoad;
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLoaded;
  };

  explicit RewardedAd(std::string unitId)
      : unitId_(std::move(unitId)), events_(std::make_shared<Events>()) {}
  virtual ~RewardedAd() = default;
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  // Subscribe before Load(); later changes are not seen by events already under way.
  Events& events() { return *events_; }
  const std::string& unitId() const { return unitId_; }

  // Starts loading with the default request; ends in OnAdLoaded or OnAdFailedToLoad.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows a loaded advertisement (nothing otherwise); ends in OnAdClosed, after
  // OnUserEarnedReward when the player watched it through.
  virtual void Show() = 0;

 protected:
  std::shared_ptr<Events> sharedEvents() const { return events_; }

 private:
  std::string unitId_;
  std::shared_ptr<Events> events_;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  // Once per process; onComplete runs when the provider is ready (on any thread).
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

// The process's provider: the one set last, else the house provider in the mode GRIMHOLD_ADS
// names (house, instant, fail, none; house when unset; an unknown value is an error line and
// house).
AdProvider& Provider();
// Replaces the provider (tests, a real network). Null goes back to the GRIMHOLD_ADS choice.
void SetProvider(std::unique_ptr<AdProvider> provider);

}  // namespace engine::ads
