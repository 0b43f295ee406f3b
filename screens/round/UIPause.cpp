/*
 * Opens and closes the pause panel on Escape, on calls from buttons and when the app goes away.
 * Open saves GamePause before setting it and Resume puts the saved value back; whether the pause
 * is open is read from the panel's own active state.
 */
#include "screens/round/UIPause.h"

#include "foundation/SetupGame.h"
#include "platform/render/AppLifecycle.h"
#include "platform/render/Input.h"
#include "screens/round/SettingsPanel.h"
#include "screens/round/UIGameEnd.h"

namespace {
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void UIPause::Awake() {
  instance_ = this;
  engine::Ref<UIPause> self(this);
  engine::AppLifecycle::Subscribe(this, [self](bool away) {
    if (UIPause* p = self.get(); p && away) p->Open();
  });
}

void UIPause::OnDestroy() {
  engine::AppLifecycle::Unsubscribe(this);
  if (instance_.get() == this) instance_.reset();
}

bool UIPause::isOpen() const { return Panel.get() && Panel->activeSelf(); }

void UIPause::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // Escape closes the top layer first: the settings, then the panel.
  if (Settings.get() && Settings->gameObject()->activeSelf())
    CloseSettings();
  else if (isOpen())
    Resume();
  else
    Open();
}

void UIPause::Open() {
  // Without the isOpen test a second Open would save the pause it had set itself, and Resume would
  // leave the round held.
  if (isOpen() || SetupGame::GameWin || SetupGame::GameLose) return;
  pauseBefore_ = SetupGame::GamePause;
  SetupGame::GamePause = true;
  Show(Panel.get(), true);
}

void UIPause::Resume() {
  if (!isOpen()) return;
  CloseSettings();
  Show(Panel.get(), false);
  SetupGame::GamePause = pauseBefore_;
}

void UIPause::OpenSettings() {
  if (UISettings* s = Settings.get()) Show(s->gameObject(), true);
}

void UIPause::CloseSettings() {
  if (UISettings* s = Settings.get()) Show(s->gameObject(), false);
}

void UIPause::GiveUp() {
  Resume();
  if (UIGameEnd* end = End.get()) end->ToLose();
}
