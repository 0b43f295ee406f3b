/*
 * Backs one inventory slot with three texts in the prefs store: the record's JSON, its type name
 * and an empty mark. The property getters read a text once and then answer from the cache, and
 * their setters write store and cache together. The GetSlot and SetSlot methods go straight to the
 * store; those setters drop the cached copy, so the next property read loads it again.
 */
#include "inventory/SlotInventorySimple.h"

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

using engine::Prefs;

namespace {
const std::string kNotEmpty = "false";
}

SlotInventorySimple::SlotInventorySimple(const std::string& address)
    : AddressNameInventory("Inv_" + address) {}

const std::string& SlotInventorySimple::TypeClass() const {
  if (!Loaded_TypeClass) {
    TypeClass_Cache = Prefs::GetString(KeyTypeClass());
    Loaded_TypeClass = true;
  }
  return TypeClass_Cache;
}

void SlotInventorySimple::TypeClass(const std::string& value) {
  Prefs::SetString(KeyTypeClass(), value);
  TypeClass_Cache = value;
  Loaded_TypeClass = true;
}

const std::string& SlotInventorySimple::DataJson() const {
  if (!Loaded_DataJson) {
    DataJson_Cache = Prefs::GetString(KeyDataJson());
    Loaded_DataJson = true;
    parsed_.reset();
  }
  return DataJson_Cache;
}

void SlotInventorySimple::DataJson(const std::string& value) {
  Prefs::SetString(KeyDataJson(), value);
  DataJson_Cache = value;
  Loaded_DataJson = true;
  parsed_.reset();
  // Storing a text marks the slot filled, even if that text is "".
  Empty(false);
}

bool SlotInventorySimple::Empty() const {
  if (!Loaded_Empty) {
    // Any non-empty text counts as filled, not just kNotEmpty.
    Empty_Cache = Prefs::GetString(KeyEmpty()).empty();
    Loaded_Empty = true;
  }
  return Empty_Cache;
}

void SlotInventorySimple::Empty(bool value) {
  if (value) {
    // Written directly, since the DataJson setter would first mark the slot as filled.
    Prefs::SetString(KeyDataJson(), "");
    DataJson_Cache.clear();
    Loaded_DataJson = true;
    parsed_.reset();
    Prefs::SetString(KeyTypeClass(), "");
    TypeClass_Cache.clear();
    Loaded_TypeClass = true;
  }
  Prefs::SetString(KeyEmpty(), value ? std::string() : kNotEmpty);
  Empty_Cache = value;
  Loaded_Empty = true;
}

std::string SlotInventorySimple::GetSlotTypeClass() const {
  return Prefs::GetString(KeyTypeClass());
}

void SlotInventorySimple::SetSlotTypeClass(const std::string& value) {
  Prefs::SetString(KeyTypeClass(), value);
  Loaded_TypeClass = false;
}

std::string SlotInventorySimple::GetSlotDataJson() const { return Prefs::GetString(KeyDataJson()); }

// Unlike DataJson(value), this leaves the empty mark alone, so a slot that was empty still reports
// Empty() until the mark is changed too.
void SlotInventorySimple::SetSlotDataJson(const std::string& value) {
  Prefs::SetString(KeyDataJson(), value);
  Loaded_DataJson = false;
  parsed_.reset();
}

bool SlotInventorySimple::GetSlotEmpty() const { return Prefs::GetString(KeyEmpty()).empty(); }

// Changes the mark only: with true, the JSON and type texts stay in the store, whereas Empty(true)
// blanks them.
void SlotInventorySimple::SetSlotEmpty(bool value) {
  Prefs::SetString(KeyEmpty(), value ? std::string() : kNotEmpty);
  Loaded_Empty = false;
}

void SlotInventorySimple::ReportUnreadable(const char* type, const std::string& error) const {
  engine::Log::Error(KeyDataJson() + ": stored text is not a valid " + type + " record (" + error +
                     "); read as an empty " + type);
}

void SlotInventorySimple::ReportCapped(const char* type, const std::string& error) const {
  engine::Log::Error(KeyDataJson() + ": stored " + type + " record is over the caps (" + error +
                     "); those fields read as their defaults");
}
