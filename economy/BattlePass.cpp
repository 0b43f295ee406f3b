/*
 * Runs a reward pass with a free and a paid track, keeping level, score and one claim key per tier
 * and track in prefs. UpdateUILevel turns score into a level and stores it; CheckSlotOpen reads
 * the stored level back, so it has to run afterwards. Claim marks a tier and grants its rewards
 * through GiveLootSystem, with skins going to that system's inventory. BuyTiers exchanges Ruby for
 * levels and redraws. The conversion, price and text helpers work on passed values alone.
 */
#include "economy/BattlePass.h"

#include <algorithm>

#include "economy/GiveLootSystem.h"
#include "economy/ScreenAccess.h"
#include "economy/UIStore.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"

namespace {
using Reward = BattlePass::Reward;
constexpr const char* kLevelKey = "BattlePassLevel";
constexpr const char* kScoreKey = "BattlePassScore";
constexpr const char* kBoostKey = "BattlePassBoostXP";

// Marks the name as a skin, which Claim opens in the inventory instead of passing it to GiveItem.
Reward Skin(const char* name) { return {name, true}; }

std::vector<std::vector<Reward>> Track(
    std::initializer_list<std::pair<int, std::vector<Reward>>> tiers) {
  // Tiers left out of the list keep an empty reward list, as free tier 3 does. The index is used
  // unchecked, so listed tiers must lie in 0..kTiers - 1.
  std::vector<std::vector<Reward>> out(BattlePass::kTiers);
  for (const auto& [tier, rewards] : tiers) out[tier] = rewards;
  return out;
}

const std::vector<std::vector<Reward>>& FreeTrack() {
  static const auto track = Track({
      {0, {{"Ammo T Box 6"}, {"Ammo G 2"}, {"Zoded 4"}}},
      {1, {{"Ammo G Box 2"}}},
      {2, {{"Pack Coins 2"}}},
      {4, {{"Turret M. 1"}}},
      {6, {Skin("Skin_5")}},
      {9, {{"Turret L. 1"}, {"Rubies 2"}}},
      {10, {{"Ammo T Box 2"}}},
      {12, {{"XpBoost10"}}},
      {14, {{"Ammo T 7"}, {"Ammo T Box 2"}, {"Ammo G 2"}}},
      {15, {{"Shotgun 1"}}},
      {19, {{"Bag 10"}, {"Ammo G Box 2"}}},
      {20, {{"Ammo T 1"}}},
      {21, {{"Ammo G 3"}}},
      {22, {{"Ammo T Box 2"}}},
      {24, {{"Turret U. 4"}}},
      {25, {{"Ammo G 3"}}},
      {26, {{"Ammo T 1"}, {"Ammo T 1"}}},
      {28, {{"Ammo G 1"}}},
      {29, {{"Turret L. 3"}, {"Ammo Pack 2"}, {"Ammo T 6"}, {"Ammo T 6"}}},
  });
  return track;
}

const std::vector<std::vector<Reward>>& PayTrack() {
  static const auto track = Track({
      {0,
       {{"Turret M. 5"},
        {"Turret L. 1"},
        {"Rifle 4"},
        Skin("Skin_15"),
        {"Ammo Pack 2"},
        {"XpBoost50"}}},
      {1, {{"Ammo G Box 2"}, {"Pack Coins 3"}}},
      {2, {{"Ammo Pack 1"}, {"Ammo Pack 4"}, {"Rubies 2"}}},
      {3, {{"Ammo Pack 3"}, {"Ammo G 5"}}},
      {4, {{"Ammo T 7"}}},
      {5, {{"Ammo T Box 1"}, {"Ammo G 4"}}},
      {6, {{"Ammo G 1"}}},
      {7, {{"Ammo G Box 4"}, {"Zoded 4"}}},
      {8, {{"Ammo G Box 4"}, {"Ammo T 3"}}},
      {9, {{"Turret U. 1"}, {"Ammo Pack 2"}, {"Ammo Pack 3"}, {"Rubies 3"}}},
      {10, {{"Ammo G Box 1"}}},
      {11, {{"Pistol 6"}}},
      {12, {{"Ammo Pack 2"}, {"Pack Coins 4"}}},
      {13, {{"Ammo T 5"}}},
      {14, {{"Turret L. 4"}, {"Ammo Pack 2"}, {"Ammo Pack 4"}, {"XpBoost25"}, {"Pack Coins 4"}}},
      {15, {{"Ammo G Box 4"}, {"Ammo G 4"}}},
      {16, {{"Ammo T 1"}, {"Ammo Pack 1"}}},
      {17, {{"Rubies 2"}, {"Ammo T Box 1"}}},
      {18, {{"Ammo T Box 5"}, {"Ammo G 4"}}},
      {19, {{"Sniper 2"}, {"Ammo G Box 4"}, {"Ammo T 3"}, {"Pack Coins 3"}}},
      {20, {{"Ammo G Box 4"}}},
      {21, {{"Ammo T Box 1"}}},
      {22, {{"Ammo T 3"}, {"XpBoost25"}}},
      {23, {{"Ammo G 5"}, {"Zoded 4"}}},
      {24, {{"Pistol 5"}, {"Ammo T 4"}}},
      {25, {{"Ammo G 1"}}},
      {26, {{"Ammo T 3"}, {"Ammo G 2"}, {"Ammo T 2"}}},
      {27, {{"Ammo G 1"}}},
      {28, {{"Ammo G Box 1"}, {"Ammo T 3"}}},
      {29,
       {{"Turret U. 6"},
        {"Rifle 6"},
        {"Bag 20"},
        {"Ammo Pack 3"},
        {"Ammo G Box 4"},
        {"Rubies 3"},
        {"Rubies 2"},
        {"Zoded 4"}}},
  });
  return track;
}

const std::vector<Reward>& TierOf(const std::vector<std::vector<Reward>>& track, int tier) {
  // A static empty list, because the function returns a reference that must stay valid after the
  // call.
  static const std::vector<Reward> none;
  return tier >= 0 && tier < BattlePass::kTiers ? track[tier] : none;
}

// A level written by hand outside 0..30 would index past the tables.
int StoredLevel() {
  int level = engine::Prefs::GetInt(kLevelKey);
  if (level < 0 || level > BattlePass::kTiers) {
    int fixed = std::clamp(level, 0, BattlePass::kTiers);
    engine::Log::Error("BattlePass: stored \"BattlePassLevel\"=" + std::to_string(level) +
                       " is outside 0..30, read as " + std::to_string(fixed));
    level = fixed;
  }
  return level;
}
}  // namespace

const std::vector<Reward>& BattlePass::FreeRewards(int tier) { return TierOf(FreeTrack(), tier); }
const std::vector<Reward>& BattlePass::PayRewards(int tier) { return TierOf(PayTrack(), tier); }

// Gains one level at most per call and keeps the surplus. With a need of 10, a score of 25 becomes
// 15 and one level more, and the 15 waits for the next call. At the last level the score is left
// alone.
BattlePass::Progress BattlePass::ConvertOnce(Progress p) {
  p.Level = std::clamp(p.Level, 0, kTiers);
  if (p.Level < kTiers && p.Score >= BattlePassScore[p.Level]) {
    p.Score -= BattlePassScore[p.Level];
    ++p.Level;
  }
  return p;
}

std::string BattlePass::NeedText(Progress p) {
  int need = BattlePassScore[std::clamp(p.Level, 0, kTiers)];
  // A need of 999 is shown as "Max." instead of a ratio, so an ordinary level must not use that
  // number in the table.
  if (need == 999) return "Max.";
  return std::to_string(p.Score) + "/" + std::to_string(need);
}

std::string BattlePass::TierText(int level) {
  return level == 0 ? "Tier \u2014" : "Tier " + std::to_string(level);
}

float BattlePass::SliderValue(Progress p) {
  return static_cast<float>(p.Score) /
         static_cast<float>(BattlePassScore[std::clamp(p.Level, 0, kTiers)]);
}

float BattlePass::BarWidth(int level) {
  int width = 0;
  // Sums the widths of the levels already passed: level 0 gives 0, level 2 adds entries 0 and 1.
  for (int i = 0; i < std::clamp(level, 0, kTiers); ++i) width += BattlePassVelue[i];
  return static_cast<float>(width);
}

int BattlePass::PriceOfRemainingTiers(int level) {
  float price = static_cast<float>(kTiers - level) * 15.2f;
  // The cast drops the fraction: at level 27 three tiers come to 45.6 and cost 45.
  return static_cast<int>(price);
}

void BattlePass::Awake() {
  if (!GiveLootSystem && gameObject())
    GiveLootSystem = gameObject()->GetComponent<::GiveLootSystem>();
}

void BattlePass::Start() {
  // Comes first because it may raise the stored level, from which CheckSlotOpen decides what is
  // reached.
  UpdateUILevel();
  CheckSlotOpen();
  UpdateSlot();
}

void BattlePass::UpdateUILevel() {
  Progress before{StoredLevel(), engine::Prefs::GetInt(kScoreKey)};
  Progress p = ConvertOnce(before);
  // Prefs are written only when a level was gained. The compared level is already clamped, so a
  // bad stored value is not rewritten merely for being out of range.
  if (p.Level != before.Level) {
    engine::Prefs::SetInt(kScoreKey, p.Score);
    engine::Prefs::SetInt(kLevelKey, p.Level);
  }
  economy_ui::SetSlider(ProgresSlider, SliderValue(p));
  economy_ui::SetText(NeedToNextLevel, NeedText(p));
  economy_ui::SetText(UICurrentTiers, TierText(p.Level));
  economy_ui::SetSize(ImgLevelSlider, BarWidth(p.Level), 0);
}

void BattlePass::CheckSlotOpen() {
  int level = StoredLevel();
  auto draw = [](engine::GameObject* place, bool reached, bool claimable) {
    if (!place) return;
    size_t n = place->childCount();
    // Covers all children but the last. Written as k + 1 < n because n - 1 would wrap round for a
    // place without children.
    for (size_t k = 0; k + 1 < n; ++k)
      economy_ui::SetActive(economy_ui::Child(economy_ui::LastChild(place->GetChild(k)), 0), false);
    // The last child shows only while the tier is reached and its claim key is still 0.
    economy_ui::SetActive(economy_ui::LastChild(place), reached && claimable);
  };
  for (int i = 0; i < kTiers; ++i) {
    // Tier numbers start at 0 and levels at 1 for the first reward: level 1 reaches tier 0, level
    // 30 reaches tier 29.
    bool reached = level >= i + 1;
    std::string tier = std::to_string(i);
    if (i < static_cast<int>(TextLevel.size()))
      economy_ui::SetGroupAlpha(TextLevel[i], reached ? 1.0f : 0.2f);
    // The slot lists may be shorter than the pass; a missing place becomes null and draw skips it.
    engine::GameObject* free = i < static_cast<int>(FreeSlot.size()) ? FreeSlot[i] : nullptr;
    engine::GameObject* pay = i < static_cast<int>(PaySlot.size()) ? PaySlot[i] : nullptr;
    draw(free, reached, engine::Prefs::GetInt("GiveBPFree_" + tier) == 0);
    draw(pay, reached, engine::Prefs::GetInt("GiveBPPay_" + tier) == 0);
  }
}

void BattlePass::OpenSkin(const std::string& name) {
  ::InventoryController* inv = GiveLootSystem ? GiveLootSystem->InventoryController : nullptr;
  if (!inv) {
    engine::Log::Error("BattlePass: no InventoryController, skin " + name + " not opened");
    return;
  }
  inv->TestBuySkinPlayerByName(name);
}

// Serves both tracks. The key is the prefix plus the tier number and must match the keys that
// CheckSlotOpen and UpdateSlot read.
void BattlePass::Claim(const std::string& keyPrefix, int id, const std::vector<Reward>& rewards) {
  // The claim is marked before the grant, so a second press cannot grant it again.
  engine::Prefs::SetInt(keyPrefix + std::to_string(id), 1);
  // Rewards are granted one by one, so a name listed twice, as in free tier 26, is given twice.
  for (const Reward& r : rewards) {
    if (r.skin) {
      OpenSkin(r.name);
    } else if (GiveLootSystem) {
      GiveLootSystem->GiveItem(r.name);
    } else {
      engine::Log::Error("BattlePass: no GiveLootSystem, " + r.name + " not granted");
    }
  }
  // Redrawn after the grants, when the boost value in prefs and the new claim key can both be
  // shown.
  UpdateXPBoost();
  CheckSlotOpen();
}

void BattlePass::GiveBPFree(int id) { Claim("GiveBPFree_", id, FreeRewards(id)); }
void BattlePass::GiveBPPay(int id) { Claim("GiveBPPay_", id, PayRewards(id)); }

void BattlePass::BuyTiers(int idTiers) {
  const int level = StoredLevel();
  // Charge what the remaining tiers cost now, not a price left from an earlier level.
  UpdatePriceTiers();
  struct Offer {
    int tiers = 0, price = 0;
    // Stays false for an unknown idTiers, so such a call buys nothing and only redraws.
    bool open = false;  // the offer still fits in the pass
  } offer;
  if (idTiers == 1) offer = {1, 16, level < kTiers};
  // Five tiers from level 25 end exactly at 30; from 26 they would overshoot.
  if (idTiers == 2) offer = {5, 80, level <= 25};
  // Takes the price UpdatePriceTiers has just stored. At level 29 this offer is closed, and the
  // single tier of the first offer completes the pass.
  if (idTiers == 3) offer = {kTiers - level, CurrentPriceBuyTiers, level <= 28};
  // A refusal for the Ruby is told, as the store's are, and changes nothing.
  if (offer.open && UIStore::TryAfford({UIStore::Currency::Ruby, offer.price})) {
    DataUser::MinusCoinRuby(offer.price);
    // Only the level is written; the collected score stays and may convert in the UpdateUILevel
    // call below.
    engine::Prefs::SetInt(kLevelKey, level + offer.tiers);
  }
  UpdatePriceTiers();
  UpdateUILevel();
  CheckSlotOpen();
}

void BattlePass::UpdatePriceTiers() {
  int level = StoredLevel();
  economy_ui::SetText(UIBuyTiersValue, std::to_string(kTiers - level) + " Tiers");
  // One stored number serves both the label and the charge in BuyTiers, so the player pays the
  // price on display.
  CurrentPriceBuyTiers = PriceOfRemainingTiers(level);
  economy_ui::SetText(UIBuyTiersPrice, std::to_string(CurrentPriceBuyTiers));
}

void BattlePass::UpdateXPBoost() {
  economy_ui::SetText(UIXpBoost, std::to_string(engine::Prefs::GetInt(kBoostKey)) + "%");
}

void BattlePass::UIOpenBuyTiers() {
  UpdatePriceTiers();
  UpdateXPBoost();
  economy_ui::SetActive(UIBuyTiers, true);
}

void BattlePass::UICloseBuyTiers() { economy_ui::SetActive(UIBuyTiers, false); }

void BattlePass::UpdateSlot() {
  // Runs once per stored prefs: the key set at the end blocks later starts. It opens skins for
  // tiers claimed earlier, and its tier numbers must agree with the tables, free tier 6 for Skin_5
  // and paid tier 0 for Skin_15.
  if (engine::Prefs::GetInt("UpdateSlot_0") != 0) return;
  if (engine::Prefs::GetInt("GiveBPFree_6") == 1) OpenSkin("Skin_5");
  if (engine::Prefs::GetInt("GiveBPPay_0") == 1) OpenSkin("Skin_15");
  engine::Prefs::SetInt("UpdateSlot_0", 1);
}

void BattlePass::GiveUpLevel() {
  // Adds 1 to 10 points. The score is stored before UpdateUILevel, which reads it back from prefs
  // to convert it.
  engine::Prefs::SetInt(kScoreKey,
                        engine::Prefs::GetInt(kScoreKey) + engine::Random::RangeInclusive(1, 10));
  UpdateUILevel();
  CheckSlotOpen();
}
