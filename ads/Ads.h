#pragma once
// The rewarded advertisements of the game: three kinds kept loaded at all times (relive after a
// survival death, doubled round coins, 50 Zoded coins offered in the menu), their offer buttons
// shown when one is ready, and their rewards paid.
//
// Only the first Ads ever started is active; it survives scene changes and the Ads objects that
// later scenes bring stay idle. Advertisement events may come on any thread: they only set the
// flags below, and every effect on the game happens in FixedUpdate on the main thread. A load
// that fails (or an advertisement that closes) is loaded again at the next fixed step, so a
// network that fails every load costs one load per kind per step and one log line.
#include <atomic>
#include <memory>
#include <string>

#include "platform/ads/RewardedAds.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Ads : public engine::Component {
 public:
  enum Kind { Relive, DoubleCoin, Coins50, kKinds };

  // Set by the advertisement events (any thread), taken by the fixed step.
  struct Flags {
    std::atomic<bool> adRelive{false}, adDoubleCoin{false}, ad50Zoded{false};
    std::atomic<bool> adLoadRelive{false}, adLoadDoubleCoin{false}, adLoad50Zoded{false};
    std::atomic<bool> reload[kKinds] = {};   // failed or closed: create and load again
    std::atomic<int> failures[kKinds] = {};  // failed loads not yet counted by the step
  };

  std::string IDAD_DoubleCoin = "grimhold-double-coins";
  std::string IDAD_Relive = "grimhold-relive";
  std::string IDAD_RewardCoins = "grimhold-50-zoded";

  std::unique_ptr<engine::ads::RewardedAd> ADRewardRelive, ADRewardDoubleCoin, ADReward50Zoded;
  const std::shared_ptr<Flags> flags = std::make_shared<Flags>();

  engine::Ref<engine::GameObject> Obj50Zoded, ObjDoubleCoin, ObjRelive;
  float timewait = 0;

  static inline bool OpenAds = false;

  // The active Ads, if one has started.
  static Ads* Active();
  static void ResetStatics();

  int ExecutionOrder() const override { return -100; }  // before the scene's AdsHelp
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void ShowAD_Relive();
  void ShowAD_DoubleCoin();
  void Show_coin50();
  void RefreshUIBtn();
  void RefreshUIBtn50Zoded();
  static void GiveCoin50Zoded();

  static constexpr float kButtonCheck = 0.25f;  // seconds between offer button checks

 private:
  std::unique_ptr<engine::ads::RewardedAd>& Handle(Kind kind);
  const std::string& UnitId(Kind kind) const;
  void CreateAndLoad(Kind kind);
  void CountFailures(Kind kind);
  int failStreak_[kKinds] = {};
};
