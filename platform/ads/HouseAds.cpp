/*
 * Loads advertisements on a timer and shows them as cards. Load creates a LoadState and queues it
 * with the provider, BeginFrame counts it down and raises OnAdLoaded, and Show then opens the
 * overlay or raises its events directly. The advertisement owns its LoadState and the provider
 * holds only a weak pointer, so dropping the handle cancels the load.
 */
#include "platform/ads/HouseAds.h"

#include <algorithm>

#include "platform/ads/HouseAdOverlay.h"
#include "platform/core/Time.h"

namespace engine::ads {

namespace {
std::vector<HouseCard>& Cards() {
  static std::vector<HouseCard> cards;
  return cards;
}
void Raise(const std::function<void()>& event) {
  if (event) event();
}
}  // namespace

void SetHouseCards(std::vector<HouseCard> cards) { Cards() = std::move(cards); }
const std::vector<HouseCard>& HouseCards() { return Cards(); }

struct HouseAdProvider::LoadState {
  std::shared_ptr<RewardedAd::Events> events;
  float remaining = 0;
  bool loaded = false;
};

class HouseAd : public RewardedAd {
 public:
  HouseAd(HouseAdProvider& provider, const std::string& unitId)
      : RewardedAd(unitId), provider_(provider) {}

  void Load() override {
    const HouseMode mode = provider_.options().mode;
    // Leaves state_ empty, so each further Load in this mode fails again.
    if (mode == HouseMode::Fail) {
      Raise(events().OnAdFailedToLoad);
      return;
    }
    if (state_) return;  // a load is under way or done
    state_ = std::make_shared<HouseAdProvider::LoadState>();
    state_->events = sharedEvents();
    // Zero in instant mode still waits for the next BeginFrame, so OnAdLoaded is not raised inside
    // Load.
    state_->remaining = mode == HouseMode::House ? provider_.options().loadSeconds : 0;
    // In None mode the state is kept but not queued, so nothing completes it.
    if (mode != HouseMode::None) provider_.loading_.push_back(state_);
  }

  bool IsLoaded() const override { return state_ && state_->loaded && !shown_; }

  void Show() override {
    if (!IsLoaded()) return;
    // Set before any event, so a handler calling Show again gets nothing.
    shown_ = true;
    // An empty card list takes this path too, which also keeps the modulo below from dividing by
    // zero.
    if (provider_.options().mode == HouseMode::Instant || HouseCards().empty()) {
      Raise(events().OnUserEarnedReward);
      Raise(events().OnAdClosed);
      return;
    }
    const auto& cards = HouseCards();
    // The counter belongs to the provider, so turns continue across advertisements: with three
    // cards, four shows pick 0, 1, 2, 0.
    const HouseCard& card = cards[static_cast<size_t>(provider_.shown_++) % cards.size()];
    HouseAdOverlay::Open(card, provider_.options().watchSeconds, sharedEvents());
  }

 private:
  HouseAdProvider& provider_;
  std::shared_ptr<HouseAdProvider::LoadState> state_;
  bool shown_ = false;
};

HouseAdProvider::HouseAdProvider(HouseOptions options) : options_(options) {
  Runtime::Get().AddSystem(this);
}

HouseAdProvider::~HouseAdProvider() { Runtime::Get().RemoveSystem(this); }

void HouseAdProvider::Initialize(std::function<void()> onComplete) { Raise(onComplete); }

std::unique_ptr<RewardedAd> HouseAdProvider::CreateRewardedAd(const std::string& unitId) {
  return std::make_unique<HouseAd>(*this, unitId);
}

void HouseAdProvider::BeginFrame() {
  // Finished loads leave the list before their events run: a handler may start another load.
  std::vector<std::shared_ptr<LoadState>> done;
  std::erase_if(loading_, [&](const std::weak_ptr<LoadState>& w) {
    std::shared_ptr<LoadState> s = w.lock();
    if (!s) return true;  // the handle was dropped
    s->remaining -= Time::unscaledDeltaTime;
    if (s->remaining > 1e-6f) return false;
    s->loaded = true;
    // Holds the state, and through it the events, even if a handler drops its advertisement.
    done.push_back(s);
    return true;
  });
  for (const auto& s : done) Raise(s->events->OnAdLoaded);
}

}  // namespace engine::ads
