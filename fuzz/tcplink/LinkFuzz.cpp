// Feeds arbitrary wire bytes through what a client does with a received batch: UTF-16LE
// decoding in two pieces, splitting at U+2588, envelope parsing and the record inside. Also
// checks that text survives a UTF-8 -> UTF-16LE -> UTF-8 round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/support/QuietLog.h"
#include "platform/net/Utf16.h"
#include "tcplink/DataGameObject.h"
#include "tcplink/LinkWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietLog();
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks where the stream is cut into two batches.
  size_t cut = static_cast<uint8_t>(bytes[0]) * (size - 1) / 255;
  std::string_view wire = bytes.substr(1);

  engine::net::Utf16LeDecoder decoder;
  std::string first = decoder.Feed(wire.substr(0, cut));
  std::string second = decoder.Feed(wire.substr(cut));
  second += decoder.Finish();
  // Decoding in pieces must equal decoding at once.
  if (first + second != engine::net::Utf16LeToUtf8(wire)) std::abort();

  for (const std::string& text : {first, second}) {
    for (const InternetAction& a : SplitLinkBatch(text)) {
      if (a.Type == "DataGameObject") {
        if (auto d = engine::FromJson<DataGameObject>(a.DataJson)) {
          (void)d->rotation.ToDegrees();
          // What the host writes must read back as the same record.
          auto again = engine::FromJson<DataGameObject>(engine::ToJson(*d));
          if (!again || again->Indificator != d->Indificator || again->PrefabName != d->PrefabName)
            std::abort();
        }
      }
    }
  }

  // Decoded text is valid UTF-8; encoding it and decoding again must give it back.
  std::string text = first + second;
  if (engine::net::Utf16LeToUtf8(engine::net::Utf8ToUtf16Le(text)) != text) std::abort();
  return 0;
}
