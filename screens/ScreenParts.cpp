/*
 * Small builders for menu pieces: a node is made or taken over, anchored with a size and an
 * offset, and in most cases handed back so that calls can nest. Pages and notices come out
 * inactive, and whoever shows them has to activate them. Tab rows and notices get their buttons
 * through Action, which applies the size floors, while ButtonOnGroup works on a node that is
 * already there.
 */
#include "screens/ScreenParts.h"

#include <algorithm>

#include "foundation/DisplayNames.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/Text.h"

namespace screen_ui {

const std::vector<std::string> kGunClasses = {"Pistol", "Rifle", "Shotgun", "Sniper", "Special"};
// A copy made during static initialisation, which runs top to bottom within one source file, so it
// must stay below kGunClasses.
const std::vector<std::string> kGunCaptions = kGunClasses;
// The order matters as well as the names: the shop hands a type's index to the ammunition preview,
// so DMG_Slow has to stay at 2.
const std::vector<std::string> kTowerAmmoTypes = {"DMG_1", "DMG_2",   "DMG_Slow",   "DMG_Poison",
                                                  "DMG_3", "DMG_AOE", "DMG_Through"};
const std::vector<std::string>& TowerAmmoCaptions() {
  // Filled on the first call and kept from then on, so a display name that changes later does not
  // show here.
  static const std::vector<std::string> captions = [] {
    std::vector<std::string> out;
    for (const std::string& type : kTowerAmmoTypes) out.push_back(DisplayNames::TowerAmmo(type));
    return out;
  }();
  return captions;
}

GameObject* Stretched(GameObject* go) {
  engine::ui::RectOf(go)->Stretch();
  return go;
}

GameObject* Page(GameObject* parent, const std::string& name) {
  GameObject* page = Stretched(Panel(parent, name, kPage));
  page->GetComponent<engine::Image>()->cornerRadius = 0;
  page->SetActive(false);
  return page;
}

GameObject* Adopt(GameObject* page, GameObject* parent) {
  // A missing page comes back as null, so a caller that chains on the result has to check the page
  // first.
  if (!page) return nullptr;
  page->SetParent(parent, false);
  return page;
}

GameObject* Action(GameObject* parent, const std::string& name, const std::string& label,
                   Vector2 at, Vector2 size, Vector2 position, std::function<void()> onClick,
                   float fontSize) {
  // Never under the floors: a button a thumb can hit, a label a player can read.
  GameObject* b = Place(Button(parent, name, label, engine::ui::TextSize(fontSize)), at,
                        engine::ui::TouchSize(size), position);
  OnClick(b, std::move(onClick));
  return b;
}

void Tabs(GameObject* parent, const std::string& name,
          const std::vector<std::pair<std::string, std::function<void()>>>& tabs, float width) {
  // Along the bottom, inside the lower kSubTabRow units, from the left edge; every tab as wide
  // as the longest name needs on one line.
  constexpr float kGap = 12, kHeight = 140, kPadding = 24 + 4;  // the label's inset, and a spare
  GameObject* row =
      Place(Element(parent, name), {0, 0}, {0, kHeight}, {24, (kSubTabRow - kHeight) / 2});
  std::vector<GameObject*> buttons;
  for (const auto& [label, onClick] : tabs) {
    // The label doubles as the node's name, by which the shop finds its tabs again. The position
    // is provisional, since a later label can still widen all of them: a text 210 wide raises 220
    // to 238.
    buttons.push_back(Action(row, label, label, {0, 0.5f}, {width, kHeight}, {0, 0}, onClick));
    if (auto* text = buttons.back()->GetComponentInChildren<engine::Text>())
      width = std::max(width, text->PreferredSize().x + kPadding);
  }
  // Second pass, now that the final width is known. At 220 wide the tabs start at 0, 232 and 464.
  for (size_t i = 0; i < buttons.size(); ++i)
    Place(buttons[i], {0, 0.5f}, {width, kHeight}, {static_cast<float>(i) * (width + kGap), 0});
  // No gap follows the last tab: three tabs of 220 make 3 * 232 - 12 = 684.
  engine::ui::RectOf(row)->sizeDelta = {static_cast<float>(buttons.size()) * (width + kGap) - kGap,
                                        kHeight};
}

GameObject* Notice(GameObject* parent, const std::string& name, const std::string& title,
                   const std::string& body, const std::string& button,
                   std::function<void()> onClose) {
  GameObject* dim = Stretched(Panel(parent, name, Color::Hex(0x000000, 0.6f)));
  dim->GetComponent<engine::Image>()->cornerRadius = 0;  // catches every press behind it
  GameObject* box = Place(Panel(dim, "Box", Theme::Panel()), kCenter, {1000, 520});
  Place(Label(box, "Title", title, 52), kTop, {920, 90}, {0, -40});
  Place(Label(box, "Text", body, 34, engine::TextAnchor::UpperCenter, Theme::Light()), kTop,
        {880, 220}, {0, -150});
  // The button only runs onClose; hiding the notice is left to that handler.
  Action(box, "Close", button, kBottom, {360, engine::ui::kMinTouch}, {0, 40}, std::move(onClose));
  dim->SetActive(false);
  return dim;
}

GameObject* ComingSoon(GameObject* page, const std::string& what) {
  return Place(Label(page, "ComingSoon", what + " is coming soon.", 40,
                     engine::TextAnchor::MiddleCenter, Theme::Muted()),
               kCenter, {1200, 120});
}

void ButtonOnGroup(GameObject* group, const std::string& label, std::function<void()> onClick,
                   float fontSize) {
  if (!group) return;
  // The Image is optional: without one the group keeps its look but still gets the handler and the
  // label.
  if (auto* image = group->GetComponent<engine::Image>()) {
    image->color = Theme::Accent();
    image->cornerRadius = 14;
  }
  group->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
  Stretched(Label(group, "Text", label, fontSize, engine::TextAnchor::MiddleCenter, Theme::Ink()));
}

// Row i lies i * kRow below top, so a top of -100 gives -100, -142, -184. The numbers come back in
// the order of the captions, and callers match them by index.
std::vector<UIMenu::Panel> CountRows(GameObject* panel, const std::vector<std::string>& captions,
                                     float top) {
  std::vector<UIMenu::Panel> out;
  for (size_t i = 0; i < captions.size(); ++i) {
    float y = top - static_cast<float>(i) * kRow;
    // The suffix keeps the plain caption free as the name of the number's node.
    Place(Label(panel, captions[i] + "Caption", captions[i], 34, engine::TextAnchor::MiddleLeft,
                Theme::Muted()),
          kTopLeft, {300, kRow}, {24, y});
    out.emplace_back(Place(Label(panel, captions[i], "0", 34, engine::TextAnchor::MiddleRight),
                           kTopRight, {160, kRow}, {-24, y}));
  }
  return out;
}

}  // namespace screen_ui
