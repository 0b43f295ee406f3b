/*
 * Converts text between UTF-8 and UTF-16LE with shifts and masks. Encoding walks the input one
 * code point at a time and splits those from 0x10000 up into two units. Decoding joins bytes into
 * units and units into code points, and the decoder object carries a half-finished unit or pair
 * from one Feed to the next. The one-shot decoder is a Feed followed by Finish, so both routes
 * replace bad input alike.
 */
#include "platform/net/Utf16.h"

namespace engine::net {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

void AppendUnit(std::string& out, char16_t u) {
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

// One code point from UTF-8 at text[i]; advances i past what it consumed.
char32_t NextUtf8(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  // min is the smallest value that needs this length; a smaller result is an overlong form, which
  // the last check replaces.
  char32_t cp = 0, min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;  // stray continuation byte or invalid lead
    return kReplacement;
  }
  for (int k = 1; k < len; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
      // For E2 82 41, the 0x41 fails at k = 2, so i moves past two bytes, one replacement is
      // returned and the next call reads the 0x41 as "A".
      i += k;  // resynchronise at the first byte that does not continue the sequence
      return kReplacement;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += len;
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}
}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
  std::string out;
  // An input byte never yields more than two output bytes, so this is enough.
  out.reserve(utf8.size() * 2);
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextUtf8(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600: the upper bits are 0x3D and the low ten are 0x200, which gives the
      // units D83D DE00.
      cp -= 0x10000;
      AppendUnit(out, static_cast<char16_t>(0xD800 + (cp >> 10)));
      AppendUnit(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      AppendUnit(out, static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16LeDecoder::Feed(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  auto unit_at = [&](unsigned char lo, unsigned char hi) {
    return static_cast<char16_t>(lo | (hi << 8));
  };
  auto take = [&](char16_t u) {
    if (high_surrogate_) {
      if (u >= 0xDC00 && u <= 0xDFFF) {
        char32_t cp = 0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) +
                      (static_cast<char32_t>(u) - 0xDC00);
        high_surrogate_ = 0;
        AppendUtf8(out, cp);
        return;
      }
      // Only the lone half is replaced; the unit that failed to complete it goes on to the checks
      // below.
      high_surrogate_ = 0;
      AppendUtf8(out, kReplacement);  // a high surrogate with no partner
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
      high_surrogate_ = u;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);  // a low surrogate on its own
    } else {
      AppendUtf8(out, u);
    }
  };
  // The byte kept from the last piece is the low half of a unit whose high half opens this one. An
  // empty piece leaves it waiting.
  if (pending_bytes_ && !bytes.empty()) {
    take(unit_at(pending_byte_, static_cast<unsigned char>(bytes[0])));
    pending_bytes_ = 0;
    i = 1;
  }
  for (; i + 1 < bytes.size(); i += 2)
    take(unit_at(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1])));
  if (i < bytes.size()) {
    pending_byte_ = static_cast<unsigned char>(bytes[i]);
    pending_bytes_ = 1;
  }
  return out;
}

std::string Utf16LeDecoder::Finish() {
  std::string out;
  // Both can be waiting at once, a high surrogate and then an odd byte, and each gets its own
  // replacement.
  if (high_surrogate_) AppendUtf8(out, kReplacement);
  if (pending_bytes_) AppendUtf8(out, kReplacement);
  Reset();
  return out;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
  Utf16LeDecoder d;
  std::string out = d.Feed(bytes);
  return out + d.Finish();
}

}  // namespace engine::net
