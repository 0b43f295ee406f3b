#pragma once
// The battle pass page: 30 tiers bought with the points the round end adds to
// "BattlePassScore", two reward tracks (free and paid) claimed once per tier, and tiers bought
// outright with Ruby.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class GiveLootSystem;

class BattlePass : public engine::Component {
 public:
  static constexpr int kTiers = 30;
  // Points needed to leave each level; 999 marks the top of the ladder.
  static constexpr std::array<int, kTiers + 1> BattlePassScore = {
      10, 13, 17, 19, 25, 17, 18, 22, 28, 40, 33, 30, 40,  35,  55, 49,
      44, 47, 45, 70, 60, 51, 55, 57, 85, 75, 85, 95, 115, 140, 999};
  // Progress bar segment widths, one per tier, in the bar's layout units.
  static constexpr std::array<int, kTiers> BattlePassVelue = {
      345, 145, 250, 150, 150, 150, 150, 150, 150, 250, 150, 150, 150, 150, 350,
      150, 150, 150, 150, 250, 150, 150, 150, 150, 150, 150, 250, 150, 150, 450};

  // One reward of a tier: a loot name, or a skin opened directly.
  struct Reward {
    std::string name;
    bool skin = false;
  };
  static const std::vector<Reward>& FreeRewards(int tier);
  static const std::vector<Reward>& PayRewards(int tier);

  struct Progress {
    int Level = 0;
    int Score = 0;
  };
  // At most one level per call.
  static Progress ConvertOnce(Progress p);
  static std::string NeedText(Progress p);
  static std::string TierText(int level);
  static float SliderValue(Progress p);
  static float BarWidth(int level);
  // (30 - level) * 15.2 in 32-bit floats, truncated.
  static int PriceOfRemainingTiers(int level);

  // Screen objects (any may be null; the lists may be shorter than 30).
  engine::GameObject* NeedToNextLevel = nullptr;
  engine::GameObject* ProgresSlider = nullptr;
  engine::GameObject* ImgLevelSlider = nullptr;
  std::vector<engine::GameObject*> FreeSlot;
  std::vector<engine::GameObject*> PaySlot;
  std::vector<engine::GameObject*> TextLevel;
  engine::GameObject* UIBuyTiers = nullptr;
  engine::GameObject* UIBuyTiersValue = nullptr;
  engine::GameObject* UIBuyTiersPrice = nullptr;
  engine::GameObject* UIXpBoost = nullptr;
  engine::GameObject* UICurrentTiers = nullptr;
  int CurrentPriceBuyTiers = 0;

  // Found on the same object at creation when not set.
  ::GiveLootSystem* GiveLootSystem = nullptr;

  void Awake() override;
  void Start() override;

  void UpdateUILevel();
  void CheckSlotOpen();
  void GiveBPFree(int id);
  void GiveBPPay(int id);
  void BuyTiers(int idTiers);
  void UpdatePriceTiers();
  void UpdateXPBoost();
  void UIOpenBuyTiers();
  void UICloseBuyTiers();
  void UpdateSlot();
  void GiveUpLevel();

 private:
  void Claim(const std::string& keyPrefix, int id, const std::vector<Reward>& rewards);
  void OpenSkin(const std::string& name);
};
