/*
 * Draws one loot entry into an image and forwards clicks to the chest controller with the place's
 * index. Whoever fills LootBoxItem must call DrawData afterwards, as setting it does not redraw.
 */
#include "survival/VisualLootSlot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Button.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "survival/ChestController.h"

void VisualLootSlot::EnableClick() {
  Clickable = true;
  // Repeated calls must not add a second listener, or one click would take loot twice. Without a
  // button bound_ stays false, so a later call tries again.
  if (bound_ || !gameObject()) return;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    engine::Ref<VisualLootSlot> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
    bound_ = true;
  }
}

void VisualLootSlot::OnClick() {
  if (!Clickable) return;
  if (!ChestController) {
    engine::Log::Error("VisualLootSlot: no ChestController");
    return;
  }
  ChestController->TakeLootToBag(IndexSlotInUi);
}

// The panel may start hidden, so the picture widget is looked up when first needed.
engine::Image* VisualLootSlot::Picture() {
  if (!ImageComponent && gameObject()) ImageComponent = gameObject()->GetComponent<engine::Image>();
  return ImageComponent.get();
}

void VisualLootSlot::DrawData() {
  engine::Image* image = Picture();
  if (LootBoxItem) {
    engine::Log::Info("DrawData()" + LootBoxItem->Name);
    if (!image) return;
    const std::string& picture = LootBoxItem->ImgItem.name;
    image->sprite = picture.empty() ? nullptr : engine::Sprite::Load(picture);
    // Opaque white shows the picture in its own colours and undoes the fully transparent colour
    // that an empty place sets.
    image->color = engine::Color(1, 1, 1, 1);
  } else {
    if (!image) return;
    image->sprite = EmptySlotBG.name.empty() ? nullptr : engine::Sprite::Load(EmptySlotBG.name);
    image->color = engine::Color(0, 0, 0, 0);
  }
}
