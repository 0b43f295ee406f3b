#pragma once
// The game's own rewarded advertisements, which need no network: a load completes after a short
// wait, and showing one covers the screen with one of the game's cards (HouseAdOverlay) and a
// countdown; watching it through earns the reward, closing it early earns nothing.
//
// Modes (GRIMHOLD_ADS): house as above; instant loads at the next frame and shows nothing (the
// reward is earned at once); fail makes every load fail at once; none never finishes a load.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/RewardedAds.h"
#include "platform/core/Runtime.h"

namespace engine::ads {

enum class HouseMode { House, Instant, Fail, None };

struct HouseOptions {
  HouseMode mode = HouseMode::House;
  float loadSeconds = 1.5f;   // real seconds from Load() to loaded (house mode)
  float watchSeconds = 5.0f;  // the countdown before the reward is earned
};

// What a house advertisement shows: a picture (a sprite path of the assets), a title, a line.
struct HouseCard {
  std::string title;
  std::string text;
  std::string picture;
};
// The cards the overlay shows in turn; the game fills them in at start-up.
void SetHouseCards(std::vector<HouseCard> cards);
const std::vector<HouseCard>& HouseCards();

class HouseAdProvider : public AdProvider, public ISystem {
 public:
  explicit HouseAdProvider(HouseOptions options = {});
  ~HouseAdProvider() override;
  HouseAdProvider(const HouseAdProvider&) = delete;
  HouseAdProvider& operator=(const HouseAdProvider&) = delete;

  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
  const HouseOptions& options() const { return options_; }

  // Loads under way advance by the frame's real time.
  void BeginFrame() override;

  struct LoadState;

 private:
  HouseOptions options_;
  std::vector<std::weak_ptr<LoadState>> loading_;
  int shown_ = 0;  // cards are shown in turn
  friend class HouseAd;
};

}  // namespace engine::ads
