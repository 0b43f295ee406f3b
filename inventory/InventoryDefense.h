#pragma once
// Diagnostic component of the defense scene: logs the loadout at its first frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class InventoryController;

class InventoryDefense : public engine::Component {
 public:
  engine::Ref<::InventoryController> InventoryController;

  void Start() override;
};
