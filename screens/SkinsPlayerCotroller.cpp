/*
 * Puts the picture of the worn player skin on the menu figure once, at start; with no inventory,
 * figure or worn skin the figure is left as it is.
 */
#include "screens/SkinsPlayerCotroller.h"

#include "inventory/InventoryController.h"
#include "platform/core/Runtime.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

void SkinsPlayerCotroller::Start() {
  if (!InventoryController) InventoryController = engine::FindObjectOfType<::InventoryController>();
  ::InventoryController* inv = InventoryController.get();
  engine::Image* figure = CurrentPlayerSkin.get();
  if (!inv || !figure || inv->SkinsPlayerOnPlayer.Length() < 1) return;
  auto worn = inv->SkinsPlayerOnPlayer.Slot[0].TryGetItem<SkinPlayer>();
  if (!worn) return;
  const engine::PictureRef picture = inv->GetImageSkinPlayer(*worn);
  // A skin without a picture name clears the sprite instead of loading an empty name.
  figure->sprite = picture.name.empty() ? nullptr : engine::Sprite::Load(picture.name);
}
