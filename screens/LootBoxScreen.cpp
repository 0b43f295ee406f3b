#include "screens/LootBoxScreen.h"

#include <string>

#include "economy/LootBoxSystem.h"
#include "economy/LootPictures.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/LayoutGroup.h"
#include "platform/render/RectMask2D.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/ScrollRect.h"
#include "platform/render/Text.h"
#include "screens/ColumnFit.h"
#include "screens/ScreenParts.h"
#include "screens/ShowPickItem.h"
#include "screens/UIMenu.h"

namespace {

using namespace screen_ui;
using BoxRef = engine::Ref<LootBoxSystem>;

constexpr float kReelStep = 131;  // picture 63 then stops under the marker (reel at -8319..-8210)
constexpr float kReelPicture = 120;
// The overlay's layout, in canvas units from its upper edge (the top bar takes the first 180).
constexpr float kEdge = 40;
constexpr float kHeaderTop = 196;
constexpr float kTouch = engine::ui::kMinTouch;

void SetColor(GameObject* go, Color c) {
  if (auto* image = go ? go->GetComponent<engine::Image>() : nullptr) image->color = c;
}

// The boxes page, under the top bar and over the sub-tabs: a card per box (its prizes, the count
// the player has, Open) along the top, and under them every possible prize in a list that scrolls
// (BuildPrizeInfo).
constexpr float kBoxCardWidth = 256, kBoxCardHeight = 340, kPrizeButton = 140;
constexpr float kBoxTop = 200, kBoxBottom = 190;

void BuildBoxPage(UIMenu& menu, GameObject* inventory, LootBoxSystem& box) {
  const engine::Ref<UIMenu> ref(&menu);
  GameObject* page = Stretched(Element(inventory, "Boxes"));
  page->SetActive(false);
  menu.InvChest = page;
  for (int i = 0; i < 5; ++i) {
    GameObject* card =
        Place(Panel(page, "Chest" + std::to_string(i), Theme::Panel()), kTopLeft,
              {kBoxCardWidth, kBoxCardHeight}, {24 + i * (kBoxCardWidth + 16), -kBoxTop});
    Place(Label(card, "Title", "Chest " + std::to_string(i + 1), 38), kTop,
          {kBoxCardWidth - 20, 44}, {0, -8});
    GameObject* picture = Place(Picture(card, "Picture"), kTop, {64, 64}, {0, -54});
    picture->GetComponent<engine::Image>()->sprite = engine::Sprite::Load("sprites/menu/chest.svg");
    Place(Label(card, "Prizes", std::to_string(LootBoxSystem::PrizesPerBox[i]) + " prizes", 34,
                engine::TextAnchor::MiddleCenter, Theme::Muted()),
          kTop, {kBoxCardWidth - 20, 40}, {0, -120});
    // The count the loot box system writes ("-" when there is none).
    if (i < static_cast<int>(box.BtnKeyCount.size()) && box.BtnKeyCount[i]) {
      GameObject* count = Adopt(box.BtnKeyCount[i], card);
      Place(count, kTop, {kBoxCardWidth - 20, 40}, {0, -160});
      if (auto* t = count->GetComponent<engine::Text>()) {
        t->fontSize = 34;
        t->alignment = engine::TextAnchor::MiddleCenter;
        t->color = Theme::Light();
      }
    }
    Action(card, "Open", "Open", kBottom, {kBoxCardWidth - 32, engine::ui::kMinTouch}, {0, 4},
           [ref, i] {
             if (ref) ref->OpenLootBox(i);
           });
  }
}

void BuildOverlay(UIMenu& menu, GameObject* canvas, LootBoxSystem& box) {
  GameObject* page = canvas->FindChild("LootBoxPage");
  if (!page) return;
  const engine::Ref<UIMenu> ref(&menu);
  const BoxRef boxRef(&box);
  menu.uiInvChest = page;
  // Over the pages (it was made first, under them), under the tabs and balances made later.
  page->SetAsLastSibling();
  auto* back = page->AddComponent<engine::Image>();
  back->color = kPage;
  Stretched(page);
  page->SetActive(false);

  if (!box.TextMainChest || !box.UIMainChest || !box.CountKeys || !box.UISliderLootBox) return;
  // The header under the top bar: back, the box with its title and count, skip all, and open or
  // skip in one place (only one of them shows at a time).
  Action(page, "Back", "Back", kTopLeft, {240, kTouch}, {kEdge, -kHeaderTop}, [ref] {
    if (ref) ref->CloseLootBox();
  });
  Place(box.UIMainChest, kTopLeft, {kTouch, kTouch}, {300, -kHeaderTop});
  box.UIMainChest->GetComponent<engine::Image>()->preserveAspect = true;
  if (GameObject* lid = box.UIMainChest->FindChild("Lid")) lid->SetActive(false);
  Place(box.TextMainChest, kTopLeft, {320, 76}, {455, -kHeaderTop});
  if (auto* t = box.TextMainChest->GetComponent<engine::Text>()) {
    t->fontSize = 46;
    t->alignment = engine::TextAnchor::MiddleLeft;
  }
  Place(Label(page, "CountCaption", "Boxes:", 34, engine::TextAnchor::MiddleLeft, Theme::Muted()),
        kTopLeft, {130, 56}, {455, -kHeaderTop - 78});
  Place(box.CountKeys, kTopLeft, {180, 56}, {590, -kHeaderTop - 78});
  if (auto* t = box.CountKeys->GetComponent<engine::Text>()) {
    t->fontSize = 34;
    t->alignment = engine::TextAnchor::MiddleLeft;
  }

  // The reel across the page: a masked window with a marker at its centre. The reel's own
  // position is moved by the loot box system; a holder takes off the 70 units of height it always
  // adds.
  GameObject* window = AcrossTop(Panel(page, "ReelWindow", Theme::Panel()), kEdge, kEdge,
                                 kHeaderTop + kTouch + 16, 170);
  window->AddComponent<engine::RectMask2D>();
  GameObject* holder = Place(Element(window, "Holder"), kCenter, {0, 0}, {0, -70});
  Adopt(box.UISliderLootBox, holder);
  auto* reel = engine::ui::RectOf(box.UISliderLootBox);
  reel->Place(kCenter, {64 * kReelStep, 150}, {328, 70});  // where each reveal starts
  reel->pivot = {0, 0.5f};
  for (size_t k = 0; k < box.RoolSlots.size(); ++k) {
    GameObject* pic = box.RoolSlots[k];
    Place(pic, {0, 0.5f}, {kReelPicture, kReelPicture}, {k * kReelStep - 50, 0});
    auto* image = pic->GetComponent<engine::Image>();
    image->preserveAspect = true;
    image->sprite = engine::Sprite::Load(box.ImgLoot[k % box.ImgLoot.size()].name);
  }
  Place(Picture(window, "Marker", Theme::Accent()), kCenter, {6, 170});

  // Prize places: as many to a row as the width holds, in a list that scrolls down to the
  // bottom of the screen, so a box of 50 shows every one of them; places the box does not fill
  // stay invisible.
  engine::ScrollRect* view = engine::ui::CreateScrollView(page, "PrizeView");
  engine::ui::RectOf(view->gameObject())->Stretch(kEdge, 24, kEdge, kHeaderTop + kTouch + 200);
  GameObject* places = view->content.get()->gameObject();
  auto* grid = places->GetComponent<engine::LayoutGroup>();
  grid->kind = engine::LayoutGroup::Kind::Grid;
  grid->cellSize = {300, 124};
  grid->spacing = 8;
  auto* fit = places->AddComponent<ColumnFit>();
  fit->minWidth = 300;
  fit->spacing = grid->spacing;
  fit->onFit = [grid = engine::Ref<engine::LayoutGroup>(grid)](int columns, float width) {
    if (!grid) return;
    grid->columns = columns;
    grid->cellSize.x = width;
  };
  for (GameObject* place : box.BoxSlots) {
    Adopt(place, places);
    GameObject* open = place->FindChild("Open");
    Stretched(open);
    GameObject* picture = open->FindChild("Picture");
    Place(picture, {0, 0.5f}, {96, 96}, {14, 0});
    picture->GetComponent<engine::Image>()->preserveAspect = true;
    GameObject* name = open->FindChild("Name");
    engine::ui::RectOf(name)->Stretch(118, 2, 8, 2);
    if (auto* t = name->GetComponent<engine::Text>()) {
      t->fontSize = 34;
      t->color = Theme::Light();
      t->alignment = engine::TextAnchor::MiddleLeft;
    }
    SetColor(place->FindChild("Locked"), Color::Hex(0x000000, 0));
  }

  ButtonOnGroup(box.UIBtnOpenChest, "Open", [boxRef] {
    if (boxRef) boxRef->StartLootBox();
  });
  Place(box.UIBtnOpenChest, kTopRight, {300, kTouch}, {-kEdge, -kHeaderTop});
  ButtonOnGroup(box.UIBtnSkip, "Skip", [boxRef] {
    if (boxRef) boxRef->BSkipOne();
  });
  Place(box.UIBtnSkip, kTopRight, {300, kTouch}, {-kEdge, -kHeaderTop});
  Action(
      page, "SkipAll", "Skip all", kTopRight, {300, kTouch}, {-kEdge - 316, -kHeaderTop},
      [boxRef] {
        if (boxRef) boxRef->BSkipAll();
      },
      34);
}

// Every possible prize as a small picture with an information button, and the card they open.
void BuildPrizeInfo(GameObject* page, GameObject* canvas, LootBoxSystem& box) {
  auto* info = box.gameObject()->GetComponent<ShowPickItem>();
  GameObject* card = canvas->FindChild("PrizeCard");
  if (!info || !card || !info->UIShowItemImg || !info->UIShowItemName || !info->UIShowItemText)
    return;
  const engine::Ref<ShowPickItem> ref(info);
  const float top = kBoxTop + kBoxCardHeight + 16;
  Place(Label(page, "PrizesCaption", "What a box can hold (tap for details)", 34,
              engine::TextAnchor::MiddleLeft, Theme::Muted()),
        kTopLeft, {1200, 50}, {24, -top});
  engine::ScrollRect* view = engine::ui::CreateScrollView(page, "PrizeList");
  engine::ui::RectOf(view->gameObject())->Stretch(24, kBoxBottom, 24, top + 56);
  GameObject* prizes = view->content.get()->gameObject();
  prizes->name = "Prizes";
  auto* grid = prizes->GetComponent<engine::LayoutGroup>();
  grid->kind = engine::LayoutGroup::Kind::Grid;
  grid->cellSize = {kPrizeButton, kPrizeButton};
  grid->spacing = 12;
  const auto& table = LootBoxSystem::Table();
  for (size_t k = 0; k < table.size() && k < box.ImgLoot.size(); ++k) {
    GameObject* b = Button(prizes, "Prize" + std::to_string(k), "", 34);
    b->GetComponent<engine::Image>()->color = Theme::Panel();
    GameObject* pic = Place(Picture(b, "Picture"), kCenter, {112, 112});
    pic->GetComponent<engine::Image>()->sprite = engine::Sprite::Load(box.ImgLoot[k].name);
    OnClick(b, [ref, k] {
      if (ref) ref->OpenShowItem(static_cast<int>(k));
    });
  }
  // The card: a shade over the menu with a panel holding the picture, the name and the amount.
  card->SetAsLastSibling();
  Stretched(card);
  card->AddComponent<engine::Image>()->color = Color::Hex(0x000000, 0.6f);
  GameObject* panel = Place(Panel(card, "Box", Theme::Panel()), kCenter, {700, 560});
  for (GameObject* part : {info->UIShowItemImg, info->UIShowItemName, info->UIShowItemText})
    part->SetParent(panel, false);
  Place(info->UIShowItemImg, kTop, {200, 200}, {0, -40});
  if (auto* image = info->UIShowItemImg->GetComponent<engine::Image>())
    image->preserveAspect = true;
  const float ys[] = {-270, -340}, sizes[] = {44, 32};
  GameObject* texts[] = {info->UIShowItemName, info->UIShowItemText};
  for (int i = 0; i < 2; ++i) {
    Place(texts[i], kTop, {640, 60}, {0, ys[i]});
    if (auto* t = texts[i]->GetComponent<engine::Text>()) {
      t->fontSize = sizes[i];
      t->color = Theme::Light();
      t->alignment = engine::TextAnchor::MiddleCenter;
    }
  }
  Action(panel, "Close", "Close", kBottom, {260, 90}, {0, 30}, [ref] {
    if (ref) ref->CloseShowItem();
  });
  card->SetActive(false);
}

}  // namespace

void BuildLootBoxScreens(UIMenu& menu, GameObject* canvas, GameObject* inventory) {
  auto* box = menu.gameObject()->GetComponent<LootBoxSystem>();
  if (!box) return;
  const auto& table = LootBoxSystem::Table();
  box->ImgLoot.resize(table.size());
  for (size_t k = 0; k < table.size(); ++k) box->ImgLoot[k] = LootPicture(table[k].name);
  box->ImgChests.assign(5, engine::PictureRef{"sprites/menu/chest.svg"});
  box->ImgClear = {"sprites/menu/unknown.svg"};
  if (inventory) BuildBoxPage(menu, inventory, *box);
  BuildOverlay(menu, canvas, *box);
  if (menu.InvChest) BuildPrizeInfo(menu.InvChest.get(), canvas, *box);
}
