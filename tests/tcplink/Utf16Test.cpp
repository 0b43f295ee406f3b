#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/net/Utf16.h"

using engine::net::Utf16LeDecoder;
using engine::net::Utf16LeToUtf8;
using engine::net::Utf8ToUtf16Le;

namespace {

struct Case {
  const char* name;
  std::string utf8;
  std::string utf16le;
};

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

TEST(Utf16, EncodesAndDecodesExactCodeUnits) {
  // Independent of the process locale: the same bytes under "C" and under whatever is set.
  std::setlocale(LC_ALL, "C");
  const Case cases[] = {
      {"ascii", "Ping", Bytes({'P', 0, 'i', 0, 'n', 0, 'g', 0})},
      {"cyrillic", "Сервер",
       Bytes({0x21, 0x04, 0x35, 0x04, 0x40, 0x04, 0x32, 0x04, 0x35, 0x04, 0x40, 0x04})},
      {"full block", "\xE2\x96\x88", Bytes({0x88, 0x25})},
      {"surrogate pair", "\xF0\x9F\x98\x80", Bytes({0x3D, 0xD8, 0x00, 0xDE})},  // U+1F600
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16Le(c.utf8), c.utf16le) << c.name;
    EXPECT_EQ(Utf16LeToUtf8(c.utf16le), c.utf8) << c.name;
  }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  // UTF-16 side: a lone high surrogate, a lone low surrogate, an odd trailing byte.
  EXPECT_EQ(Utf16LeToUtf8(Bytes({0x3D, 0xD8, 'A', 0})), fffd + "A");
  EXPECT_EQ(Utf16LeToUtf8(Bytes({0x00, 0xDE, 'A', 0})), fffd + "A");
  EXPECT_EQ(Utf16LeToUtf8(Bytes({'A', 0, 'B'})), "A" + fffd);
  // UTF-8 side: a stray continuation byte, a cut sequence, an encoded surrogate, overlong '/'.
  EXPECT_EQ(Utf16LeToUtf8(Utf8ToUtf16Le("\x80X")), fffd + "X");
  EXPECT_EQ(Utf16LeToUtf8(Utf8ToUtf16Le("\xD0")), fffd);
  EXPECT_EQ(Utf16LeToUtf8(Utf8ToUtf16Le("\xED\xA0\x80")), fffd);
  EXPECT_EQ(Utf16LeToUtf8(Utf8ToUtf16Le("\xC0\xAF")), fffd);
}

TEST(Utf16, StreamDecoderCarriesSplitUnitsToTheNextPiece) {
  const std::string text = "Обьект █ \xF0\x9F\x98\x80 ok";
  const std::string wire = Utf8ToUtf16Le(text);
  for (size_t cut = 0; cut <= wire.size(); ++cut) {
    Utf16LeDecoder d;
    std::string out = d.Feed(std::string_view(wire).substr(0, cut));
    out += d.Feed(std::string_view(wire).substr(cut));
    EXPECT_FALSE(d.HasPending());
    EXPECT_EQ(out, text) << "cut at byte " << cut;
  }
}

}  // namespace
