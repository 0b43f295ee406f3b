#pragma once
// A fresh save and a headless "Menu" per test, and a snapshot of everything a grant or a
// purchase can change, so cases state their expected effect as a short text.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "economy/BattlePass.h"
#include "economy/GiveLootSystem.h"
#include "economy/LootBoxSystem.h"
#include "economy/UIBuySetGun.h"
#include "economy/UIStore.h"
#include "economy/UserLevel.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"
#include "screens/MenuScene.h"
#include "screens/ShowPickItem.h"

namespace economy_test {

using Effects = std::map<std::string, int>;

inline std::string NewDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gh-economy-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  return made;
}

// Everything the economy can change, keyed by a short name:
//   Z R C Boost      balances and the battle pass boost
//   G:<type>         weapon rounds, T:<type> tower rounds
//   Tw:<name>        owned towers of a catalog name, Own:<NameItem> weapon owned (0/1)
//   Bag:<name>       bag owned in BagsMy (0/1), Flag:<key> integer flags, Skin:<name> (0/1)
inline Effects Snapshot(InventoryController& inv) {
  using engine::Prefs;
  Effects s;
  s["Z"] = Prefs::GetInt("CoinZoded");
  s["R"] = Prefs::GetInt("CoinRuby");
  s["C"] = Prefs::GetInt("CoinCandy");
  s["Boost"] = Prefs::GetInt("BattlePassBoostXP");
  for (const char* t : {"Pistol", "Rifle", "Shotgun", "Sniper", "Special"})
    s[std::string("G:") + t] = inv.ShowWeaponAmmoByTypeAndName(t, "Default");
  for (const char* t :
       {"DMG_1", "DMG_2", "DMG_Slow", "DMG_Poison", "DMG_3", "DMG_AOE", "DMG_Through"})
    s[std::string("T:") + t] = inv.ShowTowerAmmoByName(t);
  for (int i = 0; i < inv.TowersMy.Length(); ++i)
    if (!inv.TowersMy.Slot[i].Empty())
      ++s["Tw:" + inv.TowersMy.Slot[i].GetItem<TowerSaved>().NameTower];
  for (InventorySimple* cat :
       {&inv.AllMelee, &inv.AllPistol, &inv.AllRifle, &inv.AllShotgun, &inv.AllSniper})
    for (auto& slot : cat->Slot) {
      SimpleItem w = slot.GetItem<SimpleItem>();
      s["Own:" + w.NameItem] = w.Open == "true";
    }
  for (const char* b : {"Bag_5", "Bag_10", "Bag_15", "Bag_20", "Bag_30"})
    s[std::string("Bag:") + b] = inv.FindBagByNameInMyInventory(b).has_value();
  for (int i = 0; i <= 4; ++i) {
    s["Flag:BagSize_" + std::to_string(i)] = Prefs::GetInt("BagSize_" + std::to_string(i));
    s["Flag:LootBox_" + std::to_string(i)] = Prefs::GetInt("LootBox_" + std::to_string(i));
  }
  for (int i = 0; i <= 5; ++i)
    s["Flag:BuySet_" + std::to_string(i)] = Prefs::GetInt("BuySet_" + std::to_string(i));
  for (int i = 0; i <= 22; ++i)
    s["Skin:Skin_" + std::to_string(i)] = inv.isBuyedSkinPlayerByName("Skin_" + std::to_string(i));
  return s;
}

inline Effects Diff(const Effects& before, const Effects& after) {
  Effects d;
  for (auto& [k, v] : after) {
    auto it = before.find(k);
    int was = it == before.end() ? 0 : it->second;
    if (v != was) d[k] = v - was;
  }
  return d;
}

// "Z+500 G:Pistol+96 Tw:T3_6+1" -> {Z: 500, G:Pistol: 96, Tw:T3_6: 1}; "" -> nothing.
inline Effects Parse(const std::string& text) {
  Effects e;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    size_t at = item.find_last_of("+-");
    e[item.substr(0, at)] += std::stoi(item.substr(at));
  }
  return e;
}

// What a screen object of the menu shows.
inline std::string TextOf(engine::GameObject* go) {
  auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<no text>";
}
inline float AlphaOf(engine::GameObject* go) {
  auto* g = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
  return g ? g->alpha : -1.0f;
}
inline bool UsableOf(engine::GameObject* go) {
  auto* g = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
  return g && g->interactable;
}

class MenuTest : public ::testing::Test {
 protected:
  std::string dir;
  engine::GameObject* menu = nullptr;
  InventoryController* inv = nullptr;
  GiveLootSystem* loot = nullptr;
  LootBoxSystem* box = nullptr;
  BattlePass* pass = nullptr;
  UIStore* store = nullptr;
  UIBuySetGun* sets = nullptr;
  UserLevel* level = nullptr;
  ShowPickItem* card = nullptr;

  void SetUp() override {
    engine::Log::SetStderr(false);
    dir = NewDataDir();
    ASSERT_TRUE(engine::Prefs::Open(dir));
    StartRun();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
  }

  // A fresh program run: statics reset, the menu loaded and stepped once (first frames).
  void StartRun(uint64_t seed = 7) {
    engine::Runtime::Get().Reset();
    engine::SceneManager::ResetForTests();
    DataUser::ResetStatics();
    engine::Random::Seed(seed);
    RegisterMenuScene();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    engine::Runtime::Get().Step();
    menu = engine::Find("Menu");
    ASSERT_NE(menu, nullptr);
    inv = menu->GetComponent<InventoryController>();
    loot = menu->GetComponent<GiveLootSystem>();
    box = menu->GetComponent<LootBoxSystem>();
    pass = menu->GetComponent<BattlePass>();
    store = menu->GetComponent<UIStore>();
    sets = menu->GetComponent<UIBuySetGun>();
    level = menu->GetComponent<UserLevel>();
    card = menu->GetComponent<ShowPickItem>();
  }

  // Closes the store and opens it again, as a restart of the program does.
  void Restart() {
    engine::Runtime::Get().Reset();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(dir));
    StartRun();
  }

  Effects Now() { return Snapshot(*inv); }
};

}  // namespace economy_test
