/*
 * Builds a row of slots whose store addresses come from the inventory name and the index, then
 * counts, swaps, clears and logs them through the slots' own accessors. Each slot loads its values
 * on first use, so a count or a log may read the prefs store. Swaps and clears write to the store
 * at once.
 */
#include "inventory/InventorySimple.h"

#include "platform/core/Log.h"

// A negative size becomes 0; passed to reserve as it is, it would turn into a huge unsigned count.
InventorySimple::InventorySimple(std::string NameInventory_, int SizeInventory)
    : NameInventory(std::move(NameInventory_)), size_(SizeInventory > 0 ? SizeInventory : 0) {
  InstallInventory();
}

void InventorySimple::InstallInventory() {
  // Drops the slot objects and their caches but not the stored values. Pointers taken earlier from
  // SlotAt dangle after this.
  Slot.clear();
  Slot.reserve(size_);
  for (int i = 0; i < size_; ++i) Slot.emplace_back(NameInventory + "_Slot" + std::to_string(i));
}

int InventorySimple::CountEmpty() const {
  int n = 0;
  for (const auto& s : Slot)
    if (s.Empty()) ++n;
  return n;
}

std::vector<int> InventorySimple::GetEmptySlotsIndexes() const {
  std::vector<int> out;
  for (int i = 0; i < Length(); ++i)
    if (Slot[i].Empty()) out.push_back(i);
  return out;
}

bool InventorySimple::SwapSlots(int From, int To) {
  SlotInventorySimple* a = SlotAt(From);
  SlotInventorySimple* b = SlotAt(To);
  if (!a || !b || a->Empty() || b->Empty()) return false;
  // Tested after the empty check, so swapping an empty slot with itself still returns false.
  if (From == To) return true;
  // Copies are needed: DataJson() and TypeClass() return references to caches that the writes
  // below replace.
  const std::string jsonA = a->DataJson(), typeA = a->TypeClass();
  a->DataJson(b->DataJson());
  b->DataJson(jsonA);
  a->TypeClass(b->TypeClass());
  b->TypeClass(typeA);
  return true;
}

void InventorySimple::ClearInventory() {
  for (auto& s : Slot) s.Empty(true);
}

void InventorySimple::DebugInv(bool ShowAdressSlot, const std::string& SomeTextFirst) const {
  engine::Log::Info(SomeTextFirst + " \n DebugInv [" + NameInventory +
                    "].Slot.Length=" + std::to_string(Length()) +
                    " ########################################################");
  int empty = 0;
  for (int i = 0; i < Length(); ++i) {
    const SlotInventorySimple& s = Slot[i];
    const std::string address =
        ShowAdressSlot ? " [ADRESS]=" + s.AddressNameInventory : std::string();
    if (s.Empty()) {
      ++empty;
      engine::Log::Info("#Slot [" + std::to_string(i) + "]=EMPTY" + address);
    } else {
      engine::Log::Info("#Slot[" + std::to_string(i) + "]=" + s.DataJson() + address);
    }
  }
  engine::Log::Info("DebugInv [" + NameInventory + "] Empty= " + std::to_string(empty) +
                    " Full=" + std::to_string(Length() - empty) + " #############END#############");
}

SlotInventorySimple* InventorySimple::SlotAt(int i) {
  if (HasIndex(i)) return &Slot[i];
  engine::Log::Error("Inventory " + NameInventory + ": slot index " + std::to_string(i) +
                     " is outside 0.." + std::to_string(Length() - 1));
  return nullptr;
}

const SlotInventorySimple* InventorySimple::SlotAt(int i) const {
  return const_cast<InventorySimple*>(this)->SlotAt(i);
}
