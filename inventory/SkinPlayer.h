#pragma once
// A player skin of the skin catalog ("SkinsShop") or the worn one ("SkinOnPlayer").
#include <string>

#include "platform/core/Records.h"

struct SkinPlayer {
  std::string NameSkin;  // "Skin_0" ... "Skin_22"; the only identity (display names repeat)
  std::string VisualNameSkin;
  std::string Open;  // "true" when owned, "false" otherwise

  SkinPlayer() = default;
  SkinPlayer(std::string NameSkin_, std::string VisualNameSkin_, std::string Open_)
      : NameSkin(std::move(NameSkin_)),
        VisualNameSkin(std::move(VisualNameSkin_)),
        Open(std::move(Open_)) {}

  bool operator==(const SkinPlayer&) const = default;
};
GH_RECORD(SkinPlayer, NameSkin, VisualNameSkin, Open)
