#pragma once
// One slot of an inventory: three prefs texts under "Inv_" + address + "_TypeClass",
// "_DataJson" and "_Empty". Each entry is read from the store once and kept in memory; every
// write goes straight to the store.
//
//   slot.SetItem(record);            // "_DataJson" = JSON, "_Empty" = "false", "_TypeClass" = type
//   if (!slot.Empty()) r = slot.GetItem<SimpleItem>();
//   slot.DeleteItem();               // all three become the empty text
//
// A slot is empty exactly when its "_Empty" text is empty; a slot never written is empty.
// A stored record text that cannot be parsed never crashes: GetItem logs an error naming the
// key and yields the type's zero record; TryGetItem yields nothing so callers change nothing.
#include <any>
#include <optional>
#include <string>

#include "platform/core/Records.h"

class SlotInventorySimple {
 public:
  explicit SlotInventorySimple(const std::string& address);

  std::string AddressNameInventory;  // "Inv_" + inventory name + "_Slot" + index

  mutable bool Loaded_TypeClass = false;
  mutable std::string TypeClass_Cache;
  mutable bool Loaded_DataJson = false;
  mutable std::string DataJson_Cache;
  mutable bool Loaded_Empty = false;
  mutable bool Empty_Cache = true;

  // The three named values, backed by the copies above.
  const std::string& TypeClass() const;
  void TypeClass(const std::string& value);
  const std::string& DataJson() const;
  void DataJson(const std::string& value);  // also sets Empty to false
  bool Empty() const;
  void Empty(bool value);  // true first clears "_DataJson" and "_TypeClass"

  template <engine::Record T>
  void SetItem(const T& record) {
    DataJson(engine::ToJson(record));
    TypeClass(engine::RecordName<T>());
  }
  // False and nothing written when the slot holds a record.
  template <engine::Record T>
  bool SetItemIfEmty(const T& record) {
    if (!Empty()) return false;
    SetItem(record);
    return true;
  }
  void DeleteItem() { Empty(true); }

  // The record of a filled slot; the zero record for an empty slot or unreadable text.
  template <engine::Record T>
  T GetItem() const {
    return TryGetItem<T>().value_or(T{});
  }
  // Nothing for an empty slot or a record text that cannot be parsed (the latter logged).
  // The text is parsed once per change and per record type: rounds read slots every step.
  template <engine::Record T>
  std::optional<T> TryGetItem() const {
    const std::string& text = DataJson();
    if (text.empty()) {
      // A never-written or emptied slot has no record; a filled one must have its text.
      if (!Empty()) ReportUnreadable(engine::RecordName<T>(), "empty text in a filled slot");
      return std::nullopt;
    }
    if (const auto* parsed = std::any_cast<std::optional<T>>(&parsed_)) return *parsed;
    std::string error;
    std::optional<T> r = engine::FromJson<T>(text, &error, engine::kSavedRecordLimits);
    if (!r)
      ReportUnreadable(engine::RecordName<T>(), error);
    else if (!error.empty())
      ReportCapped(engine::RecordName<T>(), error);
    parsed_ = r;
    return r;
  }

  // Raw accessors that bypass the copies (a raw write drops the matching copy, so the next
  // cached read sees the store again).
  std::string GetSlotTypeClass() const;
  void SetSlotTypeClass(const std::string& value);
  std::string GetSlotDataJson() const;
  void SetSlotDataJson(const std::string& value);
  bool GetSlotEmpty() const;
  void SetSlotEmpty(bool value);

  std::string KeyTypeClass() const { return AddressNameInventory + "_TypeClass"; }
  std::string KeyDataJson() const { return AddressNameInventory + "_DataJson"; }
  std::string KeyEmpty() const { return AddressNameInventory + "_Empty"; }

 private:
  void ReportUnreadable(const char* type, const std::string& error) const;
  void ReportCapped(const char* type, const std::string& error) const;

  mutable std::any parsed_;  // std::optional<T> of the record text's last parse
};
