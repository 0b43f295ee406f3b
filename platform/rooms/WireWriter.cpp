/*
 * Appends values low byte first whatever the machine's byte order, so 0x1234 becomes 34 12, as
 * WireReader expects.
 */
#include "platform/rooms/WireWriter.h"

#include <cstring>

namespace engine {

void WireWriter::U16(uint16_t v) {
  bytes_.push_back(static_cast<uint8_t>(v));
  bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void WireWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void WireWriter::F32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  U32(bits);
}

void WireWriter::Text(std::string_view v) {
  // The prefix holds at most 65535, so callers must check the length first.
  U16(static_cast<uint16_t>(v.size()));
  bytes_.insert(bytes_.end(), v.begin(), v.end());
}

}  // namespace engine
