#pragma once
// UTF-8 (the engine's text) <-> UTF-16 little-endian without a byte-order mark (the link's wire
// text). Pure code-unit arithmetic: the host's locale plays no part. Malformed input of either
// kind becomes U+FFFD rather than an error, so a hostile peer can never stop a decoder.
#include <string>
#include <string_view>

namespace engine::net {

// UTF-8 text to UTF-16LE bytes; characters past U+FFFF become surrogate pairs.
std::string Utf8ToUtf16Le(std::string_view utf8);

// UTF-16LE bytes to UTF-8 text, all at once: a trailing odd byte or an unpaired surrogate
// becomes U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);

// Decodes a byte stream that arrives in arbitrary pieces: an odd byte or a high surrogate at
// the end of one piece waits for the next one instead of being garbled.
class Utf16LeDecoder {
 public:
  std::string Feed(std::string_view bytes);
  // Ends the stream: whatever is still waiting becomes U+FFFD.
  std::string Finish();
  bool HasPending() const { return pending_bytes_ > 0 || high_surrogate_ != 0; }
  void Reset() {
    pending_bytes_ = 0;
    high_surrogate_ = 0;
  }

 private:
  unsigned char pending_byte_ = 0;
  int pending_bytes_ = 0;
  char16_t high_surrogate_ = 0;
};

// Appends one code point to UTF-8 text (U+FFFD for surrogates and values past U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine::net
