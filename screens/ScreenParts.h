#pragma once
// Pieces the menu's screens are built from, on top of the menu widget vocabulary: full-screen
// pages, buttons with their handler, tab rows, "coming soon" notes, count rows.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screens/MenuWidgets.h"
#include "screens/UIMenu.h"

namespace screen_ui {

using namespace menu_ui;

// The menu's frame: the top bar (main tabs, balances, settings) takes the upper kTopBar units of
// the screen over every page; a page's row of sub-tabs (Tabs) the lower kSubTabRow.
constexpr float kTopBar = 180;
constexpr float kSubTabRow = 170;

GameObject* Stretched(GameObject* go);
// A full-screen page with the menu's background, hidden until the switcher shows it.
GameObject* Page(GameObject* parent, const std::string& name);
// A page that exists already somewhere in the scene, moved under `parent` (its layout kept).
GameObject* Adopt(GameObject* page, GameObject* parent);
// A button with its handler; its size and label are raised to the touch and text floors.
GameObject* Action(GameObject* parent, const std::string& name, const std::string& label,
                   Vector2 at, Vector2 size, Vector2 position, std::function<void()> onClick,
                   float fontSize = 34);
// A row of tab buttons along the bottom left, inside the lower kSubTabRow units, touch-sized;
// every tab `width` wide, or as wide as the longest name needs on one line.
void Tabs(GameObject* parent, const std::string& name,
          const std::vector<std::pair<std::string, std::function<void()>>>& tabs,
          float width = 220);
GameObject* ComingSoon(GameObject* page, const std::string& what);
// A notice, hidden: a dimmed screen that takes every press, with a panel, its title, its text
// and one button.
GameObject* Notice(GameObject* parent, const std::string& name, const std::string& title,
                   const std::string& body, const std::string& button,
                   std::function<void()> onClose);
// Makes a plain group node (Image + CanvasGroup) a button with a label.
void ButtonOnGroup(GameObject* group, const std::string& label, std::function<void()> onClick,
                   float fontSize = 34);

// Captions of the five weapon classes and the seven tower ammunition types, in the menu's
// counter order.
extern const std::vector<std::string> kGunClasses;
extern const std::vector<std::string> kGunCaptions;
extern const std::vector<std::string> kTowerAmmoTypes;
// The catalog's names of the tower ammunition types, on one line each.
const std::vector<std::string>& TowerAmmoCaptions();

constexpr float kRow = 42;
// A caption and a right-aligned number per row, from `top` down; returns the numbers.
std::vector<UIMenu::Panel> CountRows(GameObject* panel, const std::vector<std::string>& captions,
                                     float top);

}  // namespace screen_ui
