/*
 * Logs the name and magazine text of each filled main weapon slot, then asks the inventory to show
 * ammo for five weapon types under the name "Default".
 */
#include "inventory/InventoryDefense.h"

#include "inventory/InventoryController.h"
#include "platform/core/Log.h"

void InventoryDefense::Start() {
  ::InventoryController* inventory = InventoryController.get();
  engine::Log::Info("InventoryDefense");
  if (!inventory) {
    engine::Log::Error("InventoryDefense has no InventoryController");
    return;
  }
  for (const auto& slot : inventory->MainInventoryWeapon.Slot) {
    // An empty slot has no weapon record to report.
    if (slot.Empty()) continue;
    const SimpleItem w = slot.GetItem<SimpleItem>();
    engine::Log::Info("InventoryDefense NameItem=" + w.NameItem +
                      "          VisualAmmo=" + w.VisualMagazineSize);
  }
  for (const char* type : {"Pistol", "Rifle", "Shotgun", "Sniper", "Special"})
    inventory->ShowWeaponAmmoByTypeAndName(type, "Default");
}
