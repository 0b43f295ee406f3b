#pragma once
// The display of a single-player round: player health, kills and coins, the magazine and reload
// indicator of the weapon in hand, the control-scheme buttons and sticks, and per mode the exit
// countdown (Survival) or the level, time, enemy count and core panels (Base defense). It decides
// the round's mode from the scene's name at its first frame and holds the build-money purse.
// Enemies, pickups and areas reach it through its static operations and the RoundDisplay /
// DefenseDisplay hooks it fills in while it lives.
//
// Empty counts show "—". What it shares with the online display is RoundHud's.
#include <array>
#include <string>

#include "screens/round/RoundHud.h"

class CoreController;
class LevelController;
class SpawnEnemyController;

class UIGame : public RoundHud {
 public:
  engine::Ref<engine::Text> TCoin_Defense, CurrentArea;
  static inline engine::Ref<engine::Text> sTCoin_Defense, sCurrentArea;
  // Survival: the cover over the exit button (the cover's parent) and its countdown.
  engine::Ref<engine::GameObject> BGUnlock;
  engine::Ref<engine::Text> BGUnlockTime;
  float UnlockEscape = 60;
  engine::Ref<engine::GameObject> BGBag_Game;
  // Base defense.
  engine::Ref<engine::Text> TCurrentLevel, TTimeToEndLevel, TCountEnemy, TSpawnEnemyAfterTime,
      TLevelCompleted;
  engine::Ref<engine::GameObject> UICore1, UICore2, UICore3;
  std::array<engine::Ref<engine::GameObject>, 3> DieCore;
  std::array<engine::Ref<engine::Text>, 3> TCore;
  engine::Ref<::SpawnEnemyController> SpawnEnemyController;
  engine::Ref<::LevelController> LevelController;
  engine::Ref<::CoreController> CoreController;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void UpdateCoin();
  static void UpdateArea(const std::string& Area);
  static bool MoneyDefense(int NeedMoney);
  void Move_Android();
  void Move_Android2();
  void Move_Desktop();
  // The scheme the settings hold (keys and mouse on a desktop that never saw a touch screen):
  // what the player's start selects through the display.
  void StartScheme();
  void OpenBag_Game();
  void CloseBag_Game();
  void UpdateEscapeTime();
  void DrawCoreHp();
  void UpdateCoreHealth(bool Core1, bool Core2, bool Core3);
  void DrawWinLevel();
  void UpdateUIPanel();
  void UpdateUI_HPPlayer();

  // The live display, if any.
  static UIGame* Instance() { return instance_.get(); }

 private:
  void SendSchemeEvents(const char* generic, const char* survival, const char* defense);
  void EscapeTick(int run);
  int escapeRun_ = 0;  // each UpdateEscapeTime() starts a countdown of its own and ends the last
  static inline engine::Ref<UIGame> instance_;
};
