#pragma once
// One place of a loot panel (chest places, bag places): shows a loot entry's picture or the
// empty-place picture. Only chest places are made clickable; a click asks the chest controller
// to move the entry at this place into the round bag.
#include <optional>

#include "inventory/LootBoxItem.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Records.h"

namespace engine {
class Image;
}
class ChestController;

class VisualLootSlot : public engine::Component {
 public:
  engine::Ref<::ChestController> ChestController;
  std::optional<::LootBoxItem> LootBoxItem;   // the entry shown, or none
  engine::Ref<engine::Image> ImageComponent;  // taken from this place when not set
  engine::PictureRef EmptySlotBG;
  int IndexSlotInUi = 0;  // index within the chest places
  bool Clickable = false;

  // Makes the place clickable and binds its button (once), if it has one.
  void EnableClick();
  void OnClick();
  void DrawData();

 private:
  engine::Image* Picture();
  bool bound_ = false;
};
