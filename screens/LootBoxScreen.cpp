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
#include "platform/render/ScrollRect.h"
#include "platform/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/ShowPickItem.h"
#include "screens/UIMenu.h"

namespace {

using namespace screen_ui;
using BoxRef = engine::Ref<LootBoxSystem>;

constexpr float kReelStep = 131;  // picture 63 then stops under the marker (reel at -8319..-8210)
constexpr float kReelPicture = 120;

void SetColor(GameObject* go, Color c) {
  if (auto* image = go ? go->GetComponent<engine::Image>() : nullptr) image->color = c;
}

void BuildBoxPage(UIMenu& menu, GameObject* inventory, LootBoxSystem& box) {
  const engine::Ref<UIMenu> ref(&menu);
  GameObject* page = Stretched(Element(inventory, "Boxes"));
  page->SetActive(false);
  menu.InvChest = page;
  for (int i = 0; i < 5; ++i) {
    GameObject* card = Place(Panel(page, "Chest" + std::to_string(i), Theme::Panel()), kTopLeft,
                             {320, 460}, {70 + i * 360.0f, -130});
    Place(Label(card, "Title", "Chest " + std::to_string(i + 1), 38), kTop, {300, 60}, {0, -16});
    GameObject* picture = Place(Picture(card, "Picture"), kTop, {180, 180}, {0, -80});
    picture->GetComponent<engine::Image>()->sprite = engine::Sprite::Load("sprites/menu/chest.svg");
    Place(Label(card, "Prizes", std::to_string(LootBoxSystem::PrizesPerBox[i]) + " prizes", 28,
                engine::TextAnchor::MiddleCenter, Theme::Muted()),
          kTop, {300, 44}, {0, -270});
    // The count the loot box system writes ("-" when there is none).
    if (i < static_cast<int>(box.BtnKeyCount.size()) && box.BtnKeyCount[i]) {
      GameObject* count = Adopt(box.BtnKeyCount[i], card);
      Place(count, kTop, {300, 44}, {0, -316});
      if (auto* t = count->GetComponent<engine::Text>()) {
        t->fontSize = 30;
        t->alignment = engine::TextAnchor::MiddleCenter;
        t->color = Theme::Light();
      }
    }
    Action(card, "Open", "Open", kBottom, {260, 84}, {0, 24}, [ref, i] {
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
  Place(box.TextMainChest, kTop, {800, 70}, {0, -110});
  if (auto* t = box.TextMainChest->GetComponent<engine::Text>()) t->fontSize = 46;
  Place(box.UIMainChest, kTopLeft, {200, 200}, {80, -110});
  box.UIMainChest->GetComponent<engine::Image>()->preserveAspect = true;
  if (GameObject* lid = box.UIMainChest->FindChild("Lid")) lid->SetActive(false);
  Place(box.CountKeys, kTopLeft, {200, 44}, {80, -320});

  // The reel: a masked window with a marker at its centre. The reel's own position is moved by
  // the loot box system; a holder takes off the 70 units of height it always adds.
  GameObject* window =
      Place(Panel(page, "ReelWindow", Theme::Panel()), kTop, {1600, 170}, {0, -400});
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

  // Prize places: five to a row in a list that scrolls, so a box of 50 shows every one of them;
  // places the box does not fill stay invisible.
  engine::ScrollRect* view = engine::ui::CreateScrollView(page, "PrizeView");
  Place(view->gameObject(), kTop, {1560, 330}, {0, -586});
  GameObject* places = view->content.get()->gameObject();
  auto* grid = places->GetComponent<engine::LayoutGroup>();
  grid->kind = engine::LayoutGroup::Kind::Grid;
  grid->columns = 5;
  grid->cellSize = {296, 124};
  grid->spacing = 8;
  for (GameObject* place : box.BoxSlots) {
    Adopt(place, places);
    GameObject* open = place->FindChild("Open");
    Stretched(open);
    GameObject* picture = open->FindChild("Picture");
    Place(picture, {0, 0.5f}, {96, 96}, {14, 0});
    picture->GetComponent<engine::Image>()->preserveAspect = true;
    GameObject* name = open->FindChild("Name");
    Place(name, {0, 0.5f}, {176, 120}, {118, 0});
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
  Place(box.UIBtnOpenChest, kTopRight, {320, 135}, {-80, -108});
  ButtonOnGroup(box.UIBtnSkip, "Skip", [boxRef] {
    if (boxRef) boxRef->BSkipOne();
  });
  Place(box.UIBtnSkip, kTopRight, {320, 135}, {-80, -252});
  Action(
      page, "SkipAll", "Skip all", kTopRight, {320, 135}, {-420, -252},
      [boxRef] {
        if (boxRef) boxRef->BSkipAll();
      },
      34);
  Action(page, "Back", "Back", {0, 0}, {300, 136}, {40, 20}, [ref] {
    if (ref) ref->CloseLootBox();
  });
}

// Every possible prize as a small picture with an information button, and the card they open.
void BuildPrizeInfo(GameObject* page, GameObject* canvas, LootBoxSystem& box) {
  auto* info = box.gameObject()->GetComponent<ShowPickItem>();
  GameObject* card = canvas->FindChild("PrizeCard");
  if (!info || !card || !info->UIShowItemImg || !info->UIShowItemName || !info->UIShowItemText)
    return;
  const engine::Ref<ShowPickItem> ref(info);
  Place(Label(page, "PrizesCaption", "What a box can hold (tap for details)", 28,
              engine::TextAnchor::MiddleLeft, Theme::Muted()),
        kTopLeft, {1200, 44}, {70, -610});
  const auto& table = LootBoxSystem::Table();
  constexpr int kColumns = 21;
  for (size_t k = 0; k < table.size() && k < box.ImgLoot.size(); ++k) {
    GameObject* b = Place(Button(page, "Prize" + std::to_string(k), "", 20), kTopLeft, {64, 64},
                          {70 + (k % kColumns) * 80.0f, -670 - (k / kColumns) * 80.0f});
    b->GetComponent<engine::Image>()->color = Theme::Panel();
    GameObject* pic = Stretched(Picture(b, "Picture"));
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
