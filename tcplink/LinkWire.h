#pragma once
// The link's byte stream: UTF-16LE text both ways; host -> client envelopes each ended by
// U+2588 FULL BLOCK; client -> host the keep-alive "Ping". A batch is whatever arrived in one
// burst: one blocking read, then more reads while data is immediately available.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Socket.h"
#include "platform/net/Utf16.h"
#include "tcplink/DataGameObject.h"
#include "tcplink/InternetAction.h"

inline constexpr int kLinkPort = 2048;
inline constexpr const char* kLinkEnvelopeEnd = "\xE2\x96\x88";  // U+2588 "█" in UTF-8
inline constexpr size_t kLinkSmallBlock = 64;
inline constexpr size_t kLinkLargeBlock = 1024;
// A peer whose single batch exceeds this many bytes is disconnected instead of being buffered.
inline constexpr size_t kLinkDefaultBatchLimit = 1 << 20;
// A client whose envelopes waiting to be written exceed this many bytes is not reading (a live
// client takes them every second batch): it is disconnected instead of growing the host's memory.
inline constexpr size_t kLinkDefaultQueueLimit = 64 << 20;

// UTF-8 text to wire bytes.
std::string EncodeLinkText(std::string_view text);

// One envelope as it goes on the wire (before encoding): the JSON of the action and "█".
std::string LinkEnvelopeText(const InternetAction& action);

// Reads one batch in blockSize reads and decodes it into text. False with a reason when the
// connection ended, failed, or the batch grew past limitBytes (logged, and the caller should
// drop the peer). The decoder carries a split character over to the next batch.
bool ReadLinkBatch(engine::net::TcpStream& stream, engine::net::Utf16LeDecoder& decoder,
                   size_t blockSize, size_t limitBytes, std::string& text, std::string& error);

// One part between terminators as an envelope; nullopt when it is not a JSON object.
std::optional<InternetAction> ParseLinkEnvelope(std::string_view part);

// Splits a received batch at every "█", logging each part; empty parts are skipped and a part
// that does not parse is logged with the whole batch and dropped.
std::vector<InternetAction> SplitLinkBatch(std::string_view text);

// Formats a position as "(x, y, z)" for log lines.
std::string LinkVectorText(const LinkVector3& v);
