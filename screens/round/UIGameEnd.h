#pragma once
// The round-end screen of single-player rounds: the result, the round's extra prizes and what
// the player will receive. Lifetime kill counters are added when it is drawn; the coins and the
// level and battle pass points reach the account only when the player leaves through one of its
// buttons, once however many presses come before the scene changes. Survival's relive and coin
// doubling offers have their place here; the survival parts they call (bag, exit, player
// placement) reach it through the hooks below.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}
class LevelController;

class UIGameEnd : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BGEnd, BtnDoubleCoin, BtnRelive, BGLootBag;
  // The buttons inside the two offers. The screen decides whether an offer is made (BtnRelive,
  // BtnDoubleCoin); the advertisements show its button only once one is ready to watch.
  engine::Ref<engine::GameObject> OfferDoubleCoin, OfferRelive;
  engine::Ref<engine::Text> TWinLose, TZoded, TRuby, TCandy, TLevel, TBattlePass;
  engine::Ref<engine::Text> TDobule_Zoded, TDobule_Ruby;
  int iLevel = 0;
  int iBattlePass = 0;
  int CountShowRelive = 0;
  int CountShowDouble = 0;
  bool PaidOut = false;  // the round's rewards went to the account (once per round)
  engine::Ref<::LevelController> LevelController;  // found when left empty (defense scene)

  // Survival's parts, filled in by the survival scene.
  struct SurvivalHooks {
    std::function<void()> DrawBagUIGameEnd;   // the bag on the screen
    std::function<void()> GiveLoopAfterGame;  // pay out the bag
    std::function<void()> ResetExit;          // StartExitSurival false, zone hidden
    std::function<void()> SpawnPlayer;        // place the player anew
    std::function<void()> LockEscape;         // 45 s lock of the exit button
  };
  static inline SurvivalHooks Survival;

  void Awake() override;
  void OnDestroy() override;

  void DrawEndGame();
  void ToLose();
  void Ads_DoubleCoins();
  void Ads_Relive();
  void GiveMorePrize_Survival();
  void GiveMorePrize_Defense();
  void GiveLootEnd();
  void LoadMap_Survival();
  void LoadMap_Defense();
  void LoadMap_Menu();

  static std::string AmountText(int value);
  // Level points for a round's kills (survival and online waves): both tables, added up.
  static int KillPoints(int KillEnemy, int KillBoss);

  // What leaving the screen pays, kept in the store from the moment the round ends until it is
  // paid, so a process killed on the end screen still pays the round at the next start, once.
  static constexpr const char* kPendingKey = "RoundPayoutPending";
  // Pays a payout left by a round whose end screen was never left; true if there was one.
  static bool PayPendingRound();

 private:
  bool InScene(const char* name) const;
};
