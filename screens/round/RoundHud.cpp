/*
 * Pushes a round's health, magazine, reload and control-scheme state into the display's widgets.
 * Writes pass through SetText, Show or a get() check, so a reference that yields null is skipped.
 * PublishCounters overwrites static references, so the last display to publish receives the
 * counter updates. UIReload keeps its state between calls in the fill image alone.
 */
#include "screens/round/RoundHud.h"

#include <cmath>
#include <cstdio>

#include "platform/render/Image.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"

void RoundHud::SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->text = s;
}

void RoundHud::Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* go = g.get()) go->SetActive(on);
}

std::string RoundHud::General(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string RoundHud::CountOrDash(int v) { return v <= 0 ? kDash : std::to_string(v); }

void RoundHud::PublishCounters() {
  sTKill = TKill;
  sTCoin_Zoded = TCoin_Zoded;
  sTCoin_Ruby = TCoin_Ruby;
  sTCoin_Candy = TCoin_Candy;
}

void RoundHud::ShowHp(float hp, float maxHp) {
  if (engine::Slider* bar = healthBar.get()) {
    bar->SetMaxValue(maxHp);
    bar->SetValueWithoutNotify(hp);
  }
  SetText(hpTxt, General(hp) + "/" + General(maxHp));
}

void RoundHud::ShowSchemeControls(bool move, bool aim, bool fireWindow) {
  Show(StickMove, move);
  Show(StickRotate, aim);
  Show(FireWindow, fireWindow);
}

void RoundHud::UpdateMainWeaponUI(float MainAmmo_inMagazine, float MainSizeMagazine, bool knife) {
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

// min is the time elapsed and max the whole reload: 0.5 of 2 gives a fill of 0.75 and the text
// "1.5". A full fill marks a reload's start and shows the gauge; at the end the fill goes back to
// 1 so that the next reload shows it again. A max of 0 counts as finished.
void RoundHud::UIReload(float min, float max) {
  engine::Image* fill = ReloadFill.get();
  if (fill && fill->fillAmount >= 1) Show(BGReload, true);
  const float amount = max > 0 ? 1 - min / max : 0;
  if (fill) fill->fillAmount = amount;
  char buf[32];
  // Seconds left to one decimal, halves to the even neighbour.
  std::snprintf(buf, sizeof buf, "%.1f", std::nearbyint((max - min) * 10.0) / 10.0);
  SetText(ReloadText, buf);
  if (amount <= 0) {
    Show(BGReload, false);
    if (fill) fill->fillAmount = 1;
  }
}
