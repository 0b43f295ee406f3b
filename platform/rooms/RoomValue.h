#pragma once
// The typed values that travel in remote calls, streams and per-player properties:
// bool, 32-bit int, 32-bit float, text and int array.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using RoomValue = std::variant<bool, int32_t, float, std::string, std::vector<int32_t>>;

// Per-player custom properties: key text -> value. Sorted, so iteration order is stable.
using RoomProperties = std::map<std::string, RoomValue>;

// Short type name ("bool", "int", "float", "text", "int[]") for logs and error lines.
const char* RoomValueTypeName(const RoomValue& value);

// Typed reads that never throw: the value when it holds that type, else the fallback.
bool RoomValueBool(const RoomValue& value, bool fallback = false);
int32_t RoomValueInt(const RoomValue& value, int32_t fallback = 0);
float RoomValueFloat(const RoomValue& value, float fallback = 0.0f);
std::string RoomValueText(const RoomValue& value, const std::string& fallback = "");
std::vector<int32_t> RoomValueIntArray(const RoomValue& value);

// Typed lookup in a property map or argument list: nullptr when absent or of another type.
template <class T>
const T* FindRoomProperty(const RoomProperties& props, const std::string& key) {
  auto it = props.find(key);
  return it == props.end() ? nullptr : std::get_if<T>(&it->second);
}

template <class T>
const T* RoomArg(const std::vector<RoomValue>& args, size_t index) {
  return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

}  // namespace engine
