#include "screens/MenuDetails.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/DisplayNames.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/UIMenu.h"

namespace {

using namespace screen_ui;
using MenuRef = engine::Ref<UIMenu>;

constexpr float kTouch = 136;  // the touch floor (48 dp) with a unit to spare

// A dimmed overlay that takes every press behind it, with a centred box and its title; hidden.
GameObject* Overlay(GameObject* parent, const std::string& name, Vector2 box,
                    const std::string& title) {
  GameObject* dim = Stretched(Panel(parent, name, Color::Hex(0x000000, 0.7f)));
  dim->GetComponent<engine::Image>()->cornerRadius = 0;
  GameObject* b = Place(Panel(dim, "Box", Theme::Panel()), kCenter, box);
  Place(Label(b, "Title", title, 52), kTop, {box.x - 100, 80}, {0, -24});
  dim->SetActive(false);
  return dim;
}

// The whole number at the start of a catalog text ("1.15/s" reads 1.15), or nothing.
bool NumberOf(const std::string& text, float& out) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;  // "Infinity" is no number
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end != text.c_str();
}

std::string Short(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// "a to b" over the towers' values of one field, or the one value when they agree.
std::string Span(const std::vector<const TowerSaved*>& towers, std::string TowerSaved::*field) {
  bool any = false;
  float lo = 0, hi = 0;
  std::string word;  // what the catalog says where it gives no number ("Infinity ∞")
  for (const TowerSaved* t : towers) {
    float v = 0;
    if (!NumberOf(t->*field, v)) {
      if (word.empty()) word = t->*field;
      continue;
    }
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
  if (!any) return word.empty() ? "\u2014" : word;
  return lo == hi ? Short(lo) : Short(lo) + " to " + Short(hi);
}

void BuildTowerDetails(UIMenu& menu, GameObject* canvas) {
  const MenuRef ref(&menu);
  GameObject* panel = Overlay(canvas, "TowerDetails", {1500, 860}, "Towers");
  GameObject* box = panel->FindChild("Box");
  Place(Label(box, "Intro",
              "A tower goes on a place of its own class. Every tower fires from the one shared "
              "pool of tower ammunition, in the order set for its class.",
              34, engine::TextAnchor::UpperCenter, Theme::Muted()),
        kTop, {1380, 100}, {0, -116});
  const char* classes[] = {"LowTower", "MiddleTower", "RangeTower"};
  for (int c = 0; c < 3; ++c) {
    std::vector<const TowerSaved*> towers;
    for (const TowerSaved& t : ItemCatalog::Towers())
      if (t.TypeTower == classes[c]) towers.push_back(&t);
    std::string name = DisplayNames::TowerClass(classes[c]);
    GameObject* row =
        Place(Panel(box, std::string("Class") + classes[c], Color::Hex(0x000000, 0.25f)), kTop,
              {1400, 130}, {0, -240 - c * 146.0f});
    Place(Label(row, "Name", name, 42, engine::TextAnchor::MiddleLeft), kTopLeft, {300, 130},
          {30, 0});
    std::string stats = std::to_string(towers.size()) + " towers: hit points " +
                        Span(towers, &TowerSaved::VisualHp) + ", range " +
                        Span(towers, &TowerSaved::VisualAttackRange) + ", guns " +
                        Span(towers, &TowerSaved::VisualGunsCount) + ", " +
                        Span(towers, &TowerSaved::VisualAttackSpeed) + " shots a second";
    Place(Label(row, "Stats", stats, 34, engine::TextAnchor::MiddleLeft, Theme::Light()), kTopLeft,
          {1040, 130}, {340, 0});
  }
  Action(box, "Close", "Close", kBottom, {360, kTouch}, {0, 24}, [ref] {
    if (ref) ref->CloseTurretDetails();
  });
  menu.uiTowerDetails = panel;
}

void BuildAmmoDetails(UIMenu& menu, GameObject* canvas) {
  const MenuRef ref(&menu);
  GameObject* panel = Overlay(canvas, "AmmoDetails", {1600, 920}, "Tower ammunition");
  GameObject* box = panel->FindChild("Box");
  const std::vector<std::string>& captions = TowerAmmoCaptions();
  for (size_t k = 0; k < kTowerAmmoTypes.size(); ++k) {
    const std::string& type = kTowerAmmoTypes[k];
    std::string what;
    for (const TowerAmmoSaved& a : ItemCatalog::TowerAmmo())
      if (a.NameType == type) what = a.VisualDescription;
    GameObject* row = Place(Element(box, "Ammo_" + type), kTop, {1540, 84},
                            {0, -116 - static_cast<float>(k) * 88});
    GameObject* picture = Place(Picture(row, "Picture"), kTopLeft, {72, 72}, {20, -6});
    picture->GetComponent<engine::Image>()->sprite =
        engine::Sprite::Load("sprites/defense/ammo_" + type + ".svg");
    Place(Label(row, "Name", k < captions.size() ? captions[k] : type, 36,
                engine::TextAnchor::MiddleLeft),
          kTopLeft, {340, 84}, {110, 0});
    Place(Label(row, "Text", what, 34, engine::TextAnchor::MiddleLeft, Theme::Light()), kTopLeft,
          {1080, 84}, {460, 0});
  }
  Action(box, "Close", "Close", kBottom, {360, kTouch}, {0, 24}, [ref] {
    if (ref) ref->CloseAmmoDetails();
  });
  menu.uiAmmoDetails = panel;
}

// The weapon page's class lists are the menu's class pages: a class button shows its list (and
// the class's first weapon in the preview), the other lists hide.
void WireWeaponClasses(UIMenu& menu) {
  GameObject* weapons = menu.InvGun.get();
  if (!weapons) return;
  const MenuRef ref(&menu);
  const char* rows[] = {"AllMelee",   "AllPistol", "AllRifle",
                        "AllShotgun", "AllSniper", "AllSpecial"};
  UIMenu::Panel* pages[] = {&menu.uiInvMelee,   &menu.uiInvPistol, &menu.uiInvRifle,
                            &menu.uiInvShotgun, &menu.uiInvSniper, &menu.uiInvSpecial};
  for (int k = 0; k < 6; ++k) {
    GameObject* row = weapons->FindChild(rows[k]);
    if (!row) continue;
    *pages[k] = row->FindChild("Cards");
    if (auto* tab = row->FindChild("Tab"))
      tab->GetComponent<engine::Button>()->onClick.AddListener([ref, k] {
        if (ref) ref->OpenInvenoryGun(k);
      });
  }
  // The loadout picker's accept closes it onto the base defense start, where the loadout shows.
  if (GameObject* accept = menu.BtnAcceptWeapon.get())
    if (auto* button = accept->GetComponent<engine::Button>())
      button->onClick.AddListener([ref] {
        if (!ref) return;
        ref->OpenSlotPickWeapon(99);
        ref->OpenMenu(1);
        ref->OpenGameMode(1);
      });
}

}  // namespace

void BuildDetailPanels(UIMenu& menu, GameObject* canvas) {
  const MenuRef ref(&menu);
  BuildTowerDetails(menu, canvas);
  BuildAmmoDetails(menu, canvas);
  auto openTowers = [ref] {
    if (ref) ref->OpenTurretDetails();
  };
  auto openAmmo = [ref] {
    if (ref) ref->OpenAmmoDetails();
  };
  // The towers page: under the tower preview. The base defense start page: About towers along the
  // bottom after Back and Weapons, About ammo in the ammunition's header at the right.
  if (GameObject* towers = menu.InvTurret.get())
    Action(towers, "AboutTowers", "About towers", {1, 0}, {480, kTouch}, {-24, 190}, openTowers);
  WireWeaponClasses(menu);
  if (GameObject* defense = menu.GameMode2.get()) {
    Action(defense, "AboutTowers", "About towers", {0, 0}, {300, 140}, {466, 24}, openTowers);
    Action(defense, "AboutAmmo", "About ammo", kTopRight, {290, 140}, {-24 - 8, -kTopBar - 28},
           openAmmo);
  }
}

void BuildCoinShortcuts(UIMenu& menu, GameObject* balances) {
  if (!balances) return;
  const MenuRef ref(&menu);
  // A tile per balance, its caption over its amount, in a row of cells of 164 by the bar's
  // height. The Zoded and Ruby tiles are themselves buttons that open the shop at its offers, a
  // "+" in the corner saying so; Candy is only earned.
  if (auto* image = balances->GetComponent<engine::Image>()) image->color = Color::Hex(0, 0);
  const struct {
    const char* balance;
    const char* shortcut;
    int type;
  } cells[] = {{"Zoded", "AddZoded", 1}, {"Ruby", "AddRuby", 0}, {"Candy", nullptr, -1}};
  for (int i = 0; i < 3; ++i) {
    const auto& c = cells[i];
    const int type = c.type;
    GameObject* cell = nullptr;
    if (c.shortcut) {
      cell = Action(
          balances, c.shortcut, "+", kTopLeft, {164, 1}, {i * 172.0f, 0},
          [ref, type] {
            if (ref) ref->OpenGiveCoins(type);
          },
          44);
      if (GameObject* plus = cell->FindChild("Text")) {
        Place(plus, kTopRight, {40, 48}, {-4, -14});
        if (auto* t = plus->GetComponent<engine::Text>()) t->color = Theme::Accent();
      }
    } else {
      cell = Panel(balances, std::string(c.balance) + "Cell", Color::Hex(0, 0));
    }
    cell->GetComponent<engine::Image>()->color = Theme::Track();
    engine::ui::RectOf(cell)->anchorMin = {0, 0};  // the bar's full height
    engine::ui::RectOf(cell)->anchorMax = {0, 1};
    engine::ui::RectOf(cell)->pivot = {0, 0.5f};
    engine::ui::RectOf(cell)->sizeDelta = {164, 0};
    engine::ui::RectOf(cell)->anchoredPosition = {i * 172.0f, 0};
    if (GameObject* caption = balances->FindChild(std::string(c.balance) + "Caption")) {
      caption->SetParent(cell, false);
      Place(caption, kTopLeft, {116, 48}, {6, -14});  // "Zoded" takes 108, the "+" the rest
      if (auto* t = caption->GetComponent<engine::Text>()) {
        t->fontSize = 34;
        t->alignment = engine::TextAnchor::MiddleCenter;
      }
    }
    if (GameObject* amount = balances->FindChild(c.balance)) {
      amount->SetParent(cell, false);
      Place(amount, kBottom, {152, 60}, {0, 14});
      if (auto* t = amount->GetComponent<engine::Text>()) {
        t->fontSize = 38;  // six digits
        t->alignment = engine::TextAnchor::MiddleCenter;
      }
    }
  }
}

void BuildRatingControls(UIMenu& menu, GameObject* canvas, GameObject* rating) {
  if (!rating) return;
  const MenuRef ref(&menu);
  // Under the top bar, at the right.
  Action(rating, "Refresh", "Refresh", kTopRight, {300, kTouch}, {-24, -kTopBar - 24}, [ref] {
    if (ref) ref->RefreshRating();
  });
  Action(rating, "Calendar", "Calendar", kTopRight, {300, kTouch}, {-348, -kTopBar - 24}, [ref] {
    if (ref) ref->OpenFakeCalendar();
  });
  // The reset deletes the whole account: it is asked for once more.
  GameObject* confirm = Overlay(canvas, "ResetAccount", {1100, 600}, "Delete all progress?");
  GameObject* box = confirm->FindChild("Box");
  Place(Label(box, "Text",
              "Coins, weapons, towers, skins and levels are deleted and the game closes. "
              "It cannot be undone.",
              34, engine::TextAnchor::UpperCenter, Theme::Light()),
        kTop, {980, 200}, {0, -150});
  engine::Ref<GameObject> confirmRef(confirm);
  Action(box, "Keep", "Keep it", kBottom, {380, kTouch}, {-220, 40}, [confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  });
  Action(box, "Delete", "Delete", kBottom, {380, kTouch}, {220, 40}, [ref] {
    if (ref) ref->ClearRAM();
  });
  Action(rating, "ResetAccount", "Reset account", {0, 0}, {420, kTouch}, {24, 24}, [confirmRef] {
    if (!confirmRef) return;
    confirmRef->SetAsLastSibling();
    confirmRef->SetActive(true);
  });
}
