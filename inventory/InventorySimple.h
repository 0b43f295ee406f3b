#pragma once
// A named array of slots kept in the prefs store (see SlotInventorySimple). The length is
// chosen by whoever makes the object and is not stored; making the object reads nothing.
//
//   InventorySimple towers("TowersMy", 60);
//   towers.Slot[12].SetItem(TowerSaved("T1_1", "LowTower"));   // Inv_TowersMy_Slot12_...
//
// Index checks: Slot is a plain vector; the helpers below refuse indexes outside it.
#include <string>
#include <vector>

#include "inventory/SlotInventorySimple.h"

class InventorySimple {
 public:
  InventorySimple() = default;
  InventorySimple(std::string NameInventory_, int SizeInventory);

  std::string NameInventory;
  std::vector<SlotInventorySimple> Slot;

  // Fresh slot objects for every index (nothing loaded yet).
  void InstallInventory();
  int CountEmpty() const;
  std::vector<int> GetEmptySlotsIndexes() const;
  // False, nothing changed, if either slot is empty (or an index is outside the inventory).
  bool SwapSlots(int From, int To);
  void ClearInventory();
  void DebugInv(bool ShowAdressSlot, const std::string& SomeTextFirst) const;

  int Length() const { return static_cast<int>(Slot.size()); }
  bool HasIndex(int i) const { return i >= 0 && i < Length(); }
  // The slot at i, or null (with an error line) when i is outside the inventory.
  SlotInventorySimple* SlotAt(int i);
  const SlotInventorySimple* SlotAt(int i) const;

 private:
  int size_ = 0;
};
