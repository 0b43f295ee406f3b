/*
 * Encodes and decodes the room service's messages. One field list per message, the Fields
 * overloads, serves both directions: it runs against an Encoder, which appends bytes, or a
 * Decoder, which fills the struct, so the two layouts cannot drift apart. Neither stops a caller
 * on an error; the Encoder clears its ok flag and the Decoder marks its reader as failed, and the
 * entry points check that once at the end. EncodeRoomMessage writes the type byte and visits the
 * variant. DecodeRoomMessage checks size and type, then lets DecodeAs pick the alternative and
 * fill it.
 */
#include "platform/rooms/RoomProtocol.h"

#include "platform/rooms/WireReader.h"
#include "platform/rooms/WireWriter.h"

namespace engine {
namespace {

using L = RoomLimits;

// The byte written before each RoomValue. It equals the variant index plus one, so a zero byte
// matches no tag and the Decoder rejects it. Renumbering a tag changes the wire format.
enum ValueTag : uint8_t { kBool = 1, kInt = 2, kFloat = 3, kText = 4, kIntArray = 5 };

// Writes fields and checks every limit the decoder checks, so both ends agree on what is valid.
class Encoder {
 public:
  // Once false it stays false. Writing carries on after a violation, and EncodeRoomMessage throws
  // the bytes away at the end.
  bool ok = true;
  WireWriter w;

  void U8(const uint8_t& v) { w.U8(v); }
  void Bool(const bool& v) { w.Bool(v); }
  void U16(const uint16_t& v) { w.U16(v); }
  void U32(const uint32_t& v) { w.U32(v); }
  void I32(const int32_t& v) { w.I32(v); }
  void F32(const float& v) { w.F32(v); }
  // The limit counts bytes, not characters: 64 two-byte letters are 128 bytes and fail as a name.
  void Text(const std::string& v, size_t max) {
    if (v.size() > max || !IsValidUtf8(v.data(), v.size())) ok = false;
    w.Text(v);
  }
  void Name(const std::string& v) { Text(v, L::kNameBytes); }
  // `last` is the highest value allowed, and the Decoder applies the same bound. Adding an
  // enumerator to RoomOperation or RoomTarget means raising its kLast constant too.
  template <class E>
  void Enum(const E& v, uint8_t last) {
    if (static_cast<uint8_t>(v) > last) ok = false;
    w.U8(static_cast<uint8_t>(v));
  }
  // Written without a range check, so a code added later still reaches a peer that does not know
  // it, as a plain number.
  void Error(const RoomError& v) { w.U16(static_cast<uint16_t>(v)); }
  void Value(const RoomValue& v) {
    switch (v.index()) {
      case 0:
        w.U8(kBool), w.Bool(std::get<bool>(v));
        break;
      case 1:
        w.U8(kInt), w.I32(std::get<int32_t>(v));
        break;
      case 2:
        w.U8(kFloat), w.F32(std::get<float>(v));
        break;
      case 3:
        w.U8(kText), Text(std::get<std::string>(v), L::kTextBytes);
        break;
      case 4: {
        const auto& a = std::get<std::vector<int32_t>>(v);
        if (a.size() > L::kIntArrayLength) ok = false;
        w.U8(kIntArray);
        // A size above 65535 would wrap in this cast, but the limit check has cleared ok by then,
        // so the wrong count is never returned to a caller.
        w.U16(static_cast<uint16_t>(a.size()));
        for (int32_t x : a) w.I32(x);
        break;
      }
    }
  }
  // The count is a single byte. The limit of 16 fits; 256 values would wrap to 0, and ok is
  // already false in that case.
  void Values(const std::vector<RoomValue>& v) {
    if (v.size() > L::kValuesPerList) ok = false;
    w.U8(static_cast<uint8_t>(v.size()));
    for (const RoomValue& x : v) Value(x);
  }
  void Props(const RoomProperties& p, size_t max) {
    if (p.size() > max) ok = false;
    w.U8(static_cast<uint8_t>(p.size()));
    for (const auto& [k, v] : p) {
      Name(k);
      Value(v);
    }
  }
  // The unused size parameter keeps the signature equal to the Decoder's List, so one Fields body
  // compiles against both.
  template <class T, class F>
  void List(const std::vector<T>& v, size_t max, size_t /*minBytes*/, F each) {
    if (v.size() > max) ok = false;
    w.U16(static_cast<uint16_t>(v.size()));
    for (const T& x : v) each(x);
  }
};

// Mirrors the Encoder call for call. A failure is recorded in the reader instead of being
// returned, so values read after it are meaningless until DecodeAs has checked Ok.
class Decoder {
 public:
  explicit Decoder(WireReader& reader) : r(reader) {}
  WireReader& r;

  void U8(uint8_t& v) { v = r.U8(); }
  void Bool(bool& v) { v = r.Bool(); }
  void U16(uint16_t& v) { v = r.U16(); }
  void U32(uint32_t& v) { v = r.U32(); }
  void I32(int32_t& v) { v = r.I32(); }
  void F32(float& v) { v = r.F32(); }
  void Text(std::string& v, size_t max) { v = r.Text(max); }
  void Name(std::string& v) { Text(v, L::kNameBytes); }
  template <class E>
  void Enum(E& v, uint8_t last) {
    // The cast also happens for a value out of range, but the failed reader makes DecodeAs drop
    // the whole message.
    uint8_t b = r.U8();
    if (b > last) r.Fail();
    v = static_cast<E>(b);
  }
  void Error(RoomError& v) { v = static_cast<RoomError>(r.U16()); }
  void Value(RoomValue& v) {
    switch (r.U8()) {
      case kBool:
        v = r.Bool();
        break;
      case kInt:
        v = r.I32();
        break;
      case kFloat:
        v = r.F32();
        break;
      case kText:
        v = r.Text(L::kTextBytes);
        break;
      case kIntArray: {
        // The second argument is the least space one element takes on the wire; an int32 is 4
        // bytes.
        size_t n = r.Count16(L::kIntArrayLength, 4);
        std::vector<int32_t> a(n);
        for (int32_t& x : a) x = r.I32();
        v = std::move(a);
        break;
      }
      default:
        r.Fail();
    }
  }
  void Values(std::vector<RoomValue>& v) {
    // The smallest value is a bool: one tag byte and one byte of content, hence 2.
    size_t n = r.Count8(L::kValuesPerList, 2);
    v.resize(n);
    for (RoomValue& x : v) Value(x);
  }
  void Props(RoomProperties& p, size_t max) {
    // The smallest property is an empty key, 2 bytes of length, with a bool value of 2 bytes,
    // hence 4. Entries go into `p` by insertion, so it is expected to start empty.
    size_t n = r.Count8(max, 4);
    for (size_t i = 0; i < n && r.Ok(); ++i) {
      std::string k;
      RoomValue v;
      Name(k);
      Value(v);
      // Accepting a repeated key would leave it to chance which of the two values counts, so the
      // message is rejected.
      if (!p.emplace(std::move(k), std::move(v)).second) r.Fail();  // a key twice
    }
  }
  template <class T, class F>
  void List(std::vector<T>& v, size_t max, size_t minBytes, F each) {
    size_t n = r.Count16(max, minBytes);
    v.resize(n);
    for (T& x : v) {
      // The vector already has its full size here; stopping at the first failure avoids running
      // through the remaining elements for a message that will be dropped.
      if (!r.Ok()) break;
      each(x);
    }
  }
};

// One field list per message, shared by the encoder and the decoder.
template <class IO, class M>
using Ref = std::conditional_t<std::is_same_v<IO, Encoder>, const M&, M&>;

// The order of the calls in a Fields body is the wire layout. Moving, adding or removing one
// changes both directions together, so peers built from different lists no longer understand each
// other.
template <class IO>
void Fields(IO& io, Ref<IO, RoomOptions> m) {
  io.U16(m.maxPlayers);
  io.I32(m.playerTtlMs);
  io.Bool(m.isOpen);
  io.Bool(m.isVisible);
}

template <class IO>
void Fields(IO& io, Ref<IO, RoomPlayerInfo> m) {
  io.I32(m.actor);
  io.Name(m.nickname);
  io.Name(m.userId);
  io.Bool(m.inactive);
  io.Props(m.properties, L::kPropertiesPerPlayer);
}

template <class IO>
void Fields(IO& io, Ref<IO, HelloMsg> m) {
  io.Name(m.appId);
  io.Name(m.gameVersion);
  io.Name(m.nickname);
  io.Name(m.resumeToken);
  io.U8(m.sendRate);
  io.U8(m.serializationRate);
}
template <class IO>
void Fields(IO&, Ref<IO, JoinLobbyMsg>) {}
template <class IO>
void Fields(IO&, Ref<IO, LeaveLobbyMsg>) {}
template <class IO>
void Fields(IO& io, Ref<IO, CreateRoomMsg> m) {
  io.Name(m.name);
  Fields<IO>(io, m.options);
}
template <class IO>
void Fields(IO& io, Ref<IO, JoinRoomMsg> m) {
  io.Name(m.name);
}
template <class IO>
void Fields(IO&, Ref<IO, JoinRandomRoomMsg>) {}
template <class IO>
void Fields(IO& io, Ref<IO, LeaveRoomMsg> m) {
  io.Bool(m.becomeInactive);
}
template <class IO>
void Fields(IO& io, Ref<IO, SetPlayerPropertiesMsg> m) {
  io.I32(m.actor);
  io.Props(m.properties, L::kPropertiesPerMessage);
}
template <class IO>
void Fields(IO& io, Ref<IO, SetRoomFlagsMsg> m) {
  io.U8(m.mask);
  io.Bool(m.isOpen);
  io.Bool(m.isVisible);
}
template <class IO>
void Fields(IO& io, Ref<IO, WelcomeMsg> m) {
  io.Name(m.userId);
  io.Name(m.resumeToken);
}
template <class IO>
void Fields(IO& io, Ref<IO, RefusedMsg> m) {
  io.Error(m.code);
  io.Text(m.message, L::kTextBytes);
}
template <class IO>
void Fields(IO&, Ref<IO, JoinedLobbyMsg>) {}
template <class IO>
void Fields(IO&, Ref<IO, LeftLobbyMsg>) {}
template <class IO>
void Fields(IO& io, Ref<IO, RoomListMsg> m) {
  // 9 is the smallest entry: 2 bytes of length for an empty name, three bools and two 16-bit
  // counts, 2 + 3 + 4.
  io.List(m.rooms, L::kRoomListEntries, 9, [&io](Ref<IO, RoomListEntry> e) {
    io.Name(e.name);
    io.Bool(e.isOpen);
    io.Bool(e.isVisible);
    io.Bool(e.removed);
    io.U16(e.playerCount);
    io.U16(e.maxPlayers);
  });
}
template <class IO>
void Fields(IO& io, Ref<IO, JoinedRoomMsg> m) {
  io.Name(m.name);
  Fields<IO>(io, m.options);
  io.Bool(m.created);
  io.I32(m.localActor);
  io.I32(m.masterActor);
  // 10 is the smallest player: the 4-byte actor, two empty names of 2 bytes each, one bool and a
  // property count of one byte.
  io.List(m.players, L::kPlayersPerRoom, 10,
          [&io](Ref<IO, RoomPlayerInfo> p) { Fields<IO>(io, p); });
}
template <class IO>
void Fields(IO&, Ref<IO, LeftRoomMsg>) {}
template <class IO>
void Fields(IO& io, Ref<IO, OperationFailedMsg> m) {
  io.Enum(m.operation, kLastRoomOperation);
  io.Error(m.code);
  io.Text(m.message, L::kTextBytes);
}
template <class IO>
void Fields(IO& io, Ref<IO, PlayerEnteredMsg> m) {
  Fields<IO>(io, m.player);
}
template <class IO>
void Fields(IO& io, Ref<IO, PlayerLeftMsg> m) {
  io.I32(m.actor);
  io.Bool(m.inactive);
}
template <class IO>
void Fields(IO& io, Ref<IO, MasterSwitchedMsg> m) {
  io.I32(m.actor);
}
template <class IO>
void Fields(IO& io, Ref<IO, PlayerPropertiesMsg> m) {
  io.I32(m.actor);
  io.Props(m.changed, L::kPropertiesPerPlayer);
}
template <class IO>
void Fields(IO& io, Ref<IO, RoomFlagsMsg> m) {
  io.Bool(m.isOpen);
  io.Bool(m.isVisible);
}
template <class IO>
void Fields(IO& io, Ref<IO, CallMsg> m) {
  io.I32(m.sender);
  io.Enum(m.target, kLastRoomTarget);
  io.I32(m.viewId);
  io.Name(m.method);
  io.Values(m.args);
}
template <class IO>
void Fields(IO& io, Ref<IO, InstantiateMsg> m) {
  io.I32(m.sender);
  io.I32(m.viewId);
  io.Name(m.templateName);
  io.F32(m.x);
  io.F32(m.y);
  io.F32(m.rotation);
  io.Values(m.data);
}
template <class IO>
void Fields(IO& io, Ref<IO, NetDestroyMsg> m) {
  io.I32(m.sender);
  io.I32(m.viewId);
}
template <class IO>
void Fields(IO& io, Ref<IO, LoadSceneMsg> m) {
  io.I32(m.sender);
  io.Name(m.scene);
}
template <class IO>
void Fields(IO& io, Ref<IO, StreamMsg> m) {
  io.I32(m.sender);
  io.U32(m.sequence);
  // 5 is the smallest entry: a 4-byte view id and a value count of one byte.
  io.List(m.entries, L::kStreamEntries, 5, [&io](Ref<IO, StreamEntry> e) {
    io.I32(e.viewId);
    io.Values(e.values);
  });
}
template <class IO>
void Fields(IO& io, Ref<IO, RedirectMsg> m) {
  io.Enum(m.operation, kLastRoomOperation);
  io.Name(m.address);
  io.Name(m.room);
  Fields<IO>(io, m.options);
}

// Indexed by the variant index, so the names must stand in the order of RoomMessage's
// alternatives.
constexpr const char* kNames[] = {"Hello",
                                  "JoinLobby",
                                  "LeaveLobby",
                                  "CreateRoom",
                                  "JoinRoom",
                                  "JoinRandomRoom",
                                  "LeaveRoom",
                                  "SetPlayerProperties",
                                  "SetRoomFlags",
                                  "Welcome",
                                  "Refused",
                                  "JoinedLobby",
                                  "LeftLobby",
                                  "RoomList",
                                  "JoinedRoom",
                                  "LeftRoom",
                                  "OperationFailed",
                                  "PlayerEntered",
                                  "PlayerLeft",
                                  "MasterSwitched",
                                  "PlayerProperties",
                                  "RoomFlags",
                                  "Call",
                                  "Instantiate",
                                  "NetDestroy",
                                  "LoadScene",
                                  "Stream",
                                  "Redirect"};
// Catches a message added without a name. Two names in the wrong order still pass.
static_assert(std::size(kNames) == std::variant_size_v<RoomMessage>);

// Turns the runtime index into a compile-time type by trying the alternatives in turn: index 2
// passes I = 0 and I = 1, then decodes a LeaveLobbyMsg at I = 2. Running past the last alternative
// gives false.
template <size_t I = 0>
bool DecodeAs(size_t index, Decoder& d, RoomMessage& out) {
  if constexpr (I < std::variant_size_v<RoomMessage>) {
    if (index != I) return DecodeAs<I + 1>(index, d, out);
    std::variant_alternative_t<I, RoomMessage> m;
    Fields<Decoder>(d, m);
    // Checks both that no read failed and that nothing is left over, because extra bytes after a
    // complete message also make it invalid.
    if (!d.r.Ok() || !d.r.AtEnd()) return false;
    // Assigned after every check has passed, which is what leaves the caller's message untouched
    // on failure.
    out = std::move(m);
    return true;
  } else {
    return false;
  }
}

}  // namespace

// Starting at one keeps zero free as an invalid type: Hello is 1 and Redirect, the last of 28, is
// 28. Inserting an alternative in the middle of RoomMessage shifts the bytes of all that follow.
uint8_t RoomMessageTypeByte(const RoomMessage& message) {
  return static_cast<uint8_t>(message.index() + 1);
}

const char* RoomMessageName(const RoomMessage& message) { return kNames[message.index()]; }

std::vector<uint8_t> EncodeRoomMessage(const RoomMessage& message) {
  Encoder e;
  e.w.U8(RoomMessageTypeByte(message));
  std::visit([&e](const auto& m) { Fields<Encoder>(e, m); }, message);
  // The per-field limits do not bound the total, since lists of players or stream entries multiply
  // them, so the finished size is checked as well.
  if (!e.ok || e.w.Bytes().size() > RoomLimits::kServerMessageBytes) return {};
  return e.w.Take();
}

bool DecodeRoomMessage(const uint8_t* data, size_t size, RoomMessage& out, size_t maxBytes) {
  if (data == nullptr || size == 0 || size > maxBytes) return false;
  WireReader r(data, size);
  uint8_t type = r.U8();
  // Rejects zero before the subtraction below, which would otherwise wrap to a huge index.
  if (type == 0 || type > std::variant_size_v<RoomMessage>) return false;
  Decoder d(r);
  return DecodeAs(type - 1u, d, out);
}

}  // namespace engine
