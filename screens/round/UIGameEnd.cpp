/*
 * Shows the result of a single-player round and brings its rewards to the account. DrawEndGame
 * adds the prizes to SetupGame's coins and to the screen's own points, fills the texts and stores
 * the sums as a pending payout. The LoadMap_ methods leave through GiveLootEnd, which pays the
 * same values and deletes the record in one transaction; if the process ends before that,
 * PayPendingRound pays from the record. Doubled coins go a separate way: Ads_DoubleCoins adds the
 * second share at once.
 */
#include "screens/round/UIGameEnd.h"

#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "defense/LevelController.h"
#include "defense/OwnedHook.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Records.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Audio.h"
#include "platform/render/Text.h"

using engine::Analytics;
using engine::Prefs;

namespace {
// A reference that is unset or whose object is gone is skipped, so a scene can leave out parts it
// does not use.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* go = g.get()) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->text = s;
}
void AddInt(const std::string& key, int value) { Prefs::SetInt(key, Prefs::GetInt(key) + value); }
template <class F>
void Call(const F& hook) {
  // Calling an empty std::function throws, and the survival hooks stay empty until the survival
  // scene fills them in.
  if (hook) hook();
}
// Appended, not prepended: GCC 12 misreads "+" + text (-Wrestrict).
std::string Plus(int value) {
  std::string s = "+";
  s += std::to_string(value);
  return s;
}

// The round's payout on its way to the account.
struct RoundPayout {
  // DrawEndGame and GiveLootEnd fill this by position, and all fields are int: reordering them
  // would swap amounts without a compile error.
  int Zoded = 0, Ruby = 0, Candy = 0, UserLevelScore = 0, BattlePassScore = 0;
};
GH_RECORD(RoundPayout, Zoded, Ruby, Candy, UserLevelScore, BattlePassScore)

void Pay(const RoundPayout& p) {
  DataUser::AddCoinZoded(p.Zoded);
  DataUser::AddCoinRuby(p.Ruby);
  DataUser::AddCoinCandy(p.Candy);
  AddInt("UserLevelScore", p.UserLevelScore);
  AddInt("BattlePassScore", p.BattlePassScore);
}
}  // namespace

bool UIGameEnd::PayPendingRound() {
  if (!Prefs::HasKey(kPendingKey)) return false;
  Prefs::Transaction paying;  // paid and forgotten together: never twice
  auto pending = engine::FromJson<RoundPayout>(Prefs::GetString(kPendingKey));
  if (pending) {
    engine::Log::Info("paying the last round's rewards, its end screen was never left");
    Pay(*pending);
  } else {
    engine::Log::Error("RoundPayoutPending: unreadable, dropped");
  }
  // Deleted even when unreadable, otherwise the same broken record would be tried and logged again
  // at each call.
  Prefs::DeleteKey(kPendingKey);
  return pending.has_value();
}

// Zero and below give a dash; 25 gives "+25".
std::string UIGameEnd::AmountText(int value) { return value <= 0 ? "\u2014" : Plus(value); }

bool UIGameEnd::InScene(const char* name) const {
  return engine::SceneManager::ActiveSceneName() == name;
}

void UIGameEnd::Awake() {
  BindHook(RoundDisplay::DrawEndGame, this, [](UIGameEnd& e) { e.DrawEndGame(); });
  if (!LevelController) LevelController = engine::FindObjectOfType<::LevelController>(true);
  Show(BGEnd, false);
}

// Only if still this screen's: a newer screen may have taken the hook over already.
void UIGameEnd::OnDestroy() { ReleaseOwnHook(RoundDisplay::DrawEndGame, this); }

// Works in a fixed order: the result sets the base points, the GiveMorePrize_ methods add to them,
// and then the texts and the stored payout read the finished totals. Each call adds to the
// lifetime counters and the prizes, so it must run once per round end.
void UIGameEnd::DrawEndGame() {
  // The kill totals and the payout still to come reach the file together.
  Prefs::Transaction roundEnd;
  Show(BGEnd, true);
  engine::Audio::PlayEffect(SetupGame::GameWin ? "level_won" : "defeat");
  AddInt("Killed_All", SetupGame::Killed);
  AddInt("Killed_Enemy", SetupGame::KillEnemy);
  AddInt("Killed_Boss", SetupGame::KillBoss);
  const bool survival = InScene("MapSurvival"), defense = InScene("MapDefenseBase");
  if (SetupGame::GameWin) {
    if (survival) {
      Call(Survival.DrawBagUIGameEnd);
      // A survival win with 30 kills gives 3 level points and 1 + 2 = 3 battle pass points. With
      // 40 kills the battle pass gets 2 to 4 plus 2, so 4 to 6. The kill table adds further level
      // points below.
      if (SetupGame::Killed >= 26)
        iLevel += 3;
      else if (SetupGame::Killed >= 11)
        iLevel += 1;
      if (SetupGame::Killed >= 36)
        iBattlePass += engine::Random::RangeInclusive(2, 4);
      else if (SetupGame::Killed >= 11)
        iBattlePass += 1;
      Show(BGLootBag, false);
      Show(BtnRelive, false);
      SetText(TWinLose, "Survived");
      iBattlePass += 2;
      Analytics::LogEvent("event_Survival_win", 1);
    } else if (defense) {
      SetText(TWinLose, "Victory");
      Analytics::LogEvent("event_DefenseBase_win", 1);
    }
  }
  if (SetupGame::GameLose) {
    // Points left from an end before a relive are dropped here; in survival GiveMorePrize_Survival
    // then adds the kill points afresh.
    iLevel = 0;
    iBattlePass = 0;
    if (survival) {
      Call(Survival.DrawBagUIGameEnd);
      Show(BGLootBag, true);
      // Showing the offer raises the count, so a second death after a relive finds 1 and hides the
      // button.
      Show(BtnRelive, CountShowRelive == 0);
      if (CountShowRelive == 0) ++CountShowRelive;
      SetText(TWinLose, "Died");
      iBattlePass += 1;
      Analytics::LogEvent("event_Survival_lose", 1);
    } else if (defense) {
      SetText(TWinLose, "Defeat");
      Analytics::LogEvent("event_DefenseBase_lose", 1);
    }
  }
  if (survival) GiveMorePrize_Survival();
  if (defense) GiveMorePrize_Defense();

  if (SetupGame::WinCoinZoded <= 0) {
    Show(BtnDoubleCoin, false);
    SetText(TZoded, AmountText(0));
  } else {
    SetText(TZoded, AmountText(SetupGame::WinCoinZoded));
    bool offer = survival && CountShowDouble == 0;
    Show(BtnDoubleCoin, offer);
    if (offer) ++CountShowDouble;
  }
  SetText(TRuby, AmountText(SetupGame::WinCoinRuby));
  SetText(TCandy, AmountText(SetupGame::WinCoinCandy));
  SetText(TLevel, AmountText(iLevel));
  SetText(TBattlePass, AmountText(iBattlePass));
  // Holds the same five values GiveLootEnd pays. Once PaidOut is set, writing the record again
  // would let PayPendingRound pay the round a second time.
  if (!PaidOut)
    Prefs::SetString(kPendingKey,
                     engine::ToJson(RoundPayout{SetupGame::WinCoinZoded, SetupGame::WinCoinRuby,
                                                SetupGame::WinCoinCandy, iLevel, iBattlePass}));
}

void UIGameEnd::ToLose() {
  SetupGame::GameLose = true;
  // Raised before drawing, so both tests for 0 in DrawEndGame fail and a round given up offers
  // neither relive nor doubling.
  ++CountShowRelive;
  ++CountShowDouble;
  DrawEndGame();
}

// Each chain runs from the highest bound down and the first match counts. 50 enemies give 4 and 5
// bosses give 3, so 7 in total. The top bounds are strict: 200 enemies give 8, 201 give 10. Fewer
// than 10 enemies and fewer than 2 bosses give 0.
int UIGameEnd::KillPoints(int KillEnemy, int KillBoss) {
  const int e = KillEnemy, b = KillBoss;
  int points = 0;
  if (e > 200)
    points += 10;
  else if (e >= 146)
    points += 8;
  else if (e >= 101)
    points += 7;
  else if (e >= 81)
    points += 6;
  else if (e >= 56)
    points += 5;
  else if (e >= 46)
    points += 4;
  else if (e >= 31)
    points += 3;
  else if (e >= 16)
    points += 2;
  else if (e >= 10)
    points += 1;
  if (b > 60)
    points += 10;
  else if (b >= 46)
    points += 7;
  else if (b >= 31)
    points += 6;
  else if (b >= 13)
    points += 5;
  else if (b >= 9)
    points += 4;
  else if (b >= 4)
    points += 3;
  else if (b >= 2)
    points += 2;
  return points;
}

void UIGameEnd::GiveMorePrize_Survival() {
  iLevel += KillPoints(SetupGame::KillEnemy, SetupGame::KillBoss);
}

void UIGameEnd::GiveMorePrize_Defense() {
  const int level = LevelController ? LevelController->CurrentLevel : 0;
  struct Row {
    int above, zoded, ruby;
  };
  // Ruby -1: 0 or 1 with equal chance.
  static const Row kRows[] = {{0, 100, -1}, {1, 150, 1}, {2, 200, 2}, {3, 250, 3},
                              {4, 300, 4},  {5, 400, 5}, {6, 500, 7}};
  // Rows add up instead of replacing each other. Level 3 passes the first three: 100 + 150 + 200 =
  // 450 Zoded, and 3 rubies plus the random 0 or 1. Level 0 gets nothing.
  for (const Row& r : kRows) {
    if (level <= r.above) continue;
    SetupGame::WinCoinZoded += r.zoded;
    SetupGame::WinCoinRuby += r.ruby < 0 ? engine::Random::RangeInclusive(0, 1) : r.ruby;
  }
}

void UIGameEnd::Ads_DoubleCoins() {
  Show(BtnDoubleCoin, false);
  SetText(TDobule_Zoded, Plus(SetupGame::WinCoinZoded));
  SetText(TDobule_Ruby, SetupGame::WinCoinRuby <= 0 ? "" : Plus(SetupGame::WinCoinRuby));
  // SetupGame's totals stay unchanged, so leaving pays the first share: with 120 Zoded the player
  // gets 120 now and 120 in GiveLootEnd.
  DataUser::AddCoinZoded(SetupGame::WinCoinZoded);
  DataUser::AddCoinRuby(SetupGame::WinCoinRuby);
}

void UIGameEnd::Ads_Relive() {
  if (!InScene("MapSurvival")) return;
  Player::maxHp = 100;
  Player::curHp = 80;
  Show(BGEnd, false);
  // While GameLose is set, UIPause refuses to open, so it has to fall before the round goes on.
  SetupGame::GameLose = false;
  Prefs::DeleteKey(kPendingKey);  // the round goes on; its next end records it anew
  Call(Survival.ResetExit);
  Call(Survival.LockEscape);
  Call(Survival.SpawnPlayer);
}

void UIGameEnd::GiveLootEnd() {
  // Two presses before the scene changes (both buttons, or one twice) pay once.
  if (PaidOut) return;
  PaidOut = true;
  // Payment and deletion belong in one transaction: stored apart, a process ending between them
  // would leave a paid round still marked as pending.
  Prefs::Transaction paying;
  Pay({SetupGame::WinCoinZoded, SetupGame::WinCoinRuby, SetupGame::WinCoinCandy, iLevel,
       iBattlePass});
  Prefs::DeleteKey(kPendingKey);
  // The bag is paid out on a win; after a loss the hook is not called.
  if (InScene("MapSurvival") && SetupGame::GameWin) Call(Survival.GiveLoopAfterGame);
}

// Pays before the scene change, because iLevel and iBattlePass live in this screen.
void UIGameEnd::LoadMap_Survival() {
  GiveLootEnd();
  Analytics::LogEvent("event_Survival_play_again", 1);
  engine::SceneManager::LoadScene("MapSurvival");
}

void UIGameEnd::LoadMap_Defense() {
  GiveLootEnd();
  Analytics::LogEvent("event_DefenseBase_play_again", 1);
  engine::SceneManager::LoadScene("MapDefenseBase");
}

void UIGameEnd::LoadMap_Menu() {
  GiveLootEnd();
  if (SetupGame::ModeSurvival) Analytics::LogEvent("event_Survival_exit_to_menu", 1);
  if (SetupGame::ModeDefense) Analytics::LogEvent("event_DefenseBase_exit_to_menu", 1);
  engine::SceneManager::LoadScene("Menu");
}
