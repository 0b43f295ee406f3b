/*
 * Decodes little-endian fields from a borrowed buffer, which must outlive the reader. Each read
 * asks Need for its bytes before touching data_, and pos_ moves only after that succeeds. The
 * first failure clears ok_, which nothing sets again, so later reads return zero or empty.
 */
#include "platform/rooms/WireReader.h"

#include <cstring>

namespace engine {

bool WireReader::Need(size_t n) {
  // pos_ never exceeds size_, so this subtraction cannot wrap, while pos_ + n could for a huge n.
  if (!ok_ || size_ - pos_ < n) {
    ok_ = false;
    return false;
  }
  return true;
}

uint8_t WireReader::U8() {
  if (!Need(1)) return 0;
  return data_[pos_++];
}

bool WireReader::Bool() {
  uint8_t v = U8();
  if (v > 1) ok_ = false;
  return ok_ && v == 1;
}

uint16_t WireReader::U16() {
  if (!Need(2)) return 0;
  uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

uint32_t WireReader::U32() {
  if (!Need(4)) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 4;
  return v;
}

float WireReader::F32() {
  uint32_t bits = U32();
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string WireReader::Text(size_t maxBytes) {
  size_t n = U16();
  // Clearing ok_ makes Need refuse, so an overlong text is not copied even when its bytes are
  // present.
  if (n > maxBytes) ok_ = false;
  if (!Need(n)) return {};
  const char* p = reinterpret_cast<const char*>(data_ + pos_);
  if (!IsValidUtf8(p, n)) {
    ok_ = false;
    return {};
  }
  pos_ += n;
  return std::string(p, n);
}

size_t WireReader::CheckCount(size_t n, size_t max, size_t minBytesEach) {
  // Dividing avoids overflow in n * minBytesEach: with 10 bytes left and 4 per item, 2 items pass
  // and 3 fail.
  if (!ok_ || n > max || (minBytesEach > 0 && n > (size_ - pos_) / minBytesEach)) {
    ok_ = false;
    return 0;
  }
  return n;
}

size_t WireReader::Count8(size_t max, size_t minBytesEach) {
  return CheckCount(U8(), max, minBytesEach);
}

size_t WireReader::Count16(size_t max, size_t minBytesEach) {
  return CheckCount(U16(), max, minBytesEach);
}

bool IsValidUtf8(const char* data, size_t size) {
  const auto* s = reinterpret_cast<const unsigned char*>(data);
  size_t i = 0;
  while (i < size) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (size - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by sequence length: C0 80 decodes to 0, below the two-byte minimum 0x80, so
    // it is refused as overlong.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace engine
