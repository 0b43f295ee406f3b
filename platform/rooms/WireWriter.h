#pragma once
// Little-endian byte writer for room-service messages. Lengths are written as given; the
// encoder checks limits before writing.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class WireWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void U16(uint16_t v);
  void U32(uint32_t v);
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v);
  // u16 byte length, then the bytes.
  void Text(std::string_view v);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
