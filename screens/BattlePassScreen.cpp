#include "screens/BattlePassScreen.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/BattlePass.h"
#include "economy/LootPictures.h"
#include "foundation/DisplayNames.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/render/RectMask2D.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"
#include "screens/ColumnFit.h"
#include "screens/ScreenParts.h"
#include "screens/UIMenu.h"

namespace {

using namespace screen_ui;
using PassRef = engine::Ref<BattlePass>;

// Page layout in canvas units from the page's upper edge (the top bar takes the first 180).
constexpr float kEdge = 40;        // margin to the screen's sides
constexpr float kHeaderTop = 196;  // title, tier, points bar
constexpr float kTiersTop = 290;   // the strip of tiers
constexpr float kFooter = 175;     // the strip ends this far above the bottom
constexpr float kButtonsY = 24;    // the footer's buttons, under the strip
constexpr float kFreeTop = 52, kPaidTop = 332, kPlaceHeight = 270;  // in a tier's column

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

// One reward place: the item picture (with its lock mark in a frame) and its name; the claim
// button, when there is one, is the whole place with "Claim" along its foot.
void LayOutPlace(GameObject* place, float top, const std::vector<BattlePass::Reward>& rewards,
                 std::function<void()> claim) {
  AcrossTop(place, 7, 7, top, kPlaceHeight);
  place->AddComponent<engine::Image>()->color = Theme::Panel();
  GameObject* item = place->FindChild("Item");
  if (item) {
    Place(item, kTop, {80, 80}, {0, -12});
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
  AcrossTop(Label(place, "Name", RewardName(rewards), engine::ui::TextSize(34),
                  engine::TextAnchor::MiddleCenter, Theme::Light()),
            8, 8, 96, 116);  // three lines
  GameObject* claimGroup = place->FindChild("Claim");
  ButtonOnGroup(claimGroup, "Claim", std::move(claim), engine::ui::TextSize(34));
  if (!claimGroup) return;
  Stretched(claimGroup);
  Color glow = Theme::Accent();
  glow.a = 0.18f;  // the place stays readable under its claim button
  claimGroup->GetComponent<engine::Image>()->color = glow;
  GameObject* band = Picture(claimGroup, "Band", Theme::Accent());
  Place(band, kBottom, {0, 56});
  engine::ui::RectOf(band)->SetAnchors({0, 0}, {1, 0});
  if (GameObject* text = claimGroup->FindChild("Text")) {
    text->SetAsLastSibling();  // over the band
    Place(text, kBottom, {0, 56});
    engine::ui::RectOf(text)->SetAnchors({0, 0}, {1, 0});
  }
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
    Place(Label(box, std::string(caption) + "Caption", caption, 34, engine::TextAnchor::MiddleLeft,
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

  // The header under the top bar: title, tier, the points bar across what is left, the points.
  Place(Label(page, "Title", "Battle pass", 48, engine::TextAnchor::MiddleLeft), kTopLeft,
        {400, 80}, {kEdge, -kHeaderTop});
  if (pass->UICurrentTiers) {
    Place(pass->UICurrentTiers, kTopLeft, {240, 80}, {450, -kHeaderTop});
    if (auto* t = pass->UICurrentTiers->GetComponent<engine::Text>()) {
      t->fontSize = 40;
      t->alignment = engine::TextAnchor::MiddleLeft;
    }
  }
  // The points bar: the pass writes its value into a plain slider; this one can be seen.
  engine::Slider* bar = engine::ui::CreateSlider(page, "PointsBar");
  bar->interactable = false;
  if (bar->handleRect) bar->handleRect->gameObject()->SetActive(false);
  AcrossTop(bar->gameObject(), 710, 300, kHeaderTop + 18, 44);
  if (pass->ProgresSlider) pass->ProgresSlider->SetActive(false);
  pass->ProgresSlider = bar->gameObject();
  if (pass->ImgLevelSlider) pass->ImgLevelSlider->SetActive(false);
  if (pass->NeedToNextLevel) {
    Place(pass->NeedToNextLevel, kTopRight, {240, 80}, {-kEdge, -kHeaderTop});
    if (auto* t = pass->NeedToNextLevel->GetComponent<engine::Text>()) {
      t->fontSize = 38;
      t->alignment = engine::TextAnchor::MiddleRight;
    }
  }
  if (pass->UIBuyTiers) pass->UIBuyTiers->SetActive(false);

  // The tiers: a masked strip of as many whole columns as the width holds, moved a page at a
  // time. Each column is its label, then the free and the paid reward.
  GameObject* window = Element(page, "Tiers");
  engine::ui::RectOf(window)->Stretch(180, kFooter, kEdge, kTiersTop);
  window->AddComponent<engine::RectMask2D>();
  GameObject* track = Stretched(Element(window, "Track"));
  std::vector<GameObject*> columns;
  for (int i = 0; i < BattlePass::kTiers; ++i) {
    GameObject* column = Element(track, "Tier" + std::to_string(i));
    columns.push_back(column);
    if (i < static_cast<int>(pass->TextLevel.size()) && pass->TextLevel[i]) {
      GameObject* label = AcrossTop(Adopt(pass->TextLevel[i], column), 0, 0, 0, 44);
      if (auto* t = label->GetComponent<engine::Text>()) {
        t->text = "Tier " + std::to_string(i + 1);
        t->fontSize = engine::ui::TextSize(34);
        t->alignment = engine::TextAnchor::MiddleCenter;
        t->color = Theme::Light();
      }
    }
    if (i < static_cast<int>(pass->FreeSlot.size()) && pass->FreeSlot[i])
      LayOutPlace(Adopt(pass->FreeSlot[i], column), kFreeTop, BattlePass::FreeRewards(i), [ref, i] {
        if (ref) ref->GiveBPFree(i);
      });
    if (i < static_cast<int>(pass->PaySlot.size()) && pass->PaySlot[i])
      LayOutPlace(Adopt(pass->PaySlot[i], column), kPaidTop, BattlePass::PayRewards(i), [ref, i] {
        if (ref) ref->GiveBPPay(i);
      });
  }
  const float rowMiddle = kTiersTop + kPlaceHeight / 2 - 25;
  Place(Label(page, "FreeCaption", "Free", 34, engine::TextAnchor::MiddleLeft, Theme::Muted()),
        kTopLeft, {130, 50}, {kEdge, -(rowMiddle + kFreeTop)});
  Place(Label(page, "PaidCaption", "Paid", 34, engine::TextAnchor::MiddleLeft, Theme::Muted()),
        kTopLeft, {130, 50}, {kEdge, -(rowMiddle + kPaidTop)});

  // Paging: the first tier shown, kept so that a page is always full.
  struct Strip {
    int first = 0, shown = 1;
    float width = 0;
  };
  auto strip = std::make_shared<Strip>();
  auto* fit = window->AddComponent<ColumnFit>();
  fit->minWidth = 240;
  auto arrange = [strip, track = engine::Ref<GameObject>(track),
                  columns = std::vector<engine::Ref<GameObject>>(columns.begin(), columns.end())] {
    strip->first = std::clamp(strip->first, 0, std::max(0, BattlePass::kTiers - strip->shown));
    for (size_t i = 0; i < columns.size(); ++i) {
      if (!columns[i]) continue;
      auto* r = engine::ui::RectOf(columns[i].get());
      r->SetAnchors({0, 0}, {0, 1});
      r->pivot = {0, 1};
      r->sizeDelta = {strip->width, 0};
      r->anchoredPosition = {static_cast<float>(i) * strip->width, 0};
    }
    if (track)
      engine::ui::RectOf(track.get())->anchoredPosition = {-strip->first * strip->width, 0};
  };
  fit->onFit = [strip, arrange](int shown, float width) {
    strip->shown = shown;
    strip->width = width;
    arrange();
  };
  auto scroll = [strip, arrange](int pages) {
    return [strip, arrange, pages] {
      strip->first += pages * strip->shown;
      arrange();
    };
  };

  // The footer: back, the page arrows in the middle, the tier purchase.
  Action(page, "Back", "Back", {0, 0}, {300, engine::ui::kMinTouch}, {kEdge, kButtonsY}, [menuRef] {
    if (menuRef) menuRef->CloseBattlePass();
  });
  Action(page, "Earlier", "<", {0.5f, 0}, {170, engine::ui::kMinTouch}, {-95, kButtonsY},
         scroll(-1), 48);
  Action(page, "Later", ">", {0.5f, 0}, {170, engine::ui::kMinTouch}, {95, kButtonsY}, scroll(1),
         48);
  Action(page, "OpenBuyTiers", "Buy tiers", {1, 0}, {360, engine::ui::kMinTouch},
         {-kEdge, kButtonsY}, [ref] {
           if (ref) ref->UIOpenBuyTiers();
         });
  LayOutBuyTiers(*pass, page);  // last: over everything else on the page

  if (rating)
    Action(rating, "BattlePass", "Battle pass", kCenter, {420, engine::ui::kMinTouch}, {0, -320},
           [menuRef] {
             if (menuRef) menuRef->OpenBattlePass();
           });
}
