#pragma once
// The envelope of every record on the link: the record type's name and the record's own JSON.
#include <string>

#include "platform/core/Records.h"

struct InternetAction {
  std::string Type;
  std::string DataJson;

  InternetAction() = default;
  InternetAction(std::string Type_, std::string DataJson_)
      : Type(std::move(Type_)), DataJson(std::move(DataJson_)) {}
  // Wraps any record: its type name and its JSON text.
  template <engine::Record T>
  explicit InternetAction(const T& record)
      : Type(engine::RecordName<T>()), DataJson(engine::ToJson(record)) {}
};
GH_RECORD(InternetAction, Type, DataJson)
