#pragma once
// The online round-end screen, shown when the round is lost (the online mode has no win): the
// result, the round's coins and the level points its kills earn. The round's coins go into the
// account once per client, when the player leaves the screen (or the map goes away without a
// press); the double-coins offer pays them a second time.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class RoomClient;
class Text;
}  // namespace engine

class MP_UIGameEnd : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BGEnd;
  engine::Ref<engine::Text> TWinLose, TZoded, TLevel, TBattlePass, TRuby, TDobule_Zoded,
      TDobule_Ruby;
  int iLevel = 0;
  int iBattlePass = 0;
  bool PaidOut = false;
  engine::RoomClient* Net = nullptr;  // the room client to leave (null: the main one)

  // Filled in by the advertising part: show the double-coins rewarded advertisement now if one
  // is loaded (its reward calls Ads_DoubleCoins). Empty: no advertisement is shown.
  static inline std::function<void(MP_UIGameEnd&)> ShowDoubleCoinsAdvertisement;

  void Awake() override;
  void OnDestroy() override;

  void DrawEndGame();
  void ToLose();
  void Ads_DoubleCoins();
  void LoadMap_Menu();
  void GiveMorePrize_Survival();
  // The round's coins into the account, once.
  void PayOut();
};
