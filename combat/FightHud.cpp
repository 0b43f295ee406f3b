/*
 * Connects combat to the widgets of the fight display. Awake installs callbacks in RoundDisplay,
 * and combat pushes magazine, reload, kill and death changes through them, while health is read
 * from Player's static values in each Update. The widget references come from whoever builds the
 * display, and the setters skip those that are empty.
 */
#include "combat/FightHud.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "foundation/SetupGame.h"
#include "platform/core/Records.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->text = s;
}
// Rounds to the nearest whole number, halves away from zero: 2.5 shows as 3.
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::lround(v))); }
}  // namespace

void FightHud::Awake() {
  // Installed before any actor starts: the hero's start selects its scheme through the display.
  engine::Ref<FightHud> self(this);
  RoundDisplay::Move_Android = [self] {
    if (FightHud* h = self.get()) h->UseScheme(ControlScheme::TwoSticks);
  };
  RoundDisplay::UpdateMainWeaponUI = [self](float in, float size, bool knife) {
    if (FightHud* h = self.get()) h->ShowMagazine(in, size, knife);
  };
  RoundDisplay::UIReload = [self](float elapsed, float total) {
    if (FightHud* h = self.get()) h->ShowReload(elapsed, total);
  };
  RoundDisplay::UpdateCoin = [self] {
    if (FightHud* h = self.get()) h->ShowKills();
  };
  RoundDisplay::DrawEndGame = [self] {
    if (FightHud* h = self.get()) h->ShowDeath();
  };
  SetActive(reloadPanel, false);
  SetActive(deathNotice, false);
  ShowKills();
}

// The callbacks sit in shared state that outlives this object, which is why each one also checks
// its reference before use.
void FightHud::OnDestroy() { RoundDisplay::Reset(); }

void FightHud::Update() {
  SetText(hpText,
          engine::json::FloatText(Player::curHp) + " / " + engine::json::FloatText(Player::maxHp));
}

void FightHud::UseScheme(ControlScheme scheme) {
  Player::SelectScheme(scheme);
  // Desktop shows no touch zone, TwoSticks shows both sticks, and StickAndWindow shows the move
  // stick with the fire window.
  SetActive(moveStick, scheme != ControlScheme::Desktop);
  SetActive(aimStick, scheme == ControlScheme::TwoSticks);
  SetActive(fireWindow, scheme == ControlScheme::StickAndWindow);
}

void FightHud::ShowMagazine(float inMagazine, float sizeMagazine, bool knife) {
  // A magazine update also ends the reload bar. For a knife the panel is hidden and its texts keep
  // their old values.
  SetActive(reloadPanel, false);
  SetActive(magazinePanel, !knife);
  if (knife) return;
  SetText(magazineText, Whole(inMagazine));
  std::string size = "/";  // appended, not prepended: GCC 12 misreads "/" + text (-Wrestrict)
  size += Whole(sizeMagazine);
  SetText(sizeText, size);
}

void FightHud::ShowReload(float elapsed, float total) {
  // With a total of 2 s and 0.5 s elapsed, left is 0.75 and the text reads 1.5. A total of zero
  // gives 0 and hides the bar instead of dividing by it.
  float left = total > 0 ? 1 - elapsed / total : 0;
  if (left <= 0) {
    SetActive(reloadPanel, false);
    return;
  }
  SetActive(reloadPanel, true);
  if (engine::Image* fill = reloadFill.get()) fill->fillAmount = left;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(total - elapsed));
  SetText(reloadText, buf);
}

// Reads the shared counter, so a kill must be counted before UpdateCoin is called.
void FightHud::ShowKills() { SetText(killText, "Kills " + std::to_string(SetupGame::Killed)); }

void FightHud::ShowDeath() { SetActive(deathNotice, true); }
