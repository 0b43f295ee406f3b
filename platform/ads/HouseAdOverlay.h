#pragma once
// The full-screen overlay of a house advertisement, above every scene and kept across scene
// changes: a card, a countdown, then a close button. Reaching the end of the countdown raises
// the reward; closing (the close button, Skip before the end, or Escape) raises closed and
// removes the overlay.
#include <memory>

#include "platform/ads/HouseAds.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace engine::ads {

class HouseAdOverlay : public Component {
 public:
  // Builds the overlay with its card and starts the countdown.
  static HouseAdOverlay* Open(const HouseCard& card, float watchSeconds,
                              std::shared_ptr<RewardedAd::Events> events);

  float remaining = 0;  // seconds of the countdown left
  bool rewarded = false;
  Ref<Text> countdown;
  Ref<GameObject> skipButton, closeButton;

  void Update() override;
  void Close();

 private:
  std::shared_ptr<RewardedAd::Events> events_;
  bool closed_ = false;
  void ShowRemaining();
};

}  // namespace engine::ads
