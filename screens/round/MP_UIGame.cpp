#include "screens/round/MP_UIGame.h"

#include <cmath>
#include <cstdio>

#include "combat/RoundDisplay.h"
#include "defense/OwnedHook.h"
#include "foundation/SetupGame.h"
#include "platform/core/Scheduler.h"
#include "platform/prefs/Analytics.h"
#include "platform/render/Image.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"
#include "screens/round/UIGame.h"

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->text = s;
}
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* go = g.get()) go->SetActive(on);
}
std::string General(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

IMPDisplayPlayer* MP_UIGame::OwnPlayer() const {
  return dynamic_cast<IMPDisplayPlayer*>(Player.get());
}

void MP_UIGame::Awake() {
  BindHook(RoundDisplay::UpdateCoin, this, [](MP_UIGame&) { MP_UIGame::UpdateCoin(); });
  BindHook(RoundDisplay::UpdateMainWeaponUI, this,
           [](MP_UIGame& h, float in, float size, bool knife) {
             h.UpdateMainWeaponUI(in, size, knife);
           });
  BindHook(RoundDisplay::UIReload, this,
           [](MP_UIGame& h, float elapsed, float total) { h.UIReload(elapsed, total); });
  Show(BGReload, false);
}

void MP_UIGame::OnDestroy() {
  ReleaseOwnHook(RoundDisplay::UpdateCoin, this);
  ReleaseOwnHook(RoundDisplay::UpdateMainWeaponUI, this);
  ReleaseOwnHook(RoundDisplay::UIReload, this);
}

void MP_UIGame::Start() {
  sTKill = TKill;
  sTCoin_Zoded = TCoin_Zoded;
  sTCoin_Ruby = TCoin_Ruby;
  sTCoin_Candy = TCoin_Candy;
  engine::Ref<MP_UIGame> self(this);
  engine::Scheduler::Get().Every(this, 0, 0.1f, [self] {
    if (MP_UIGame* h = self.get()) h->UpdateUI_HPPlayer();
  });
  SetupGame::ModeWave = true;
  UpdateCoin();
  Move_Android();
}

void MP_UIGame::UpdateCoin() {
  SetText(sTKill, SetupGame::Killed <= 0 ? UIGame::kDash : std::to_string(SetupGame::Killed));
  SetText(sTCoin_Zoded, std::to_string(SetupGame::WinCoinZoded));
  SetText(sTCoin_Ruby, std::to_string(SetupGame::WinCoinRuby));
}

void MP_UIGame::UpdateUI_HPPlayer() {
  IMPDisplayPlayer* p = OwnPlayer();
  if (!p) return;
  if (engine::Slider* bar = healthBar.get()) {
    bar->SetMaxValue(p->DisplayMaxHp());
    bar->SetValueWithoutNotify(p->DisplayHp());
  }
  SetText(hpTxt, General(p->DisplayHp()) + "/" + General(p->DisplayMaxHp()));
}

void MP_UIGame::UIReload(float min, float max) {
  if (SetupGame::Frozen()) return;
  engine::Image* fill = ReloadFill.get();
  if (fill && fill->fillAmount >= 1) Show(BGReload, true);
  const float amount = max > 0 ? 1 - min / max : 0;
  if (fill) fill->fillAmount = amount;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::nearbyint((max - min) * 10.0) / 10.0);
  SetText(ReloadText, buf);
  if (amount <= 0) {
    Show(BGReload, false);
    if (fill) fill->fillAmount = 1;
  }
}

void MP_UIGame::UpdateMainWeaponUI(float MainAmmo_inMagazine, float MainSizeMagazine, bool knife) {
  Show(BGReload, false);
  if (knife) {
    Show(imgAllAmmo, false);
    return;
  }
  Show(imgAllAmmo, true);
  SetText(tMainWeaponAmmoinMagazine, General(MainAmmo_inMagazine));
  std::string size = "/";  // appended: GCC 12 misreads "/" + text (-Wrestrict)
  size += General(MainSizeMagazine);
  SetText(tMainWeaponSizeMagazine, size);
}

void MP_UIGame::Move_Android() {
  if (IMPDisplayPlayer* p = OwnPlayer()) p->SelectControls(false, true, false);
  Show(StickMove, true);
  Show(StickRotate, true);
  Show(FireWindow, false);
  engine::Analytics::LogEvent("event_Conrtol_android1", 1);
}

void MP_UIGame::Move_Android2() {
  if (IMPDisplayPlayer* p = OwnPlayer()) p->SelectControls(false, false, true);
  Show(StickMove, true);
  Show(StickRotate, false);
  Show(FireWindow, true);
  engine::Analytics::LogEvent("event_Conrtol_android2", 1);
}

void MP_UIGame::Move_Desktop() {
  if (IMPDisplayPlayer* p = OwnPlayer()) p->SelectControls(true, false, false);
  Show(StickMove, false);
  Show(StickRotate, false);
  Show(FireWindow, false);
  engine::Analytics::LogEvent("event_Conrtol_desktop", 1);
}
