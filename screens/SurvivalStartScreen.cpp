/*
 * Builds the survival start page around the set cards already on the canvas: they are moved into a
 * sideways scroll view, laid out in a row and given texts and buttons. Buying goes through
 * UIBuySetGun, while choosing goes to the inventory, which keeps the selected set. The choose
 * buttons share one index that moves the mark between cards. Play picks an owned set if the
 * inventory has none selected, then starts the round.
 */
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
#include "platform/render/LayoutGroup.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScrollRect.h"
#include "platform/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/UIMenu.h"

namespace {

using namespace screen_ui;
using InvRef = engine::Ref<InventoryController>;

// The set number is the card's child index, the store index and the number in the "BuySet_" key,
// all from 0. In a row the cards take 6 × 296 + 5 × 12 = 1836 units.
constexpr int kSets = 6;
// Six cards fit a 16:9 screen side by side; the longest weapon names take two lines.
constexpr float kCardWidth = 296, kCardHeight = 580, kButton = 260;

bool Owned(int set) { return engine::Prefs::GetInt("BuySet_" + std::to_string(set)) == 1; }

// What a set holds, one weapon name a line.
std::string Contents(InventoryController& inv, int set) {
  std::string out;
  // A set the inventory has not filled yet gives an empty text; weapons that are not found are
  // left out without a blank line.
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
  // The callbacks below run after this function has returned, so they hold these references and
  // test them before use.
  const InvRef invRef(inv);
  const engine::Ref<UIBuySetGun> setsRef(sets);
  Place(Label(page, "Title", "Survival: choose your weapons", 40, engine::TextAnchor::MiddleLeft),
        kTopLeft, {1200, 64}, {24, -kTopBar - 8});
  // The set cards in a row that scrolls sideways where the screen is too narrow for all six.
  engine::ScrollRect* view = engine::ui::CreateScrollView(page, "SetsView");
  view->horizontal = true;
  view->vertical = false;
  view->gameObject()->GetComponent<engine::Image>()->color = Color::Hex(0, 0);
  engine::RectTransform* viewRect = engine::ui::RectOf(view->gameObject());
  viewRect->anchorMin = {0, 1};
  viewRect->anchorMax = {1, 1};
  viewRect->pivot = {0.5f, 1};
  // With the anchors at both sides, the width is the page's less 28, which leaves 14 on each side.
  // The height adds 10 above and 10 below the 580 card for the viewport's inset.
  viewRect->sizeDelta = {-2 * 14.0f, kCardHeight + 20};  // the viewport is inset 10
  viewRect->anchoredPosition = {0, -kTopBar - 84};
  // The cards' own parent becomes the scrolled content, so the content the view was created with
  // is hidden.
  if (GameObject* unused = view->content.get() ? view->content->gameObject() : nullptr)
    unused->SetActive(false);
  Adopt(skeleton, view->viewport->gameObject())->SetActive(true);
  engine::RectTransform* row = engine::ui::RectOf(skeleton);
  // The row is pinned to the viewport's left edge and stretched over its height; its width starts
  // at zero and is left to the layout's fitContent.
  row->anchorMin = {0, 0};
  row->anchorMax = {0, 1};
  row->pivot = {0, 0.5f};
  row->sizeDelta = {0, 0};
  row->anchoredPosition = {0, 0};
  auto* flow = skeleton->AddComponent<engine::LayoutGroup>();
  flow->kind = engine::LayoutGroup::Kind::Horizontal;
  flow->spacing = 12;
  flow->fitContent = true;
  view->content = row;

  // The set chosen on this visit is marked; the saved loadout itself is the inventory's.
  auto marks = std::make_shared<std::vector<engine::Ref<GameObject>>>();
  // Both values are shared pointers because the choose buttons use them long after this function
  // ends. -1 matches no card, so no mark shows at first.
  auto chosen = std::make_shared<int>(-1);
  auto showChosen = [marks, chosen] {
    for (size_t k = 0; k < marks->size(); ++k)
      if (GameObject* m = (*marks)[k].get()) m->SetActive(static_cast<int>(k) == *chosen);
  };
  // Stops at the smaller of six and the number of children, so a canvas with fewer cards is still
  // built.
  for (int k = 0; k < kSets && k < static_cast<int>(skeleton->childCount()); ++k) {
    GameObject* card = skeleton->GetChild(k);
    Place(card, kTopLeft, {kCardWidth, kCardHeight});
    card->AddComponent<engine::Image>()->color = Theme::Panel();
    Place(Label(card, "Name", "Set " + std::to_string(k + 1), 40), kTop, {kCardWidth - 20, 60},
          {0, -14});
    GameObject* weapons =
        Place(Label(card, "Weapons", "", 34, engine::TextAnchor::UpperCenter, Theme::Light()), kTop,
              {kCardWidth - 20, 300}, {0, -84});
    // The sets are installed when the account wakes, after this screen is built.
    engine::Scheduler::Get().After(weapons, 0,
                                   [invRef, k, text = engine::Ref<GameObject>(weapons)] {
                                     if (invRef && text)
                                       if (auto* t = text->GetComponent<engine::Text>())
                                         t->text = Contents(*invRef, k);
                                   });
    // Owned: a choose button (the owned mark the store shows); else the price and a buy button.
    if (GameObject* owned = card->FindChild("Owned")) {
      Place(owned, kBottom, {kButton, 140}, {0, 16});
      Action(owned, "Choose", "Choose", kCenter, {kButton, 140}, {0, 0},
             [invRef, k, chosen, showChosen] {
               if (!invRef) return;
               // The inventory takes the set first; then the index changes and the marks are
               // redrawn from it, which also clears the mark of the set chosen before.
               invRef->PickSetSurvival(k);
               *chosen = k;
               showChosen();
             });
    }
    if (GameObject* price = card->FindChild("Price")) {
      // The button below reaches up to 16 + 140 = 156, so the price at 164 stays 8 clear of it.
      Place(price, kBottom, {kButton, 50}, {0, 164});
      // A set that the store does not list keeps the text its price already has.
      if (const auto* a = UIStore::Find(UIBuySetGun::Sets(), k))
        if (auto* t = price->GetComponent<engine::Text>()) {
          t->text = std::to_string(a->price.amount) +
                    (a->price.currency == UIStore::Currency::Ruby ? " Ruby" : " Zoded");
          t->fontSize = 34;
          t->color = Theme::Light();
          t->alignment = engine::TextAnchor::MiddleCenter;
        }
    }
    ButtonOnGroup(card->FindChild("Buy"), "Buy", [setsRef, k] {
      if (setsRef) setsRef->BuySet(k);
    });
    if (GameObject* buy = card->FindChild("Buy")) {
      // Takes the same place and size as the owned button above, so the card looks alike before
      // and after the purchase.
      Place(buy, kBottom, {kButton, 140}, {0, 16});
      if (auto* label = buy->GetComponentInChildren<engine::Text>())
        label->bold = true;  // as Choose
    }
    GameObject* mark =
        Place(Panel(card, "Chosen", Theme::Accent()), kTop, {kCardWidth - 20, 10}, {0, -4});
    // One mark is added per card in card order, so a position in this list is also the set number
    // that showChosen compares.
    marks->emplace_back(mark);
  }
  // Runs after the loop, when the cards have their final buttons and prices.
  sets->DrawUISet();
  showChosen();

  // Into the round, with a set: the first one owned when none was chosen.
  Action(
      page, "Play", "Play", {1, 0}, {640, 140}, {-24, 24},
      [invRef,
       start = engine::Ref<GameModeStart>(menu.gameObject()->GetComponent<GameModeStart>())] {
        // A set selected earlier, even on another visit, is kept. Otherwise the lowest owned one
        // is taken: with sets 2 and 4 owned, set 2 is picked and the loop stops. With none owned
        // the round still starts, without a set picked here.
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
