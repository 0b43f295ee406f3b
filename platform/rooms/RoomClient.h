#pragma once
// The game's side of the room service.
//
// Everything runs on the thread that calls Service() (the main thread: call it once per frame,
// or add a RoomClientSystem to the runtime, which does). Service() reads the network, delivers
// every callback in arrival order, serializes the local views' streams at the serialization rate
// and sends what is queued at the send rate. No callback ever runs on another thread or inside a
// request; only Rpc(... All ...), Instantiate and DestroyNetworkObject also run their local
// effect at once, inside the call, as the sender of such a call expects.
//
// Typical use (the lobby):
//   RoomClient& net = RoomClient::Main();          // or an own instance (tests, tools)
//   net.SetAutomaticallySyncScene(true);
//   net.SetSendRate(20); net.SetSerializationRate(11);
//   net.SetGameVersion("1"); net.SetNickName(name);
//   net.AddCallbackTarget(this);                    // an IRoomCallbacks
//   net.Connect({host, port, appId});               // -> OnConnectedToMaster
//   net.CreateRoom("01234", {2, 10000});            // -> OnCreatedRoom, OnJoinedRoom
//   net.JoinRoom("01234") / net.JoinRandomRoom();   // -> OnJoinedRoom or On...Failed
//   net.SetLocalPlayerProperties({{"IsPlayerReady", true}});
//   net.SetRoomOpen(false); net.SetRoomVisible(false); net.LoadLevel("MapWaves");
//
// Rooms and players: actor numbers are unique in a room and start at 1. The master client is
// the lowest actor number present (inactive players do not count); OnMasterClientSwitched tells
// every client when that changes. LeaveRoom(true) in a room with a player time-to-live keeps the
// slot: joining the same room again within the time-to-live gives back the same actor number,
// also after a reconnect of the same RoomClient (it proves its user id with a private token).
// A dropped connection counts as leaving with the flag set.
//
// Views: a networked object carries a view id, the same on every client. Scene views (ids
// 1..999) are fixed by the scene and belong to the master client; views of created objects are
// numbered actor * 1000 + n (n = 1..999) and belong to that actor. A RoomView registered under
// its id receives the remote calls addressed to it and, if it has stream handlers, writes (on
// the owner) or reads (on the other clients) its streamed values.
//
// Remote calls go on the reliable ordered channel: calls of one sender arrive in send order.
// Targets: All (run here at once, relayed to the others), Others, AllViaServer (relayed to all,
// this client included, in the server's single order). Streams go on the unreliable sequenced
// channel: a late stream message is dropped, never applied after a newer one.
//
// Scenes: LoadLevel on the master loads a scene for the whole room; the server keeps it and
// gives it to players who join later. With AutomaticallySyncScene on, a client that receives a
// room scene load pauses its message queue and calls the scene loader; the loader (or whoever
// sees the scene loaded) calls SetMessageQueueRunning(true). While the queue is paused nothing
// is dropped: everything that arrives is held and delivered, in order, once it runs again.
// Networked-object creations are kept by the server too and replayed to late joiners after the
// scene load.
//
// Several servers: a server that shares a room directory with others may answer CreateRoom,
// JoinRoom or JoinRandomRoom by sending the client to the server that holds (or gets) the room.
// The client then connects there on its own, with the same user id (its resume token proves it),
// and asks again; the callbacks are the usual ones (OnCreatedRoom/OnJoinedRoom or the failure),
// and OnConnectedToMaster is not repeated. It stays connected to that server afterwards. If that
// server cannot be reached the client returns to the one it came from and reports the failure
// (NoSuchRoom for a join, NoRandomRoom for a random join, ServerGone for a new room).
//
// Trust: the server stamps every call, creation and stream with the sender's actor number and
// refuses (OnOperationRefused) property writes for other players, room changes by non-masters,
// creation of views in another actor's number range and anything sent outside a room.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/RoomConnection.h"
#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/RoomServer.h"
#include "platform/rooms/RoomValue.h"

namespace engine {

struct RoomConnectSettings {
  std::string host = "127.0.0.1";
  uint16_t port = kDefaultRoomPort;
  std::string appId = kDefaultRoomAppId;
};

// A player of the current room, as this client knows it.
struct RoomPlayer {
  int32_t actorNumber = 0;  // 0 outside a room
  std::string nickname;
  std::string userId;  // assigned by the server on connect; the same for all clients
  bool isInactive = false;
  bool isLocal = false;
  RoomProperties customProperties;
};

// The current room.
struct RoomInfo {
  std::string name;
  bool isOpen = true;
  bool isVisible = true;
  int maxPlayers = 0;
  int32_t playerTtlMs = 0;
  int playerCount = 0;  // active players
  int32_t masterActor = 0;
  std::string scene;  // the last room-wide scene load, or empty
};

// Who sent a call or stream; the server fills it in, so it can be trusted.
struct RoomCallInfo {
  int32_t senderActor = 0;
  int32_t viewId = 0;
};

// A networked object's creation, as every client of the room gets it.
struct RoomObjectInfo {
  int32_t viewId = 0;
  int32_t ownerActor = 0;
  std::string templateName;
  float x = 0, y = 0, rotation = 0;
  std::vector<RoomValue> data;
  bool isMine = false;
};

// Receiver of a view's remote calls and streams. Register it with RoomClient::RegisterView.
class RoomView {
 public:
  using Method = std::function<void(const std::vector<RoomValue>& args, const RoomCallInfo&)>;
  using StreamWriter = std::function<void(std::vector<RoomValue>& values)>;
  using StreamReader =
      std::function<void(const std::vector<RoomValue>& values, const RoomCallInfo&)>;

  explicit RoomView(int32_t viewId = 0) : viewId(viewId) {}

  int32_t viewId;
  // Called on the owner at the serialization rate: append this view's values in order.
  StreamWriter onStreamWrite;
  // Called on the other clients with the owner's values.
  StreamReader onStreamRead;

  void SetMethod(const std::string& name, Method method) { methods_[name] = std::move(method); }
  const Method* FindMethod(const std::string& name) const;

 private:
  std::map<std::string, Method> methods_;
};

// The room service's callbacks. Override what you need; all run inside RoomClient::Service().
class IRoomCallbacks {
 public:
  virtual ~IRoomCallbacks() = default;
  virtual void OnConnectedToMaster() {}
  // code is RoomError::None for a disconnect asked for here or a lost connection; message says
  // which, or carries the server's reason (wrong app id or version, closing, flooding).
  virtual void OnDisconnected(RoomError /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  // Changed rooms since the last update (all visible rooms right after joining the lobby).
  virtual void OnRoomListUpdate(const std::vector<RoomListEntry>& /*rooms*/) {}
  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(RoomError /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(RoomError /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRandomFailed(RoomError /*code*/, const std::string& /*message*/) {}
  // Also called when the connection ends while in a room (before OnDisconnected).
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEnteredRoom(const RoomPlayer& /*player*/) {}
  // player.isInactive tells whether it keeps its slot for the room's time-to-live.
  virtual void OnPlayerLeftRoom(const RoomPlayer& /*player*/) {}
  virtual void OnMasterClientSwitched(const RoomPlayer& /*newMaster*/) {}
  virtual void OnPlayerPropertiesUpdate(const RoomPlayer& /*player*/,
                                        const RoomProperties& /*changed*/) {}
  virtual void OnRoomFlagsUpdate(bool /*isOpen*/, bool /*isVisible*/) {}
  // Created here (at once, inside Instantiate) or by another client, or replayed on joining.
  virtual void OnNetworkInstantiate(const RoomObjectInfo& /*object*/) {}
  virtual void OnNetworkDestroy(int32_t /*viewId*/) {}
  // The server refused a request that has no failure callback of its own.
  virtual void OnOperationRefused(RoomOperation /*operation*/, RoomError /*code*/,
                                  const std::string& /*message*/) {}
};

class RoomClient {
 public:
  enum class State { Disconnected, Connecting, ConnectedToMaster, Joining, InRoom, Leaving };

  RoomClient();
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  // The process's client for the game's scenes (tests and tools make their own).
  static RoomClient& Main();

  // ---- settings (before Connect) ----
  void SetGameVersion(const std::string& version) { gameVersion_ = version; }
  const std::string& GameVersion() const { return gameVersion_; }
  void SetNickName(const std::string& nickname);
  const std::string& NickName() const { return nickname_; }
  void SetSendRate(int perSecond);           // 1..255
  void SetSerializationRate(int perSecond);  // 1..255
  int SendRate() const { return sendRate_; }
  int SerializationRate() const { return serializationRate_; }
  // On: a scene the master loads for the room is loaded here too.
  void SetAutomaticallySyncScene(bool on) { syncScene_ = on; }
  bool AutomaticallySyncScene() const { return syncScene_; }
  // Loads a scene by name for the room-wide scene load. It must (now or later) call
  // SetMessageQueueRunning(true) once the scene is there. RoomClientSystem sets one that uses
  // the engine's SceneManager.
  void SetSceneLoader(std::function<void(const std::string& scene)> loader);

  // ---- connection ----
  // Starts connecting with the application settings; OnConnectedToMaster or OnDisconnected
  // follow. False (and nothing happens) if already connected or the address is bad.
  bool Connect(const RoomConnectSettings& settings);
  void Disconnect();
  // Poll: network in, callbacks, streams, network out. Call once per frame.
  void Service();
  // Calls Service() until pred() holds or the time runs out. For tests and tools.
  bool ServiceUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout);

  State GetState() const { return state_; }
  // The server this client is connected (or connecting) to; a move to another server of the
  // room directory changes it.
  const RoomConnectSettings& ServerAddress() const { return connectSettings_; }
  bool IsConnected() const { return state_ != State::Disconnected && state_ != State::Connecting; }
  const std::string& UserId() const { return local_.userId; }

  // ---- lobby ----
  bool JoinLobby();
  bool LeaveLobby();
  bool InLobby() const { return inLobby_; }

  // ---- rooms ----
  // An empty name lets the server pick a unique one.
  bool CreateRoom(const std::string& name, const RoomOptions& options = {});
  bool JoinRoom(const std::string& name);
  bool JoinRandomRoom();
  bool LeaveRoom(bool becomeInactive = true);
  bool InRoom() const { return state_ == State::InRoom; }
  const RoomInfo* CurrentRoom() const { return InRoom() ? &room_ : nullptr; }
  // Master client only (false and nothing sent otherwise).
  bool SetRoomOpen(bool open);
  bool SetRoomVisible(bool visible);

  // ---- players ----
  const RoomPlayer& LocalPlayer() const { return local_; }
  // Active players of the current room by actor number (empty outside a room).
  std::vector<RoomPlayer> PlayerList() const;
  // Active and inactive players.
  std::vector<RoomPlayer> AllPlayers() const;
  const RoomPlayer* GetPlayer(int32_t actorNumber) const;
  bool IsMasterClient() const { return InRoom() && room_.masterActor == local_.actorNumber; }
  const RoomPlayer* MasterClient() const;
  // Merges into the local player's properties; every client (this one too) gets
  // OnPlayerPropertiesUpdate once the server has stored them.
  bool SetLocalPlayerProperties(const RoomProperties& properties);
  // The server accepts this only for the local player's own actor and refuses others.
  bool SetPlayerProperties(int32_t actorNumber, const RoomProperties& properties);

  // ---- views and networked objects ----
  void RegisterView(RoomView& view);
  void UnregisterView(RoomView& view);
  RoomView* FindView(int32_t viewId) const;
  // The next free id of this client's own range (actor * 1000 + n); 0 outside a room or when
  // all 999 are in use.
  int32_t AllocateViewId();
  bool IsMine(int32_t viewId) const;
  int32_t OwnerOf(int32_t viewId) const;
  // Creates a networked object on every client of the room (and for later joiners): runs
  // OnNetworkInstantiate here at once and returns the new view id, or 0.
  int32_t Instantiate(const std::string& templateName, float x, float y, float rotation = 0,
                      const std::vector<RoomValue>& data = {});
  bool DestroyNetworkObject(int32_t viewId);
  // The room's live networked objects by view id.
  const std::map<int32_t, RoomObjectInfo>& NetworkObjects() const { return objects_; }

  // ---- calls and scenes ----
  bool Rpc(int32_t viewId, const std::string& method, RoomTarget target,
           const std::vector<RoomValue>& args = {});
  // On the master: load for the whole room. Anywhere: load here (through the scene loader).
  bool LoadLevel(const std::string& scene);
  void SetMessageQueueRunning(bool running) { queueRunning_ = running; }
  bool IsMessageQueueRunning() const { return queueRunning_; }

  // ---- callbacks ----
  void AddCallbackTarget(IRoomCallbacks* target);
  void RemoveCallbackTarget(IRoomCallbacks* target);

  // Diagnostics: calls or streams for views not registered here, or methods a view lacks.
  uint64_t UndeliveredCount() const { return undelivered_; }
  uint64_t HeldMessageCount() const { return incoming_.size(); }

 private:
  using Clock = std::chrono::steady_clock;

  bool Queue(RoomMessage message);
  void Dispatch(RoomMessage& message);
  void DispatchAll();
  void OnTransportLost(uint32_t code);
  void StartMove(const RedirectMsg& m);
  void FinishMove();
  void ReturnHome();
  struct Move;
  void ReportMoveFailed(const Move& move);
  void ResetRoom();
  void SerializeViews();
  void SendPending();
  void RunCall(const CallMsg& call);
  void RunInstantiate(const InstantiateMsg& m);
  void RunLoadScene(const std::string& scene);
  RoomPlayer ToPlayer(const RoomPlayerInfo& info) const;
  template <class F>
  void Notify(F&& f);

  RoomConnection connection_;
  RoomConnectSettings connectSettings_;
  State state_ = State::Disconnected;
  std::string gameVersion_ = "1";
  std::string nickname_;
  std::string resumeToken_;
  int sendRate_ = 20;
  int serializationRate_ = 11;
  bool syncScene_ = false;
  bool inLobby_ = false;
  bool queueRunning_ = true;
  std::function<void(const std::string&)> sceneLoader_;

  RoomPlayer local_;
  RoomInfo room_;
  std::map<int32_t, RoomPlayer> players_;
  std::map<int32_t, RoomView*> views_;
  std::map<int32_t, RoomObjectInfo> objects_;
  std::map<int32_t, uint32_t> lastStreamFrom_;  // sender actor -> last stream sequence
  int32_t nextViewNumber_ = 1;
  uint32_t streamSequence_ = 0;

  struct Incoming {
    bool lost = false;  // the connection ended (with code)
    uint32_t code = 0;
    RoomMessage message;
  };
  std::deque<Incoming> incoming_;
  std::vector<RoomMessage> outgoing_;
  RoomError refusalCode_ = RoomError::None;
  std::string refusalMessage_;
  bool disconnectAsked_ = false;

  // A move to another server in progress (see the header comment).
  struct Move {
    RoomOperation operation = RoomOperation::JoinRoom;
    std::string room;
    RoomOptions options;
    RoomConnectSettings home;  // the server that sent us
    bool returning = false;    // the other one could not be reached: going back
  };
  std::optional<Move> move_;
  bool randomViaMove_ = false;  // a JoinRoom sent for a random join that moved: its failure is
                                // the random join's
  bool rejoinLobby_ = false;    // left the lobby for a move: back into it if the request fails

  Clock::time_point nextSend_{};
  Clock::time_point nextSerialize_{};
  std::vector<IRoomCallbacks*> targets_;
  std::vector<RoomConnectionEvent> scratch_;
  uint64_t undelivered_ = 0;
};

}  // namespace engine
