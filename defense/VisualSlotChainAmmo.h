#pragma once
// One position of the chain panel: which ammunition type it shows, of which class, at which
// chain position. Its button calls ClickAmmo().
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class SwapChainAmmoController;

class VisualSlotChainAmmo : public engine::Component {
 public:
  engine::Ref<::SwapChainAmmoController> SwapChainAmmoController;
  int AmmoId = 0;
  std::string TowerType;
  engine::Ref<engine::GameObject> AmmoImage;  // the picture widget; this object when left empty
  int IndexSlot = 0;
  std::string ShownPicture;  // the picture last shown

  void RefreshImage();
  void ClickAmmo();
};
