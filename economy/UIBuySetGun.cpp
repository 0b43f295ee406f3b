/*
 * Sells the survival sets and keeps ownership in Prefs flags rather than in the component. Start
 * and BuySet both end in DrawUISet, which rereads the flags and shows either the owned mark or the
 * price and button.
 */
#include "economy/UIBuySetGun.h"

#include <algorithm>

#include "economy/ScreenAccess.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"

const std::vector<UIStore::Article>& UIBuySetGun::Sets() {
  using C = UIStore::Currency;
  static const std::vector<UIStore::Article> s = {
      {0, "BuySet_0", 0, {C::Zoded, 600}, "event_set_survival_newbie"},
      {1, "BuySet_1", 0, {C::Zoded, 3750}, "event_set_survival_standart"},
      {2, "BuySet_2", 0, {C::Zoded, 7500}, "event_set_survival_spx"},
      {3, "BuySet_3", 0, {C::Ruby, 200}, "event_set_survival_bxxmmaster"},
  };
  return s;
}

void UIBuySetGun::Start() { DrawUISet(); }

void UIBuySetGun::DrawUISet() {
  // The three lists may differ in length: the longest sets the count, and the gaps become null,
  // which SetActive skips.
  size_t n = std::max({SetPick.size(), SetPrice.size(), SetBuyButton.size()});
  auto at = [](const std::vector<engine::GameObject*>& v, size_t i) {
    return i < v.size() ? v[i] : nullptr;
  };
  for (size_t i = 0; i < n; ++i) {
    bool owned = engine::Prefs::GetInt("BuySet_" + std::to_string(i)) == 1;
    economy_ui::SetActive(at(SetPick, i), owned);
    economy_ui::SetActive(at(SetPrice, i), !owned);
    economy_ui::SetActive(at(SetBuyButton, i), !owned);
  }
}

void UIBuySetGun::BuySet(int idSet) {
  // An id outside 0..3 finds no article, so the call only redraws.
  const UIStore::Article* a = UIStore::Find(Sets(), idSet);
  if (a && UIStore::TryAfford(a->price)) {
    engine::Prefs::SetInt(a->goods, 1);
    UIStore::Pay(a->price);
    engine::Analytics::LogEvent(a->event, 1);
  }
  DrawUISet();
}
