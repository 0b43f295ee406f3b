#pragma once
// The seam between the inventory and the menu's screen objects. The inventory's drawing
// operations work on whatever objects they are handed (children by position, shown or hidden)
// and leave widget work to these interfaces, which the screen components implement:
//
//   IMenuPages        the menu component beside the account (UIMenu): page switches, notices
//   IBalanceLabels    the balance label component (UIText)
//   IWeaponCardView   the view of a weapon card (VisualSlot)
//   ITowerCardView    the view of a tower card (VisualSlotTower)
//   ISkinCardView     the view of a skin card (VisualSlotSkinPlayer)
//   IInventoryPainter texts, pictures, colours and button states of plain widgets
//
// Every reference may be missing: the data side of each operation runs without any screen.
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Records.h"

class InventoryController;
struct SimpleItem;
struct TowerSaved;
struct SkinPlayer;

// Colour as red, green, blue, opacity in 0-255.
struct UiColor {
  int r = 255, g = 255, b = 255, a = 255;
  bool operator==(const UiColor&) const = default;
};

class IMenuPages {
 public:
  virtual ~IMenuPages() = default;
  virtual void UIOpenWelcome() = 0;
  virtual void UIOpenUpdateInfo() = 0;
  virtual void OpenMenu(int idMenu) = 0;
  virtual void OpenShop(int idShop) = 0;
  virtual void OpenSlotPickWeapon(int idMenu) = 0;
};

class IBalanceLabels {
 public:
  virtual ~IBalanceLabels() = default;
  virtual void UIMoneyZoded() = 0;
  virtual void UIMoneyRuby() = 0;
  virtual void UIMoneyCandy() = 0;
};

class IWeaponCardView {
 public:
  virtual ~IWeaponCardView() = default;
  virtual void ShowWeapon(InventoryController* controller, const std::string& NameItem,
                          const SimpleItem& item) = 0;
};

class ITowerCardView {
 public:
  virtual ~ITowerCardView() = default;
  virtual void ShowTower(InventoryController* controller, const TowerSaved& tower) = 0;
};

class ISkinCardView {
 public:
  virtual ~ISkinCardView() = default;
  virtual void ShowSkin(InventoryController* controller, const SkinPlayer& skin) = 0;
};

// Widget work on plain screen objects (the widget may sit on the object or below it).
class IInventoryPainter {
 public:
  virtual ~IInventoryPainter() = default;
  virtual void SetText(engine::GameObject& target, const std::string& text) = 0;
  virtual void SetPicture(engine::GameObject& target, const engine::PictureRef& picture) = 0;
  virtual void SetColor(engine::GameObject& target, UiColor color) = 0;  // picture colour
  virtual void SetShadowColor(engine::GameObject& target, UiColor color) = 0;
  virtual void SetButtonState(engine::GameObject& target, float opacity, bool usable) = 0;
};

// The painter the inventory draws with; none by default (drawing then only shows and hides).
void SetInventoryPainter(IInventoryPainter* painter);
IInventoryPainter* InventoryPainter();
