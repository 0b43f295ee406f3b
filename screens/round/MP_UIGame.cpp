/*
 * Feeds the online round's display from the SetupGame counters and the own player. Awake binds the
 * round hooks and OnDestroy releases them, while Start begins the hit point refresh and picks the
 * first touch scheme. Each Move method switches the player's controls and the buttons on screen
 * together, so the two must stay in agreement.
 */
#include "screens/round/MP_UIGame.h"

#include "foundation/SetupGame.h"
#include "platform/core/Scheduler.h"
#include "platform/prefs/Analytics.h"

// Null when Player holds a component of another type, so callers check the result before using it.
IMPDisplayPlayer* MP_UIGame::OwnPlayer() const {
  return dynamic_cast<IMPDisplayPlayer*>(Player.get());
}

void MP_UIGame::Awake() {
  BindRoundHooks(this);
  Show(BGReload, false);
}

void MP_UIGame::OnDestroy() { ReleaseRoundHooks(this); }

void MP_UIGame::Start() {
  PublishCounters();
  engine::Ref<MP_UIGame> self(this);
  // The callback holds a Ref and checks it on each run, so a call after this display is gone does
  // nothing.
  engine::Scheduler::Get().Every(this, 0, 0.1f, [self] {
    if (MP_UIGame* h = self.get()) h->UpdateUI_HPPlayer();
  });
  SetupGame::ModeWave = true;
  UpdateCoin();
  Move_Android();
}

void MP_UIGame::UpdateCoin() {
  SetText(sTKill, CountOrDash(SetupGame::Killed));
  SetText(sTCoin_Zoded, std::to_string(SetupGame::WinCoinZoded));
  SetText(sTCoin_Ruby, std::to_string(SetupGame::WinCoinRuby));
}

void MP_UIGame::UpdateUI_HPPlayer() {
  if (IMPDisplayPlayer* p = OwnPlayer()) ShowHp(p->DisplayHp(), p->DisplayMaxHp());
}

void MP_UIGame::UIReload(float min, float max) {
  if (SetupGame::Frozen()) return;
  RoundHud::UIReload(min, max);
}

void MP_UIGame::Move_Android() {
  if (IMPDisplayPlayer* p = OwnPlayer()) p->SelectControls(false, true, false);
  ShowSchemeControls(true, true, false);
  engine::Analytics::LogEvent("event_Conrtol_android1", 1);
}

void MP_UIGame::Move_Android2() {
  if (IMPDisplayPlayer* p = OwnPlayer()) p->SelectControls(false, false, true);
  ShowSchemeControls(true, false, true);
  engine::Analytics::LogEvent("event_Conrtol_android2", 1);
}

void MP_UIGame::Move_Desktop() {
  if (IMPDisplayPlayer* p = OwnPlayer()) p->SelectControls(true, false, false);
  ShowSchemeControls(false, false, false);
  engine::Analytics::LogEvent("event_Conrtol_desktop", 1);
}
