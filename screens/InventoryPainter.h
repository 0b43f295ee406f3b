#pragma once
// The inventory's drawing through the UI widgets:
//   texts, pictures  the Text or Image on the object or below it (a button's label, a card's
//                    picture); an empty or unreadable picture hides its Image
//   picture colour   the object's own Image
//   shadow colour    the object's UIShadow
//   button state     opacity and usability of the object's CanvasGroup (added when missing)
// An object without the widget is left as it is, so the inventory draws the same on full menus
// and on minimal ones.
#include <string>

#include "inventory/InventoryScreen.h"
#include "platform/render/Color.h"

namespace economy_ui {

class InventoryPainter : public IInventoryPainter {
 public:
  void SetText(engine::GameObject& target, const std::string& text) override;
  void SetPicture(engine::GameObject& target, const engine::PictureRef& picture) override;
  void SetColor(engine::GameObject& target, UiColor color) override;
  void SetShadowColor(engine::GameObject& target, UiColor color) override;
  void SetButtonState(engine::GameObject& target, float opacity, bool usable) override;

  // Makes the process-wide painter the one the inventory draws with.
  static void Install();
};

// 0-255 channels to the widgets' 0-1 channels.
engine::Color ToColor(UiColor color);

}  // namespace economy_ui
