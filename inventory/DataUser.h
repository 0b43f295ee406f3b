#pragma once
// The account component: seeds a new account on the very first launch, runs the inventory's
// data patches on every menu visit, keeps the frame rate at its target and owns the three
// currencies. It needs an InventoryController on the same object (and, in the menu scene, the
// menu component implementing IMenuPages). The seeding runs before the inventory's own
// start-up, whatever the order of the two components, so a new account's placeable towers are
// filled at once.
//
// Prefs keys (ints unless noted): "FirstLaunchGame", "UserName" (text), "CoinZoded", "CoinRuby",
// "CoinCandy", "BattlePassBoostXP", "BattlePassLevel", "BattlePassScore", "UserLevelScore",
// "UserLevel", "BagSize_0", "BuySet_4", "BuySet_5".
//
// Currency operations are static (no object needed): read the balance, write balance +/- value,
// then refresh the balance label when the active scene is "Menu". No bound is tested here;
// spending callers test the balance first.
//   DataUser::AddCoinZoded(n)  DataUser::MinusCoinZoded(n)
//   DataUser::AddCoinRuby(n)   DataUser::MinusCoinRuby(n)
//   DataUser::AddCoinCandy(n)  DataUser::MinusCoinCandy(n)
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class InventoryController;
class IBalanceLabels;

class DataUser : public engine::Component {
 public:
  // Set once the first menu visit of this program run has been handled.
  static bool LaunchGame;
  // True when this object performed the first-launch seeding.
  bool FirstLaunchGame = false;
  // The menu's balance label component (an IBalanceLabels), found when the menu starts. Reads
  // as null once its scene is gone.
  static engine::Ref<engine::Component> UIText;
  int FpsTarget = 60;

  void Awake() override;
  void Update() override;

  static void AddCoinZoded(int ValueCoin);
  static void MinusCoinZoded(int ValueCoin);
  static void AddCoinRuby(int ValueCoin);
  static void MinusCoinRuby(int ValueCoin);
  static void AddCoinCandy(int ValueCoin);
  static void MinusCoinCandy(int ValueCoin);

  // True once this object's start-up has begun (the inventory beside it waits for it).
  bool HasAwoken() const { return awoken_; }

  // The balance label, if the menu has one.
  static IBalanceLabels* BalanceLabels();
  // Back to the state of a fresh program run (tests, tools).
  static void ResetStatics();

 private:
  void SeedAccount(InventoryController& inventory);
  bool awoken_ = false;
};
