/*
 * Typed reads over RoomValue that go by the exact stored type and never convert: an int 3 read as
 * float gives the fallback, not 3.0.
 */
#include "platform/rooms/RoomValue.h"

namespace engine {

const char* RoomValueTypeName(const RoomValue& value) {
  // The case numbers are positions in the RoomValue variant, so reordering its types means
  // changing them here too.
  switch (value.index()) {
    case 0:
      return "bool";
    case 1:
      return "int";
    case 2:
      return "float";
    case 3:
      return "text";
    case 4:
      return "int[]";
  }
  // Reached only if the variant is valueless, when index() matches no case.
  return "?";
}

bool RoomValueBool(const RoomValue& value, bool fallback) {
  const bool* v = std::get_if<bool>(&value);
  return v ? *v : fallback;
}

int32_t RoomValueInt(const RoomValue& value, int32_t fallback) {
  const int32_t* v = std::get_if<int32_t>(&value);
  return v ? *v : fallback;
}

float RoomValueFloat(const RoomValue& value, float fallback) {
  const float* v = std::get_if<float>(&value);
  return v ? *v : fallback;
}

std::string RoomValueText(const RoomValue& value, const std::string& fallback) {
  const std::string* v = std::get_if<std::string>(&value);
  return v ? *v : fallback;
}

std::vector<int32_t> RoomValueIntArray(const RoomValue& value) {
  const std::vector<int32_t>* v = std::get_if<std::vector<int32_t>>(&value);
  return v ? *v : std::vector<int32_t>{};
}

}  // namespace engine
