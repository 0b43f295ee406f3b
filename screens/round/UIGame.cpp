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

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
std::string CountOrDash(int v) { return v <= 0 ? UIGame::kDash : std::to_string(v); }
// Whole number nearest to v, halves to the even neighbour.
long long HalfEven(double v) { return static_cast<long long>(std::nearbyint(v)); }
// A float in the general format: no trailing zeros (100, 72.5).
std::string General(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

void UIGame::Awake() {
  instance_ = this;
  BindHook(RoundDisplay::UpdateCoin, this, [](UIGame&) { UIGame::UpdateCoin(); });
  BindHook(RoundDisplay::UpdateMainWeaponUI, this, [](UIGame& h, float in, float size, bool knife) {
    h.UpdateMainWeaponUI(in, size, knife);
  });
  BindHook(RoundDisplay::UIReload, this,
           [](UIGame& h, float elapsed, float total) { h.UIReload(elapsed, total); });
  BindHook(RoundDisplay::Move_Android, this, [](UIGame& h) { h.StartScheme(); });
  BindHook(DefenseDisplay::DrawWinLevel, this, [](UIGame& h) { h.DrawWinLevel(); });
  BindHook(DefenseDisplay::DrawCoreHp, this, [](UIGame& h) { h.DrawCoreHp(); });
  Show(BGReload.get(), false);
}

// Only the hooks still bound to this display: a newer one may have taken them over already.
void UIGame::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
  ReleaseOwnHook(RoundDisplay::UpdateCoin, this);
  ReleaseOwnHook(RoundDisplay::UpdateMainWeaponUI, this);
  ReleaseOwnHook(RoundDisplay::UIReload, this);
  ReleaseOwnHook(RoundDisplay::Move_Android, this);
  ReleaseOwnHook(DefenseDisplay::DrawWinLevel, this);
  ReleaseOwnHook(DefenseDisplay::DrawCoreHp, this);
}

void UIGame::Start() {
  sTKill = TKill;
  sTCoin_Zoded = TCoin_Zoded;
  sTCoin_Ruby = TCoin_Ruby;
  sTCoin_Candy = TCoin_Candy;
  sTCoin_Defense = TCoin_Defense;
  sCurrentArea = CurrentArea;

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
    DrawCoreHp();
  }
  UpdateCoin();
}

void UIGame::UpdateCoin() {
  SetText(sTKill.get(), CountOrDash(SetupGame::Killed));
  SetText(sTCoin_Candy.get(), CountOrDash(SetupGame::WinCoinCandy));
  if (SetupGame::ModeSurvival) {
    SetText(sTCoin_Zoded.get(), std::to_string(SetupGame::WinCoinZoded));
    SetText(sTCoin_Ruby.get(), std::to_string(SetupGame::WinCoinRuby));
  }
  if (SetupGame::ModeDefense) SetText(sTCoin_Defense.get(), CountOrDash(SetupGame::WinCoinDefense));
}

void UIGame::UpdateArea(const std::string& Area) {
  SetText(sCurrentArea.get(), Area);
  engine::Analytics::LogEvent("event_Survival_area_" + Area, 1);
}

bool UIGame::MoneyDefense(int NeedMoney) { return DefenseDisplay::MoneyDefense(NeedMoney); }

void UIGame::UpdateMainWeaponUI(float MainAmmo_inMagazine, float MainSizeMagazine, bool knife) {
  Show(BGReload.get(), false);
  if (knife) {
    Show(imgAllAmmo.get(), false);
    return;
  }
  Show(imgAllAmmo.get(), true);
  SetText(tMainWeaponAmmoinMagazine.get(), General(MainAmmo_inMagazine));
  std::string size = "/";  // appended: GCC 12 misreads "/" + text (-Wrestrict)
  size += General(MainSizeMagazine);
  SetText(tMainWeaponSizeMagazine.get(), size);
}

void UIGame::UIReload(float min, float max) {
  engine::Image* fill = ReloadFill.get();
  if (fill && fill->fillAmount >= 1) Show(BGReload.get(), true);
  float amount = max > 0 ? 1 - min / max : 0;
  if (fill) fill->fillAmount = amount;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::nearbyint((max - min) * 10.0) / 10.0);
  SetText(ReloadText.get(), buf);
  if (amount <= 0) {
    Show(BGReload.get(), false);
    if (fill) fill->fillAmount = 1;
  }
}

void UIGame::ShowSchemeControls(bool move, bool aim, bool fireWindow) {
  Show(StickMove.get(), move);
  Show(StickRotate.get(), aim);
  Show(FireWindow.get(), fireWindow);
}

void UIGame::SendSchemeEvents(const char* generic, const char* survival, const char* defense) {
  engine::Analytics::LogEvent(generic, 1);
  if (SetupGame::ModeSurvival) engine::Analytics::LogEvent(survival, 1);
  if (SetupGame::ModeDefense) engine::Analytics::LogEvent(defense, 1);
}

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

void UIGame::Update() {
  // A finger on a machine taken for a desktop: the sticks, unless the player chose the keys.
  if (Player::move_PC && !GameSettings::SchemeChosen() && engine::Input::touchDeviceSeen())
    Move_Android();
}

void UIGame::OpenBag_Game() {
  SetupGame::GamePause = true;
  Show(BGBag_Game.get(), true);
  engine::Analytics::LogEvent("event_Survival_bag_open", 1);
}

void UIGame::CloseBag_Game() {
  SetupGame::GamePause = false;
  Show(BGBag_Game.get(), false);
  engine::Analytics::LogEvent("event_Survival_bag_close", 1);
}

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
  if (SetupGame::Frozen()) {
    if (SetupGame::GamePause) again();
    return;
  }
  if (UnlockEscape > 0) {
    UnlockEscape -= 1;
    SetText(BGUnlockTime.get(), General(UnlockEscape));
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
      SetText(TCore[i].get(), "0%");
      Show(DieCore[i].get(), true);
    } else {
      SetText(TCore[i].get(), std::to_string(static_cast<int>(percent)) + "%");
      Show(DieCore[i].get(), false);
    }
  }
}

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

void UIGame::UpdateUIPanel() {
  if (LevelController && LevelController->LevelActive()) {
    SetText(TCurrentLevel.get(), std::to_string(LevelController->CurrentLevel + 1));
    float left = LevelController->LevelDuration - LevelController->LevelTimeElapsed();
    SetText(TTimeToEndLevel.get(), std::to_string(static_cast<int>(left)));
  } else {
    SetText(TCurrentLevel.get(), kDash);
    SetText(TTimeToEndLevel.get(), kDash);
  }
  if (SpawnEnemyController && SpawnEnemyController->PrespawnPauseRunning()) {
    float pause = LevelController ? LevelController->GetPauseBeforeStartSpawnEnemy() : 0;
    long long seconds = HalfEven(pause - SpawnEnemyController->PrespawnPauseElapsed());
    SetText(TSpawnEnemyAfterTime.get(),
            "Enemies Spawn after\n" + std::to_string(seconds) + " sec.");
  } else if (engine::Text* t = TSpawnEnemyAfterTime.get(); t && !t->text.empty()) {
    t->text.clear();
  }
  int alive = SpawnEnemyController ? SpawnEnemyController->AliveEnemyCount() : 0;
  SetText(TCountEnemy.get(), CountOrDash(alive));
  engine::Ref<UIGame> self(this);
  engine::Scheduler::Get().After(this, 1.0f, [self] {
    if (UIGame* h = self.get()) h->UpdateUIPanel();
  });
}

void UIGame::UpdateUI_HPPlayer() {
  if (engine::Slider* bar = healthBar.get()) {
    bar->SetMaxValue(Player::maxHp);
    bar->SetValueWithoutNotify(Player::curHp);
  }
  SetText(hpTxt.get(), General(Player::curHp) + "/" + General(Player::maxHp));
}
