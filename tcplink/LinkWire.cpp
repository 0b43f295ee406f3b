/*
 * Turns actions into wire text and received bytes back into actions. On the way out
 * LinkEnvelopeText builds the text and EncodeLinkText makes the bytes; on the way in ReadLinkBatch
 * gathers and decodes a burst, and SplitLinkBatch cuts it and passes each part to
 * ParseLinkEnvelope. Nothing is kept here between batches: a half-received character lives in the
 * caller's decoder, so each connection needs its own.
 */
#include "tcplink/LinkWire.h"

#include "platform/core/Log.h"

using engine::Log;

std::string EncodeLinkText(std::string_view text) { return engine::net::Utf8ToUtf16Le(text); }

std::string LinkEnvelopeText(const InternetAction& action) {
  return engine::ToJson(action) + kLinkEnvelopeEnd;
}

bool ReadLinkBatch(engine::net::TcpStream& stream, engine::net::Utf16LeDecoder& decoder,
                   size_t blockSize, size_t limitBytes, std::string& text, std::string& error) {
  std::string bytes;
  std::string block(blockSize, '\0');
  bool first = true;
  while (first || stream.DataAvailable()) {
    first = false;
    engine::net::IoResult r = stream.Receive(block.data(), block.size());
    if (r.status != engine::net::IoStatus::Ok) {
      error = r.error.empty() ? "read failed" : r.error;
      return false;
    }
    bytes.append(block.data(), r.bytes);
    // Checked after the append, so the buffer can pass the limit by at most one block, and a batch
    // of exactly limitBytes is accepted. On this or a failed read the decoder is not fed and text
    // keeps its old content.
    if (bytes.size() > limitBytes) {
      std::string peer = stream.PeerAddress();
      Log::Warning("Link: " + (peer.empty() ? std::string("a peer") : peer) + " sent more than " +
                   std::to_string(limitBytes) + " bytes in one batch; disconnecting");
      error = "batch larger than " + std::to_string(limitBytes) + " bytes";
      return false;
    }
  }
  text = decoder.Feed(bytes);
  return true;
}

std::optional<InternetAction> ParseLinkEnvelope(std::string_view part) {
  // Both members must be texts: a record that is not a text is no envelope, not an empty one.
  nlohmann::json j = nlohmann::json::parse(part.begin(), part.end(), nullptr, false);
  // Parsing runs with exceptions off, so malformed input comes back as a discarded value and ends
  // in nullopt instead of a throw.
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto type = j.find("Type"), data = j.find("DataJson");
  if (type == j.end() || !type->is_string() || data == j.end() || !data->is_string())
    return std::nullopt;
  return InternetAction(type->get<std::string>(), data->get<std::string>());
}

std::vector<InternetAction> SplitLinkBatch(std::string_view text) {
  std::vector<InternetAction> out;
  Log::Info("Начинаем обрабатывать все данные");
  const std::string_view end = kLinkEnvelopeEnd;
  size_t start = 0;
  bool logged_batch = false;
  // For the text "7█" the first find gives 1, and start becomes 1 + 3 = 4 because the terminator
  // takes three bytes in UTF-8. That equals the text's size, so the next part is empty, find gives
  // npos and the loop ends. The tail after the last terminator is parsed like the other parts.
  for (int i = 0;; ++i) {
    size_t at = text.find(end, start);
    std::string_view part =
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    Log::Info("BufferTCPActions[" + std::to_string(i) + "]=" + std::string(part));
    if (!part.empty()) {
      if (auto action = ParseLinkEnvelope(part)) {
        out.push_back(std::move(*action));
      } else if (!logged_batch) {
        Log::Warning("JSON ошибка:" + std::string(text));
        logged_batch = true;
      } else {
        // The batch is in the log already; repeating it for every bad part would multiply it.
        Log::Warning("JSON ошибка:" + std::string(part));
      }
    }
    if (at == std::string_view::npos) break;
    start = at + end.size();
  }
  Log::Info("Приняли все данные");
  return out;
}

std::string LinkVectorText(const LinkVector3& v) {
  using engine::json::FloatText;
  // Appended, not concatenated: GCC 12 misreads "(" + text (-Wrestrict).
  std::string s = "(";
  s += FloatText(v.x);
  s += ", ";
  s += FloatText(v.y);
  s += ", ";
  s += FloatText(v.z);
  s += ")";
  return s;
}
