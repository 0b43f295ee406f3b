#pragma once
// One entry of an inventory screen's picture table (screen data, not stored).
#include <string>

#include "platform/core/Records.h"

struct InvImage {
  std::string NameItem;  // the catalog key it belongs to
  engine::PictureRef ImgMainInventory;

  InvImage() = default;
  InvImage(std::string NameItem_, engine::PictureRef ImgMainInventory_)
      : NameItem(std::move(NameItem_)), ImgMainInventory(std::move(ImgMainInventory_)) {}
};
GH_RECORD(InvImage, NameItem, ImgMainInventory)
