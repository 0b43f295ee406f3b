#include "screens/SurvivalStartScreen.h"

#include <memory>
#include <string>

#include "economy/UIBuySetGun.h"
#include "foundation/GameModeStart.h"
#include "inventory/InventoryController.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/UIMenu.h"

namespace {

using namespace screen_ui;
using InvRef = engine::Ref<InventoryController>;

constexpr int kSets = 6;

bool Owned(int set) { return engine::Prefs::GetInt("BuySet_" + std::to_string(set)) == 1; }

// What a set holds, one weapon name a line.
std::string Contents(InventoryController& inv, int set) {
  std::string out;
  if (set >= static_cast<int>(inv.SurvivalSet.size())) return out;
  for (const auto& entry : inv.SurvivalSet[set])
    if (auto w = inv.WeaponByTypeAndIndexInShop(entry.TypeWeapon, entry.IndexWeaponShop)) {
      if (!out.empty()) out += "\n";
      out += w->VisualName;
    }
  return out;
}

}  // namespace

void BuildSurvivalStart(UIMenu& menu, GameObject* page, GameObject* canvas) {
  auto* inv = menu.gameObject()->GetComponent<InventoryController>();
  auto* sets = menu.gameObject()->GetComponent<UIBuySetGun>();
  GameObject* skeleton = canvas->FindChild("SurvivalSets");
  if (!inv || !sets || !skeleton) return;
  const InvRef invRef(inv);
  const engine::Ref<UIBuySetGun> setsRef(sets);
  Adopt(skeleton, page)->SetActive(true);
  Stretched(skeleton);
  Place(Label(page, "Title", "Survival: choose your weapons", 40, engine::TextAnchor::MiddleLeft),
        kTopLeft, {1200, 60}, {40, -110});

  // The set chosen on this visit is marked; the saved loadout itself is the inventory's.
  auto marks = std::make_shared<std::vector<engine::Ref<GameObject>>>();
  auto chosen = std::make_shared<int>(-1);
  auto showChosen = [marks, chosen] {
    for (size_t k = 0; k < marks->size(); ++k)
      if (GameObject* m = (*marks)[k].get()) m->SetActive(static_cast<int>(k) == *chosen);
  };
  for (int k = 0; k < kSets && k < static_cast<int>(skeleton->childCount()); ++k) {
    GameObject* card = skeleton->GetChild(k);
    Place(card, kTopLeft, {280, 560}, {40 + k * 300.0f, -190});
    card->AddComponent<engine::Image>()->color = Theme::Panel();
    Place(Label(card, "Name", "Set " + std::to_string(k + 1), 36), kTop, {260, 60}, {0, -14});
    GameObject* weapons =
        Place(Label(card, "Weapons", "", 26, engine::TextAnchor::UpperCenter, Theme::Light()), kTop,
              {260, 250}, {0, -90});
    // The sets are installed when the account wakes, after this screen is built.
    engine::Scheduler::Get().After(weapons, 0,
                                   [invRef, k, text = engine::Ref<GameObject>(weapons)] {
                                     if (invRef && text)
                                       if (auto* t = text->GetComponent<engine::Text>())
                                         t->text = Contents(*invRef, k);
                                   });
    // Owned: a choose button (the owned mark the store shows); else the price and a buy button.
    if (GameObject* owned = card->FindChild("Owned")) {
      Place(owned, kBottom, {240, 84}, {0, 20});
      Action(owned, "Choose", "Choose", kCenter, {240, 84}, {0, 0},
             [invRef, k, chosen, showChosen] {
               if (!invRef) return;
               invRef->PickSetSurvival(k);
               *chosen = k;
               showChosen();
             });
    }
    if (GameObject* price = card->FindChild("Price")) {
      Place(price, kBottom, {240, 44}, {0, 120});
      if (const auto* a = UIStore::Find(UIBuySetGun::Sets(), k))
        if (auto* t = price->GetComponent<engine::Text>()) {
          t->text = std::to_string(a->price.amount) +
                    (a->price.currency == UIStore::Currency::Ruby ? " Ruby" : " Zoded");
          t->fontSize = 28;
          t->color = Theme::Light();
          t->alignment = engine::TextAnchor::MiddleCenter;
        }
    }
    ButtonOnGroup(card->FindChild("Buy"), "Buy", [setsRef, k] {
      if (setsRef) setsRef->BuySet(k);
    });
    if (GameObject* buy = card->FindChild("Buy")) Place(buy, kBottom, {240, 84}, {0, 20});
    GameObject* mark = Place(Panel(card, "Chosen", Theme::Accent()), kTop, {260, 10}, {0, -4});
    marks->emplace_back(mark);
  }
  sets->DrawUISet();
  showChosen();

  // Into the round, with a set: the first one owned when none was chosen.
  Action(
      page, "Play", "Play", {1, 0}, {640, 130}, {-40, 40},
      [invRef,
       start = engine::Ref<GameModeStart>(menu.gameObject()->GetComponent<GameModeStart>())] {
        if (invRef && invRef->SurvivalModeSelectedSet.Length() == 0)
          for (int k = 0; k < kSets; ++k)
            if (Owned(k)) {
              invRef->PickSetSurvival(k);
              break;
            }
        if (start) start->GameSurvival();
      },
      48);
}
