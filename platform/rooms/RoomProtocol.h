#pragma once
// The room service's wire messages and their codec. Every message is one ENet packet: a type
// byte, then the fields in the order of its struct, little-endian; texts and int arrays carry a
// length, value lists a count. The decoder is strict: any read past the end, any length or count
// above its limit, text that is not UTF-8, an unknown type or value tag, a bool other than 0/1,
// or bytes left over after the last field rejects the whole message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/rooms/RoomValue.h"

namespace engine {

// Limits shared by both ends; the server enforces them on everything a client sends.
struct RoomLimits {
  static constexpr size_t kNameBytes = 64;         // app id, version, nickname, room, key, method
  static constexpr size_t kTextBytes = 1024;       // a text value
  static constexpr size_t kIntArrayLength = 1024;  // an int-array value
  static constexpr size_t kValuesPerList = 16;     // arguments of a call, values of a stream entry
  static constexpr size_t kPropertiesPerMessage = 32;
  static constexpr size_t kPropertiesPerPlayer = 64;
  static constexpr size_t kStreamEntries = 64;
  static constexpr size_t kPlayersPerRoom = 32;
  static constexpr size_t kRoomListEntries = 512;         // per message; longer lists are split
  static constexpr size_t kClientMessageBytes = 8192;     // largest message a client may send
  static constexpr size_t kServerMessageBytes = 1 << 20;  // largest message the server sends
};

// Channels: 0 carries everything reliable and ordered, 1 the unreliable sequenced streams.
constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kStreamChannel = 1;
constexpr uint8_t kChannelCount = 2;

// Codes of refusals and failures, with the message text sent beside them.
enum class RoomError : uint16_t {
  None = 0,
  WrongAppId = 1,
  WrongGameVersion = 2,
  ServerFull = 3,
  ServerClosing = 4,
  Flooding = 5,
  NoSuchRoom = 10,
  RoomFull = 11,
  RoomClosed = 12,
  NoRandomRoom = 13,
  NameTaken = 14,
  TooManyRooms = 15,
  AlreadyInRoom = 16,
  NotInRoom = 17,
  NotMaster = 18,
  NotOwner = 19,
  BadRequest = 20,
  DirectoryUnavailable = 21,  // rooms on other servers cannot be reached right now
  ServerGone = 22,            // the server chosen for a new room cannot be reached
};

// Which request an OperationFailed answers.
enum class RoomOperation : uint8_t {
  CreateRoom = 1,
  JoinRoom = 2,
  JoinRandomRoom = 3,
  LeaveRoom = 4,
  SetPlayerProperties = 5,
  SetRoomFlags = 6,
  Call = 7,
  Instantiate = 8,
  Destroy = 9,
  LoadScene = 10,
  Lobby = 11,
};
constexpr uint8_t kLastRoomOperation = 11;

// Who receives a remote call. All: the sender runs it at once and the server relays it to the
// others. Others: everyone but the sender. AllViaServer: the server relays it to everyone, the
// sender included, so every client runs such calls in one common order.
enum class RoomTarget : uint8_t { All = 0, Others = 1, AllViaServer = 2 };
constexpr uint8_t kLastRoomTarget = 2;

struct RoomOptions {
  uint16_t maxPlayers = 0;  // 0: the server's limit (RoomLimits::kPlayersPerRoom)
  int32_t playerTtlMs = 0;  // how long a player who left inactive keeps its slot; 0: not at all
  bool isOpen = true;
  bool isVisible = true;
  bool operator==(const RoomOptions&) const = default;
};

struct RoomListEntry {
  std::string name;
  bool isOpen = true;
  bool isVisible = true;
  bool removed = false;  // gone from the list (closed down, emptied or hidden)
  uint16_t playerCount = 0;
  uint16_t maxPlayers = 0;
  bool operator==(const RoomListEntry&) const = default;
};

struct RoomPlayerInfo {
  int32_t actor = 0;
  std::string nickname;
  std::string userId;
  bool inactive = false;
  RoomProperties properties;
  bool operator==(const RoomPlayerInfo&) const = default;
};

// Client -> server.
struct HelloMsg {
  std::string appId, gameVersion, nickname;
  std::string resumeToken;  // from an earlier Welcome, to keep the same user id; may be empty
  uint8_t sendRate = 20, serializationRate = 11;
  bool operator==(const HelloMsg&) const = default;
};
struct JoinLobbyMsg {
  bool operator==(const JoinLobbyMsg&) const = default;
};
struct LeaveLobbyMsg {
  bool operator==(const LeaveLobbyMsg&) const = default;
};
struct CreateRoomMsg {
  std::string name;  // empty: the server picks a unique name
  RoomOptions options;
  bool operator==(const CreateRoomMsg&) const = default;
};
struct JoinRoomMsg {
  std::string name;
  bool operator==(const JoinRoomMsg&) const = default;
};
struct JoinRandomRoomMsg {
  bool operator==(const JoinRandomRoomMsg&) const = default;
};
struct LeaveRoomMsg {
  bool becomeInactive = false;
  bool operator==(const LeaveRoomMsg&) const = default;
};
struct SetPlayerPropertiesMsg {
  int32_t actor = 0;  // only the sender's own actor is accepted
  RoomProperties properties;
  bool operator==(const SetPlayerPropertiesMsg&) const = default;
};
struct SetRoomFlagsMsg {
  static constexpr uint8_t kOpen = 1, kVisible = 2;
  uint8_t mask = 0;  // which of the two flags to set
  bool isOpen = true, isVisible = true;
  bool operator==(const SetRoomFlagsMsg&) const = default;
};

// Server -> client.
struct WelcomeMsg {
  std::string userId;       // public: other players see it
  std::string resumeToken;  // private: proves the user id on a later connection
  bool operator==(const WelcomeMsg&) const = default;
};
struct RefusedMsg {  // the connection is refused or ended; a disconnect follows
  RoomError code = RoomError::None;
  std::string message;
  bool operator==(const RefusedMsg&) const = default;
};
struct JoinedLobbyMsg {
  bool operator==(const JoinedLobbyMsg&) const = default;
};
struct LeftLobbyMsg {
  bool operator==(const LeftLobbyMsg&) const = default;
};
struct RoomListMsg {
  std::vector<RoomListEntry> rooms;
  bool operator==(const RoomListMsg&) const = default;
};
struct JoinedRoomMsg {
  std::string name;
  RoomOptions options;  // current open/visible flags included
  bool created = false;
  int32_t localActor = 0, masterActor = 0;
  std::vector<RoomPlayerInfo> players;  // active and inactive, by actor number
  bool operator==(const JoinedRoomMsg&) const = default;
};
struct LeftRoomMsg {
  bool operator==(const LeftRoomMsg&) const = default;
};
struct OperationFailedMsg {
  RoomOperation operation = RoomOperation::CreateRoom;
  RoomError code = RoomError::None;
  std::string message;
  bool operator==(const OperationFailedMsg&) const = default;
};
struct PlayerEnteredMsg {
  RoomPlayerInfo player;
  bool operator==(const PlayerEnteredMsg&) const = default;
};
struct PlayerLeftMsg {
  int32_t actor = 0;
  bool inactive = false;  // keeps its slot and may come back with the same actor number
  bool operator==(const PlayerLeftMsg&) const = default;
};
struct MasterSwitchedMsg {
  int32_t actor = 0;
  bool operator==(const MasterSwitchedMsg&) const = default;
};
struct PlayerPropertiesMsg {
  int32_t actor = 0;
  RoomProperties changed;
  bool operator==(const PlayerPropertiesMsg&) const = default;
};
struct RoomFlagsMsg {
  bool isOpen = true, isVisible = true;
  bool operator==(const RoomFlagsMsg&) const = default;
};
// The room asked for is on another server of the same directory: connect there (keeping the
// resume token) and ask again. Answers CreateRoom (the room goes there), JoinRoom and
// JoinRandomRoom (room names the room found).
struct RedirectMsg {
  RoomOperation operation = RoomOperation::JoinRoom;
  std::string address;  // "host:port"
  std::string room;
  RoomOptions options;  // CreateRoom: the options asked for
  bool operator==(const RedirectMsg&) const = default;
};

// Both directions: the sender field is filled by the server; a client must send 0 or its own
// actor number.
struct CallMsg {
  int32_t sender = 0;
  RoomTarget target = RoomTarget::All;
  int32_t viewId = 0;
  std::string method;
  std::vector<RoomValue> args;
  bool operator==(const CallMsg&) const = default;
};
struct InstantiateMsg {
  int32_t sender = 0;
  int32_t viewId = 0;  // must be the sender's: actor * 1000 + n, n in 1..999
  std::string templateName;
  float x = 0, y = 0, rotation = 0;
  std::vector<RoomValue> data;
  bool operator==(const InstantiateMsg&) const = default;
};
struct NetDestroyMsg {
  int32_t sender = 0;
  int32_t viewId = 0;
  bool operator==(const NetDestroyMsg&) const = default;
};
struct LoadSceneMsg {
  int32_t sender = 0;
  std::string scene;
  bool operator==(const LoadSceneMsg&) const = default;
};
struct StreamEntry {
  int32_t viewId = 0;
  std::vector<RoomValue> values;
  bool operator==(const StreamEntry&) const = default;
};
struct StreamMsg {
  int32_t sender = 0;
  uint32_t sequence = 0;  // grows by one per serialization tick of the sender; older ones drop
  std::vector<StreamEntry> entries;
  bool operator==(const StreamMsg&) const = default;
};

using RoomMessage =
    std::variant<HelloMsg, JoinLobbyMsg, LeaveLobbyMsg, CreateRoomMsg, JoinRoomMsg,
                 JoinRandomRoomMsg, LeaveRoomMsg, SetPlayerPropertiesMsg, SetRoomFlagsMsg,
                 WelcomeMsg, RefusedMsg, JoinedLobbyMsg, LeftLobbyMsg, RoomListMsg, JoinedRoomMsg,
                 LeftRoomMsg, OperationFailedMsg, PlayerEnteredMsg, PlayerLeftMsg,
                 MasterSwitchedMsg, PlayerPropertiesMsg, RoomFlagsMsg, CallMsg, InstantiateMsg,
                 NetDestroyMsg, LoadSceneMsg, StreamMsg, RedirectMsg>;

// The wire type byte of a message is its index in RoomMessage plus one.
uint8_t RoomMessageTypeByte(const RoomMessage& message);
const char* RoomMessageName(const RoomMessage& message);

// Bytes of one message. Values beyond the limits (a longer text, more arguments) are not
// truncated: the encoder returns an empty vector, so nothing malformed leaves this end.
std::vector<uint8_t> EncodeRoomMessage(const RoomMessage& message);

// False (and `out` untouched) for anything not exactly one well-formed message no longer than
// maxBytes.
bool DecodeRoomMessage(const uint8_t* data, size_t size, RoomMessage& out,
                       size_t maxBytes = RoomLimits::kServerMessageBytes);

}  // namespace engine
