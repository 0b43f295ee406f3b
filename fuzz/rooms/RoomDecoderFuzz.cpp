// Feeds arbitrary bytes to the room-message decoder. Whatever decodes must encode again, and
// that encoding must decode to the same bytes once more: the decoder never accepts anything the
// encoder would refuse, and nothing is lost or invented on the way.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/rooms/RoomProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::RoomMessage message;
  if (!engine::DecodeRoomMessage(data, size, message, engine::RoomLimits::kClientMessageBytes))
    return 0;
  std::vector<uint8_t> bytes = engine::EncodeRoomMessage(message);
  if (bytes.empty()) std::abort();  // decoded, yet the encoder calls it out of limits
  engine::RoomMessage again;
  if (!engine::DecodeRoomMessage(bytes.data(), bytes.size(), again)) std::abort();
  if (engine::EncodeRoomMessage(again) != bytes) std::abort();
  return 0;
}
