#include "screens/BattlePassScreen.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "economy/BattlePass.h"
#include "economy/LootPictures.h"
#include "foundation/DisplayNames.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/render/RectMask2D.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/UIMenu.h"

namespace {

using namespace screen_ui;
using PassRef = engine::Ref<BattlePass>;

constexpr float kColumn = 170;
constexpr int kPerPage = 10;

engine::PictureRef RewardPicture(const std::vector<BattlePass::Reward>& rewards) {
  if (rewards.empty()) return {};
  const BattlePass::Reward& r = rewards.front();
  return r.skin ? engine::PictureRef{"sprites/skins/" + r.name + ".svg"} : LootPicture(r.name);
}

std::string RewardName(const std::vector<BattlePass::Reward>& rewards) {
  if (rewards.empty()) return "";
  const BattlePass::Reward& first = rewards.front();
  std::string name = first.skin ? first.name : DisplayNames::Loot(first.name);
  if (first.skin)
    for (const SkinPlayer& skin : ItemCatalog::Skins())
      if (skin.NameSkin == first.name) name = skin.VisualNameSkin;
  if (rewards.size() > 1) name += " +" + std::to_string(rewards.size() - 1);
  return name;
}

// One reward place: the item picture (with its lock mark in a frame) and the claim button.
void LayOutPlace(GameObject* place, float y, const std::vector<BattlePass::Reward>& rewards,
                 std::function<void()> claim) {
  Place(place, kTop, {kColumn - 14, 230}, {0, y});
  place->AddComponent<engine::Image>()->color = Theme::Panel();
  GameObject* item = place->FindChild("Item");
  if (item) {
    Place(item, kTop, {96, 96}, {0, -14});
    auto* image = item->GetComponent<engine::Image>();
    engine::PictureRef picture = RewardPicture(rewards);
    image->sprite = picture.name.empty() ? nullptr : engine::Sprite::Load(picture.name);
    image->preserveAspect = true;
    image->color = picture.name.empty() ? Color::Hex(0, 0) : Color::White();
    if (GameObject* frame = item->FindChild("Frame")) {
      Stretched(frame);
      if (GameObject* lock = frame->FindChild("Lock")) {
        Place(lock, kTopRight, {24, 24});
        lock->GetComponent<engine::Image>()->color = Theme::AccentDark();
      }
    }
  }
  Place(Label(place, "Name", RewardName(rewards), 20, engine::TextAnchor::MiddleCenter,
              Theme::Light()),
        kTop, {kColumn - 20, 50}, {0, -112});
  GameObject* claimGroup = place->FindChild("Claim");
  ButtonOnGroup(claimGroup, "Claim", std::move(claim), 26);
  if (!claimGroup) return;
  Place(claimGroup, kBottom, {kColumn - 34, 56}, {0, 10});
  // The pass shows and hides a place's last child as its claim button: it must stay last.
  claimGroup->SetAsLastSibling();
}

// The tier purchase panel over the page: what is left and its price, the boost, three offers.
void LayOutBuyTiers(BattlePass& pass, GameObject* page) {
  GameObject* panel = pass.UIBuyTiers;
  if (!panel) return;
  const PassRef ref(&pass);
  Adopt(panel, page);
  panel->SetAsLastSibling();  // over the tiers and the page's buttons
  Stretched(panel);
  panel->AddComponent<engine::Image>()->color = Color::Hex(0x000000, 0.7f);  // takes presses
  GameObject* box = Place(Panel(panel, "Box", Theme::Panel()), kCenter, {1100, 700});
  Place(Label(box, "Title", "Buy tiers", 48), kTop, {1000, 80}, {0, -16});
  // Caption on the left, the pass's own text on the right, one row each.
  auto row = [box](const char* caption, GameObject* value, float y) {
    Place(Label(box, std::string(caption) + "Caption", caption, 30, engine::TextAnchor::MiddleLeft,
                Theme::Muted()),
          kTopLeft, {460, 56}, {50, y});
    if (!value) return;
    Adopt(value, box);
    Place(value, kTopRight, {360, 60}, {-60, y});
    if (auto* t = value->GetComponent<engine::Text>()) {
      t->fontSize = 38;
      t->alignment = engine::TextAnchor::MiddleRight;
      t->color = Theme::Light();
    }
  };
  row("Tiers to go", pass.UIBuyTiersValue, -110);
  row("All of them, Ruby", pass.UIBuyTiersPrice, -176);
  row("Battle pass boost", pass.UIXpBoost, -242);
  const struct {
    const char* name;
    const char* label;
    int id;
  } offers[] = {{"BuyOne", "1 tier\n16 Ruby", 1},
                {"BuyFive", "5 tiers\n80 Ruby", 2},
                {"BuyAll", "All tiers", 3}};
  for (int i = 0; i < 3; ++i) {
    const int id = offers[i].id;
    Action(
        box, offers[i].name, offers[i].label, kTop, {320, 140}, {(i - 1) * 344.0f, -330},
        [ref, id] {
          if (ref) ref->BuyTiers(id);
        },
        36);
  }
  Action(box, "Close", "Close", kBottom, {320, 136}, {0, 24}, [ref] {
    if (ref) ref->UICloseBuyTiers();
  });
  panel->SetActive(false);
}

}  // namespace

void BuildBattlePassScreen(UIMenu& menu, GameObject* canvas, GameObject* rating) {
  auto* pass = menu.gameObject()->GetComponent<BattlePass>();
  GameObject* page = canvas->FindChild("BattlePassPage");
  if (!pass || !page) return;
  const PassRef ref(pass);
  const engine::Ref<UIMenu> menuRef(&menu);
  menu.uiBattlePass = page;
  // Over the pages (it was made under them), under the tabs and balances made later.
  page->SetAsLastSibling();
  Stretched(page);
  page->AddComponent<engine::Image>()->color = kPage;
  page->SetActive(false);

  Place(Label(page, "Title", "Battle pass", 48, engine::TextAnchor::MiddleLeft), kTopLeft,
        {600, 80}, {40, -110});
  if (pass->UICurrentTiers) {
    Place(pass->UICurrentTiers, kTopLeft, {300, 60}, {40, -190});
    if (auto* t = pass->UICurrentTiers->GetComponent<engine::Text>()) {
      t->fontSize = 40;
      t->alignment = engine::TextAnchor::MiddleLeft;
    }
  }
  // The points bar: the pass writes its value into a plain slider; this one can be seen.
  engine::Slider* bar = engine::ui::CreateSlider(page, "PointsBar");
  bar->interactable = false;
  if (bar->handleRect) bar->handleRect->gameObject()->SetActive(false);
  Place(bar->gameObject(), kTopLeft, {700, 56}, {360, -192});
  if (pass->ProgresSlider) pass->ProgresSlider->SetActive(false);
  pass->ProgresSlider = bar->gameObject();
  if (pass->ImgLevelSlider) pass->ImgLevelSlider->SetActive(false);
  if (pass->NeedToNextLevel) Place(pass->NeedToNextLevel, kTopLeft, {200, 60}, {1080, -190});
  if (pass->UIBuyTiers) pass->UIBuyTiers->SetActive(false);

  // The tiers, ten at a time: a masked strip whose track moves a page at a time.
  GameObject* window =
      Place(Element(page, "Tiers"), kTopLeft, {kPerPage * kColumn, 700}, {130, -270});
  window->AddComponent<engine::RectMask2D>();
  GameObject* track =
      Place(Element(window, "Track"), kTopLeft, {BattlePass::kTiers * kColumn, 700});
  for (int i = 0; i < BattlePass::kTiers; ++i) {
    GameObject* column = Place(Element(track, "Tier" + std::to_string(i)), kTopLeft, {kColumn, 700},
                               {i * kColumn, 0});
    if (i < static_cast<int>(pass->TextLevel.size()) && pass->TextLevel[i]) {
      GameObject* label = Adopt(pass->TextLevel[i], column);
      Place(label, kTop, {kColumn, 50}, {0, 0});
      if (auto* t = label->GetComponent<engine::Text>()) {
        t->text = "Tier " + std::to_string(i + 1);
        t->fontSize = 28;
        t->alignment = engine::TextAnchor::MiddleCenter;
        t->color = Theme::Light();
      }
    }
    if (i < static_cast<int>(pass->FreeSlot.size()) && pass->FreeSlot[i])
      LayOutPlace(Adopt(pass->FreeSlot[i], column), -60, BattlePass::FreeRewards(i), [ref, i] {
        if (ref) ref->GiveBPFree(i);
      });
    if (i < static_cast<int>(pass->PaySlot.size()) && pass->PaySlot[i])
      LayOutPlace(Adopt(pass->PaySlot[i], column), -310, BattlePass::PayRewards(i), [ref, i] {
        if (ref) ref->GiveBPPay(i);
      });
  }
  Place(Label(page, "FreeCaption", "Free", 30, engine::TextAnchor::MiddleLeft, Theme::Muted()),
        kTopLeft, {100, 50}, {30, -420});
  Place(Label(page, "PaidCaption", "Paid", 30, engine::TextAnchor::MiddleLeft, Theme::Muted()),
        kTopLeft, {100, 50}, {30, -670});
  auto first = std::make_shared<int>(0);
  auto scroll = [first, track = engine::Ref<GameObject>(track)](int by) {
    return [first, track, by] {
      *first = std::clamp(*first + by, 0, BattlePass::kTiers - kPerPage);
      if (track) engine::ui::RectOf(track.get())->anchoredPosition = {-*first * kColumn, 0};
    };
  };
  Action(page, "Earlier", "<", kTopLeft, {80, 200}, {30, -520}, scroll(-kPerPage), 48);
  Action(page, "Later", ">", kTopRight, {80, 200}, {-30, -520}, scroll(kPerPage), 48);
  Action(page, "Back", "Back", {0, 0}, {260, 90}, {40, 30}, [menuRef] {
    if (menuRef) menuRef->CloseBattlePass();
  });
  Action(page, "OpenBuyTiers", "Buy tiers", {1, 0}, {320, 136}, {-360, 30}, [ref] {
    if (ref) ref->UIOpenBuyTiers();
  });
  LayOutBuyTiers(*pass, page);  // last: over everything else on the page

  if (rating)
    Action(rating, "BattlePass", "Battle pass", kCenter, {420, 100}, {0, -320}, [menuRef] {
      if (menuRef) menuRef->OpenBattlePass();
    });
}
