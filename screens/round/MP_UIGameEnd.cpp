/*
 * Closes a lost online round: ToLose marks the loss, then DrawEndGame adds the kills to the stored
 * totals and fills the panel. The coins are not paid at that point but in PayOut, reached from
 * LoadMap_Menu or OnDestroy, with PaidOut making sure only the first of them pays.
 */
#include "screens/round/MP_UIGameEnd.h"

#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Text.h"
#include "platform/rooms/RoomClient.h"
#include "screens/round/UIGameEnd.h"

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->text = s;
}
void AddInt(const std::string& key, int value) {
  engine::Prefs::SetInt(key, engine::Prefs::GetInt(key) + value);
}
std::string Plus(int value) {
  std::string s = "+";
  s += std::to_string(value);
  return s;
}
}  // namespace

void MP_UIGameEnd::Awake() {
  if (BGEnd) BGEnd->SetActive(false);
}

// Without a loss nothing is paid here, so a map closed in mid-round gives no coins by this path.
void MP_UIGameEnd::OnDestroy() {
  // The map went away after the end without the menu button (the room closed under it).
  if (SetupGame::GameLose) PayOut();
}

// The kill totals grow on each call, so this should run once per round; iLevel is reset because
// GiveMorePrize_Survival adds to it.
void MP_UIGameEnd::DrawEndGame() {
  if (ShowDoubleCoinsAdvertisement) ShowDoubleCoinsAdvertisement(*this);
  if (BGEnd) BGEnd->SetActive(true);
  AddInt("Killed_All", SetupGame::Killed);
  AddInt("Killed_Enemy", SetupGame::KillEnemy);
  AddInt("Killed_Boss", SetupGame::KillBoss);
  iLevel = 0;
  iBattlePass = 1;
  SetText(TWinLose, "Died");
  GiveMorePrize_Survival();
  SetText(TZoded, UIGameEnd::AmountText(SetupGame::WinCoinZoded));
  SetText(TRuby, UIGameEnd::AmountText(SetupGame::WinCoinRuby));
  SetText(TLevel, UIGameEnd::AmountText(iLevel));
  SetText(TBattlePass, UIGameEnd::AmountText(iBattlePass));
}

void MP_UIGameEnd::ToLose() {
  SetupGame::GameLose = true;
  DrawEndGame();
}

// Pays apart from PayOut and leaves PaidOut alone: 40 Zoded here and 40 there make 80. Candy is
// not doubled.
void MP_UIGameEnd::Ads_DoubleCoins() {
  SetText(TDobule_Zoded, Plus(SetupGame::WinCoinZoded));
  SetText(TDobule_Ruby, SetupGame::WinCoinRuby > 0 ? Plus(SetupGame::WinCoinRuby) : "");
  DataUser::AddCoinZoded(SetupGame::WinCoinZoded);
  DataUser::AddCoinRuby(SetupGame::WinCoinRuby);
}

void MP_UIGameEnd::GiveMorePrize_Survival() {
  iLevel += UIGameEnd::KillPoints(SetupGame::KillEnemy, SetupGame::KillBoss);
}

void MP_UIGameEnd::PayOut() {
  if (PaidOut) return;
  PaidOut = true;
  DataUser::AddCoinZoded(SetupGame::WinCoinZoded);
  DataUser::AddCoinRuby(SetupGame::WinCoinRuby);
  DataUser::AddCoinCandy(SetupGame::WinCoinCandy);
}

void MP_UIGameEnd::LoadMap_Menu() {
  // Paid before the scene change, so the OnDestroy that follows finds PaidOut set.
  PayOut();
  engine::RoomClient& net = Net ? *Net : engine::RoomClient::Main();
  net.LeaveRoom(true);
  engine::SceneManager::LoadScene("Menu");
}
