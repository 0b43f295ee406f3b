/*
 * Drives the on-screen display of a single-player round. Start publishes text references to static
 * slots so that static calls such as UpdateCoin can write to the display, picks the mode from the
 * scene's name and starts the timers. Health is then polled ten times a second, while the exit
 * countdown and the defense panel run as chains of one-second calls in which each call books the
 * next. Scheduled callbacks hold a Ref to the display and test it first, since the display may be
 * gone when they run. Combat and defense code arrive through the hooks bound in Awake and released
 * in OnDestroy.
 */
#include "screens/round/UIGame.h"

#include <cmath>
#include <cstdio>

#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "defense/Core.h"
#include "defense/CoreController.h"
#include "defense/DefenseDisplay.h"
#include "defense/LevelController.h"
#include "defense/OwnedHook.h"
#include "defense/SpawnEnemyController.h"
#include "foundation/GameSettings.h"
#include "foundation/SetupGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Records.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/prefs/Analytics.h"
#include "platform/render/Audio.h"
#include "platform/render/Image.h"
#include "platform/render/Input.h"
#include "platform/render/Selectable.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"

using engine::GameObject;

namespace {

// Whole number nearest to v, halves to the even neighbour.
long long HalfEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

}  // namespace

void UIGame::Awake() {
  instance_ = this;
  BindRoundHooks(this);
  // The hook named Move_Android runs StartScheme, not the method of the same name, so its caller
  // gets the scheme held in the settings and not simply the two sticks.
  BindHook(RoundDisplay::Move_Android, this, [](UIGame& h) { h.StartScheme(); });
  BindHook(DefenseDisplay::DrawWinLevel, this, [](UIGame& h) { h.DrawWinLevel(); });
  BindHook(DefenseDisplay::DrawCoreHp, this, [](UIGame& h) { h.DrawCoreHp(); });
  Show(BGReload, false);
}

// Only the hooks still bound to this display: a newer one may have taken them over already.
void UIGame::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
  ReleaseRoundHooks(this);
  ReleaseOwnHook(RoundDisplay::Move_Android, this);
  ReleaseOwnHook(DefenseDisplay::DrawWinLevel, this);
  ReleaseOwnHook(DefenseDisplay::DrawCoreHp, this);
}

void UIGame::Start() {
  PublishCounters();
  // UpdateCoin and UpdateArea are static and write through these slots, so they reach the display
  // whose Start ran last.
  sTCoin_Defense = TCoin_Defense;
  sCurrentArea = CurrentArea;

  // Health is polled, so nothing has to announce a change of curHp or maxHp; this first call fills
  // the display before the timer's first turn.
  UpdateUI_HPPlayer();
  engine::Ref<UIGame> self(this);
  engine::Scheduler::Get().Every(this, 0.1f, 0.1f, [self] {
    if (UIGame* h = self.get()) h->UpdateUI_HPPlayer();
  });

  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (scene == "MapSurvival") {
    SetupGame::ModeSurvival = true;
    UpdateEscapeTime();
  }
  if (scene == "MapDefenseBase") {
    SetupGame::ModeDefense = true;
    // The panels are read by child position: the first child of child 0 becomes the dead mark, and
    // the Text on child 1 the percentage. Reordering a panel's children breaks this lookup. A
    // missing panel keeps its index, so the other cores stay in step.
    GameObject* panels[3] = {UICore1.get(), UICore2.get(), UICore3.get()};
    for (int i = 0; i < 3; ++i) {
      GameObject* p = panels[i];
      if (!p) continue;
      if (GameObject* frame = p->GetChild(0)) DieCore[i] = frame->GetChild(0);
      if (GameObject* label = p->GetChild(1)) TCore[i] = label->GetComponent<engine::Text>();
    }
    if (GameObject* holder = engine::FindWithTag("CoreController")) {
      if (!SpawnEnemyController)
        SpawnEnemyController = holder->GetComponent<::SpawnEnemyController>();
      if (!LevelController) LevelController = holder->GetComponent<::LevelController>();
      if (!CoreController) CoreController = holder->GetComponent<::CoreController>();
    }
    engine::Scheduler::Get().After(this, 1.0f, [self] {
      if (UIGame* h = self.get()) h->UpdateUIPanel();
    });
    // Has to follow the lookups above: without CoreController it returns undrawn, and it writes
    // into the TCore and DieCore entries just filled.
    DrawCoreHp();
  }
  // Comes last because UpdateCoin reads the mode flags set above to decide which coins to draw.
  UpdateCoin();
}

void UIGame::UpdateCoin() {
  SetText(sTKill, CountOrDash(SetupGame::Killed));
  SetText(sTCoin_Candy, CountOrDash(SetupGame::WinCoinCandy));
  if (SetupGame::ModeSurvival) {
    SetText(sTCoin_Zoded, std::to_string(SetupGame::WinCoinZoded));
    SetText(sTCoin_Ruby, std::to_string(SetupGame::WinCoinRuby));
  }
  if (SetupGame::ModeDefense) SetText(sTCoin_Defense, CountOrDash(SetupGame::WinCoinDefense));
}

// The event is built from the display name, so "Safe Area" is logged as "event_Survival_area_Safe
// Area". Rewording an area's name renames its event too.
void UIGame::UpdateArea(const std::string& Area) {
  SetText(sCurrentArea, Area);
  engine::Analytics::LogEvent("event_Survival_area_" + Area, 1);
}

bool UIGame::MoneyDefense(int NeedMoney) { return DefenseDisplay::MoneyDefense(NeedMoney); }

void UIGame::SendSchemeEvents(const char* generic, const char* survival, const char* defense) {
  engine::Analytics::LogEvent(generic, 1);
  if (SetupGame::ModeSurvival) engine::Analytics::LogEvent(survival, 1);
  if (SetupGame::ModeDefense) engine::Analytics::LogEvent(defense, 1);
}

// The three Move_ methods keep the player's scheme and the visible controls in step. A new scheme
// needs both calls and a case in StartScheme, whose switch has no default.
void UIGame::Move_Android() {
  Player::SelectScheme(ControlScheme::TwoSticks);
  ShowSchemeControls(true, true, false);
  SendSchemeEvents("event_Conrtol_android1", "event_Survival_conrtol_android1",
                   "event_DefenseBase_conrtol_android1");
}

void UIGame::Move_Android2() {
  Player::SelectScheme(ControlScheme::StickAndWindow);
  ShowSchemeControls(true, false, true);
  SendSchemeEvents("event_Conrtol_android2", "event_Survival_conrtol_android1",
                   "event_DefenseBase_conrtol_android1");
}

void UIGame::Move_Desktop() {
  Player::SelectScheme(ControlScheme::Desktop);
  ShowSchemeControls(false, false, false);
  SendSchemeEvents("event_Conrtol_desktop", "event_Survival_conrtol_desktop",
                   "event_DefenseBase_conrtol_desktop");
}

void UIGame::StartScheme() {
  switch (GameSettings::ControlScheme()) {
    case GameSettings::Scheme::Keys:
      Move_Desktop();
      break;
    case GameSettings::Scheme::TwoSticks:
      Move_Android();
      break;
    case GameSettings::Scheme::StickAndWindow:
      Move_Android2();
      break;
  }
}

// There is no latch here: the switch is made in each frame in which all three conditions hold, so
// it relies on move_PC being off once the two sticks are selected.
void UIGame::Update() {
  // A finger on a machine taken for a desktop: the sticks, unless the player chose the keys.
  if (Player::move_PC && !GameSettings::SchemeChosen() && engine::Input::touchDeviceSeen())
    Move_Android();
}

void UIGame::OpenBag_Game() {
  SetupGame::GamePause = true;
  Show(BGBag_Game, true);
  engine::Analytics::LogEvent("event_Survival_bag_open", 1);
}

void UIGame::CloseBag_Game() {
  SetupGame::GamePause = false;
  Show(BGBag_Game, false);
  engine::Analytics::LogEvent("event_Survival_bag_close", 1);
}

// Does not reset UnlockEscape; a caller that wants a fresh lock sets it first. If run 1 still has
// a tick booked, this starts run 2, and the old tick finds 1 != 2 and stops. Without the number
// both would count and the lock would fall by 2 a second.
void UIGame::UpdateEscapeTime() {
  // A relive just after death restarts the lock while the old countdown has not yet seen the
  // death: only the newest countdown may go on.
  EscapeTick(++escapeRun_);
}

void UIGame::EscapeTick(int run) {
  if (run != escapeRun_) return;
  engine::Ref<UIGame> self(this);
  auto again = [this, self, run] {
    engine::Scheduler::Get().After(this, 1.0f, [self, run] {
      if (UIGame* h = self.get()) h->EscapeTick(run);
    });
  };
  // Frozen time is not counted. During a pause the tick is booked again, so the countdown goes on
  // afterwards; frozen for another reason, the chain ends until UpdateEscapeTime starts a new one.
  if (SetupGame::Frozen()) {
    if (SetupGame::GamePause) again();
    return;
  }
  // The first tick comes at once: from 60 the text shows 59 immediately and 0 after 59 seconds,
  // and the tick at 60 seconds lifts the cover.
  if (UnlockEscape > 0) {
    UnlockEscape -= 1;
    SetText(BGUnlockTime, General(UnlockEscape));
    again();
    return;
  }
  GameObject* cover = BGUnlock.get();
  Show(cover, false);
  if (cover && cover->parent())
    if (auto* button = cover->parent()->GetComponent<engine::Selectable>())
      button->interactable = true;
}

void UIGame::DrawCoreHp() {
  if (!CoreController) return;
  const auto& f = CoreController->ArrCoresForUI;
  UpdateCoreHealth(f[0], f[1], f[2]);
}

// The flags choose which panels are visible; AliveCores supplies the health under the same index.
// With no controller, entry or core, percent stays 0 and a visible panel shows the dead mark.
// Values below 1 count as dead, and others are cut, so 57.9 reads "57%".
void UIGame::UpdateCoreHealth(bool Core1, bool Core2, bool Core3) {
  const bool flags[3] = {Core1, Core2, Core3};
  GameObject* panels[3] = {UICore1.get(), UICore2.get(), UICore3.get()};
  for (int i = 0; i < 3; ++i) {
    float percent = 0;
    if (CoreController && static_cast<int>(CoreController->AliveCores.size()) > i)
      if (Core* c = CoreController->AliveCores[i].get()) percent = c->GetHpInProcent();
    if (!flags[i]) {
      Show(panels[i], false);
      continue;
    }
    Show(panels[i], true);
    if (percent < 1) {
      SetText(TCore[i], "0%");
      Show(DieCore[i], true);
    } else {
      SetText(TCore[i], std::to_string(static_cast<int>(percent)) + "%");
      Show(DieCore[i], false);
    }
  }
}

// Works as a toggle with the banner's text as its state: the first call finds it empty, writes the
// message and books itself in 3 seconds; that second call finds text, clears it and stops.
void UIGame::DrawWinLevel() {
  engine::Text* banner = TLevelCompleted.get();
  if (banner && !banner->text.empty()) {
    banner->text.clear();
    return;
  }
  int level = LevelController ? LevelController->CurrentLevel : 0;
  SetText(banner, "Level " + std::to_string(level) + " Completed");
  engine::Audio::PlayEffect("level_won");
  engine::Ref<UIGame> self(this);
  engine::Scheduler::Get().After(this, 3.0f, [self] {
    if (UIGame* h = self.get()) h->DrawWinLevel();
  });
  engine::Analytics::LogEvent("event_DefenseBase_winlevel_" + std::to_string(level), 1);
}

// Started once, from Start. Each call books the next, so calling it from elsewhere would set a
// second chain running beside the first.
void UIGame::UpdateUIPanel() {
  if (LevelController && LevelController->LevelActive()) {
    // With CurrentLevel at 2 the panel reads 3 while the level runs; DrawWinLevel prints the
    // number without adding 1.
    SetText(TCurrentLevel, std::to_string(LevelController->CurrentLevel + 1));
    float left = LevelController->LevelDuration - LevelController->LevelTimeElapsed();
    SetText(TTimeToEndLevel, std::to_string(static_cast<int>(left)));
  } else {
    SetText(TCurrentLevel, kDash);
    SetText(TTimeToEndLevel, kDash);
  }
  if (SpawnEnemyController && SpawnEnemyController->PrespawnPauseRunning()) {
    float pause = LevelController ? LevelController->GetPauseBeforeStartSpawnEnemy() : 0;
    // Rounded, where the level time above is cut: 2.5 seconds left shows 2 and 3.5 shows 4,
    // because halves go to the even number.
    long long seconds = HalfEven(pause - SpawnEnemyController->PrespawnPauseElapsed());
    SetText(TSpawnEnemyAfterTime, "Enemies Spawn after\n" + std::to_string(seconds) + " sec.");
  } else if (engine::Text* t = TSpawnEnemyAfterTime.get(); t && !t->text.empty()) {
    t->text.clear();
  }
  int alive = SpawnEnemyController ? SpawnEnemyController->AliveEnemyCount() : 0;
  SetText(TCountEnemy, CountOrDash(alive));
  engine::Ref<UIGame> self(this);
  engine::Scheduler::Get().After(this, 1.0f, [self] {
    if (UIGame* h = self.get()) h->UpdateUIPanel();
  });
}

void UIGame::UpdateUI_HPPlayer() { ShowHp(Player::curHp, Player::maxHp); }
