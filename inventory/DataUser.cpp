/*
 * Prepares the player's account when a scene starts and changes the three coin balances
 * afterwards. Awake seeds a new account first, then wakes the inventory beside it, and in the menu
 * looks up the balance labels and handles the first menu visit of the process. Balances live in
 * the prefs, not in memory: each add or subtract reads the stored value, writes the new one and,
 * in the menu only, refreshes the matching label through UIText.
 */
#include "inventory/DataUser.h"

#include <string>

#include "inventory/IntMath.h"
#include "inventory/InventoryController.h"
#include "inventory/InventoryScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Audio.h"
#include "platform/render/Screen.h"

using engine::Prefs;

bool DataUser::LaunchGame = false;
engine::Ref<engine::Component> DataUser::UIText;

namespace {

bool InMenu() { return engine::SceneManager::ActiveSceneName() == "Menu"; }

// The refresh method is passed as a member pointer so that one helper serves all three currencies.
// It takes no amount, so the new value is stored before it runs. Outside the menu, or without
// labels, only the stored value changes.
void ChangeBalance(const char* key, int newValue, void (IBalanceLabels::*refresh)()) {
  Prefs::SetInt(key, newValue);
  if (!InMenu()) return;
  if (IBalanceLabels* labels = DataUser::BalanceLabels()) (labels->*refresh)();
}

}  // namespace

void DataUser::Awake() {
  awoken_ = true;
  InventoryController* inventory = gameObject()->GetComponent<InventoryController>();
  const bool menu = InMenu();

  // Any value but 1 counts as not seeded. Without an inventory the mark stays unset, so a later
  // Awake tries again.
  if (Prefs::GetInt("FirstLaunchGame") != 1) {
    if (inventory)
      SeedAccount(*inventory);
    else
      engine::Log::Error("DataUser on " + gameObject()->name +
                         " has no InventoryController beside it; the account is not seeded");
  }

  if (inventory) inventory->Awake();  // its own start-up, once, after the seeding

  if (menu) {
    if (inventory) inventory->InstallUpdates();
    IBalanceLabels* labels = engine::FindObjectOfType<IBalanceLabels>();
    // Held as a Component and cast back to the interface by BalanceLabels; if no labels were
    // found, the null passes through both casts.
    UIText = dynamic_cast<engine::Component*>(labels);
    // LaunchGame is static, so returning to the menu later skips this block. If the process starts
    // in another scene, it waits for the first menu visit.
    if (!LaunchGame) {
      LaunchGame = true;
      engine::Log::Info("sorry open");
      // SeedAccount has already run by now, so the launch that opened the welcome page does not
      // open the update page as well.
      if (!FirstLaunchGame)
        if (auto* pages = gameObject()->GetComponent<IMenuPages>()) pages->UIOpenUpdateInfo();
      engine::Analytics::LogEvent("event_LaunchGame", 1);
    }
  }
  engine::Screen::SetVSync(false);
}

void DataUser::SeedAccount(InventoryController& inventory) {
  // One group of writes: a first start killed half-way leaves no half-seeded account.
  Prefs::Transaction seedTogether;
  // The name is the account's, not the round's: drawn apart so a first launch does not shift
  // the round's random sequence.
  const int n = engine::Random::Stream("UserName").RangeExclusive(9999, 99999);
  // The upper bound is exclusive, so names run from Player#9999 to Player#99998.
  Prefs::SetString("UserName", "Player#" + std::to_string(n));

  inventory.FirstInstall();

  // These are absolute values written straight to the prefs, so a repeated seeding starts from 275
  // again instead of adding to it, and no coin sound plays.
  Prefs::SetInt("CoinZoded", 275);
  Prefs::SetInt("CoinRuby", 0);
  Prefs::SetInt("BattlePassBoostXP", 0);
  Prefs::SetInt("BattlePassLevel", 0);
  Prefs::SetInt("BattlePassScore", 0);
  Prefs::SetInt("UserLevelScore", 0);
  Prefs::SetInt("UserLevel", 0);
  Prefs::SetInt("BagSize_0", 1);
  Prefs::SetInt("BuySet_4", 1);
  Prefs::SetInt("BuySet_5", 1);

  inventory.GiveWeaponAmmo("Pistol", "Default", 670);
  inventory.GiveWeaponAmmo("Rifle", "Default", 2000);
  inventory.TestBuyAmmoTowers("DMG_1", 600);
  inventory.TestBuyAmmoTowers("DMG_2", 500);
  inventory.TestBuyTowers(0);
  inventory.TestBuyTowers(0);

  if (InMenu())
    if (auto* pages = gameObject()->GetComponent<IMenuPages>()) pages->UIOpenWelcome();

  // Written last: an interrupted seeding starts again on the next launch.
  Prefs::SetInt("FirstLaunchGame", 1);
  engine::Analytics::LogEvent("event_FirstLaunchGame", 1);
  // This field marks the launch that did the seeding, while the pref of the same name marks the
  // account for good.
  FirstLaunchGame = true;
}

void DataUser::Update() {
  // Comparing on each update lets a changed FpsTarget take effect without a separate call, and the
  // setter runs only when the two differ.
  if (FpsTarget != engine::Screen::targetFrameRate()) engine::Screen::SetTargetFrameRate(FpsTarget);
}

IBalanceLabels* DataUser::BalanceLabels() { return dynamic_cast<IBalanceLabels*>(UIText.get()); }

void DataUser::AddCoinZoded(int ValueCoin) {
  engine::Audio::PlayEffect("coin", 0.7f);
  // With 275 stored and 50 added, 325 is written before the label refreshes.
  ChangeBalance("CoinZoded", AddWrapped(Prefs::GetInt("CoinZoded"), ValueCoin),
                &IBalanceLabels::UIMoneyZoded);
}
void DataUser::MinusCoinZoded(int ValueCoin) {
  engine::Audio::PlayEffect("coin", 0.7f);
  ChangeBalance("CoinZoded", SubtractWrapped(Prefs::GetInt("CoinZoded"), ValueCoin),
                &IBalanceLabels::UIMoneyZoded);
}
void DataUser::AddCoinRuby(int ValueCoin) {
  engine::Audio::PlayEffect("coin", 0.7f);
  ChangeBalance("CoinRuby", AddWrapped(Prefs::GetInt("CoinRuby"), ValueCoin),
                &IBalanceLabels::UIMoneyRuby);
}
void DataUser::MinusCoinRuby(int ValueCoin) {
  engine::Audio::PlayEffect("coin", 0.7f);
  ChangeBalance("CoinRuby", SubtractWrapped(Prefs::GetInt("CoinRuby"), ValueCoin),
                &IBalanceLabels::UIMoneyRuby);
}
void DataUser::AddCoinCandy(int ValueCoin) {
  engine::Audio::PlayEffect("coin", 0.7f);
  ChangeBalance("CoinCandy", AddWrapped(Prefs::GetInt("CoinCandy"), ValueCoin),
                &IBalanceLabels::UIMoneyCandy);
}
void DataUser::MinusCoinCandy(int ValueCoin) {
  engine::Audio::PlayEffect("coin", 0.7f);
  ChangeBalance("CoinCandy", SubtractWrapped(Prefs::GetInt("CoinCandy"), ValueCoin),
                &IBalanceLabels::UIMoneyCandy);
}

// After this, the next Awake in the menu counts as a new launch and looks the labels up again; the
// stored account is untouched.
void DataUser::ResetStatics() {
  LaunchGame = false;
  UIText.reset();
}
