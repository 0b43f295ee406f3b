#pragma once
// Bounds-checked little-endian reader. Every read past the end, every text longer than its
// limit or not valid UTF-8, and every count above its limit marks the reader failed; a failed
// reader returns zeros from then on, so a decoder can read a whole message and test Ok() once.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class WireReader {
 public:
  WireReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t U8();
  bool Bool();  // only 0 or 1 are accepted
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32();
  std::string Text(size_t maxBytes);
  // A count that must not exceed max (and must fit in what is left at minBytesEach per item).
  size_t Count8(size_t max, size_t minBytesEach);
  size_t Count16(size_t max, size_t minBytesEach);

  void Fail() { ok_ = false; }
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ == size_; }
  size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }

 private:
  bool Need(size_t n);
  size_t CheckCount(size_t n, size_t max, size_t minBytesEach);

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// True if the bytes are well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
bool IsValidUtf8(const char* data, size_t size);

}  // namespace engine
