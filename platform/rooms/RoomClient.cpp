/*
 * Keeps one client's side of a room session: connection state, player and object tables,
 * registered views and two message queues. Service drives it: it polls the connection into
 * incoming_, dispatches from there to update state and notify the callback targets, then
 * serializes owned views and sends outgoing_, each at its own rate. Requests such as joining a
 * room queue a message and mark the state; the server's answer completes them. A redirect makes
 * the client leave its server, connect to another and repeat the request there, or come back if
 * that fails.
 */
#include "platform/rooms/RoomClient.h"

#include <algorithm>
#include <thread>

#include "platform/core/Log.h"
#include "platform/rooms/RoomEndpoint.h"

namespace engine {

const RoomView::Method* RoomView::FindMethod(const std::string& name) const {
  auto it = methods_.find(name);
  return it == methods_.end() ? nullptr : &it->second;
}

RoomClient::RoomClient() = default;
RoomClient::~RoomClient() = default;  // the connection says goodbye as it goes

RoomClient& RoomClient::Main() {
  static RoomClient client;
  return client;
}

// The server gets the name in the hello, so a change made after connecting is sent with the next
// connection, while local_ shows it at once.
void RoomClient::SetNickName(const std::string& nickname) {
  nickname_ = nickname;
  local_.nickname = nickname;
}

// The rate travels as one byte in the hello and divides a second in Service, so it has to stay
// within 1 to 255.
void RoomClient::SetSendRate(int perSecond) { sendRate_ = std::clamp(perSecond, 1, 255); }

void RoomClient::SetSerializationRate(int perSecond) {
  serializationRate_ = std::clamp(perSecond, 1, 255);
}

void RoomClient::SetSceneLoader(std::function<void(const std::string&)> loader) {
  sceneLoader_ = std::move(loader);
}

// ---- connection --------------------------------------------------------------------------

bool RoomClient::Connect(const RoomConnectSettings& settings) {
  if (state_ != State::Disconnected) {
    Log::Warning("rooms: Connect ignored: already connected or connecting");
    return false;
  }
  if (!connection_.Connect(settings.host, settings.port)) {
    Log::Error("rooms: cannot connect to " + settings.host + ":" + std::to_string(settings.port));
    return false;
  }
  connectSettings_ = settings;
  state_ = State::Connecting;
  // A refusal left over from an earlier session would otherwise be given as the reason for the
  // next disconnect.
  refusalCode_ = RoomError::None;
  refusalMessage_.clear();
  disconnectAsked_ = false;
  inLobby_ = false;
  move_.reset();
  randomViaMove_ = rejoinLobby_ = false;
  return true;
}

void RoomClient::Disconnect() {
  if (state_ == State::Disconnected) return;
  // Set before the loss is handled: OnTransportLost then reports the client's own wish and does
  // not try to return home from a move.
  disconnectAsked_ = true;
  SendPending();
  if (connection_.IsConnected()) {
    connection_.Disconnect();
  } else {
    connection_.Close();
    incoming_.push_back({true, 0, {}});  // reported by the next Service, like any disconnect
  }
}

// Events are first sorted into incoming_ and dispatched only after the loop. A paused queue can
// thus hold messages while polling goes on, and no callback runs while scratch_ is being walked,
// so a callback that calls Service itself does not disturb the loop.
void RoomClient::Service() {
  scratch_.clear();
  connection_.Poll(scratch_);
  for (RoomConnectionEvent& e : scratch_) {
    switch (e.kind) {
      case RoomConnectionEvent::Kind::Connected: {
        // The hello goes straight to the connection, so it does not wait for a send tick. It
        // carries the token from the last welcome, which lets the server recognise a returning
        // client.
        HelloMsg hello{connectSettings_.appId,
                       gameVersion_,
                       nickname_,
                       resumeToken_,
                       static_cast<uint8_t>(sendRate_),
                       static_cast<uint8_t>(serializationRate_)};
        if (!connection_.Send(hello)) {
          Log::Error("rooms: settings do not fit the protocol (names of at most 64 bytes)");
          connection_.Close();
          incoming_.push_back({true, 0, {}});
        }
        connection_.Flush();
        break;
      }
      case RoomConnectionEvent::Kind::Disconnected:
        incoming_.push_back({true, e.disconnectCode, {}});
        break;
      case RoomConnectionEvent::Kind::Message:
        incoming_.push_back({false, 0, std::move(e.message)});
        break;
    }
  }
  DispatchAll();
  auto now = Clock::now();
  if (InRoom() && queueRunning_ && now >= nextSerialize_) {
    // At a rate of 20 the next pass is due 50,000 microseconds from now. Counting from now, not
    // from the time that was due, keeps a long frame from being followed by a burst of passes.
    nextSerialize_ = now + std::chrono::microseconds(1000000 / serializationRate_);
    SerializeViews();
  }
  // Comes after SerializeViews, so fresh streams can leave in the same pass. nextSend_ stands
  // still while nothing is queued, so the first message after a quiet interval goes out without
  // delay.
  if (now >= nextSend_ && !outgoing_.empty()) {
    nextSend_ = now + std::chrono::microseconds(1000000 / sendRate_);
    SendPending();
  }
}

// Tests pred before the clock, so even a zero timeout gives one full Service, and a success in the
// last pass still counts.
bool RoomClient::ServiceUntil(const std::function<bool()>& pred,
                              std::chrono::milliseconds timeout) {
  auto until = Clock::now() + timeout;
  while (true) {
    Service();
    if (pred()) return true;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void RoomClient::SendPending() {
  for (const RoomMessage& m : outgoing_) connection_.Send(m);
  outgoing_.clear();
  connection_.Flush();
}

bool RoomClient::Queue(RoomMessage message) {
  if (!IsConnected()) return false;
  // A trial encoding: a message over the limits comes out empty, and the caller learns of it here
  // instead of losing it unnoticed at the send tick.
  if (EncodeRoomMessage(message).empty()) {
    Log::Error(std::string("rooms: ") + RoomMessageName(message) +
               " exceeds the protocol's limits and was not sent");
    return false;
  }
  outgoing_.push_back(std::move(message));
  return true;
}

// A target added during a callback is not in the copy, so it first hears the next notification.
// AddCallbackTarget turns null away, which the dereference relies on.
template <class F>
void RoomClient::Notify(F&& f) {
  // A callback may add or remove targets: walk a copy, skip the ones removed meanwhile.
  std::vector<IRoomCallbacks*> copy = targets_;
  for (IRoomCallbacks* t : copy)
    if (std::find(targets_.begin(), targets_.end(), t) != targets_.end()) f(*t);
}

void RoomClient::AddCallbackTarget(IRoomCallbacks* target) {
  if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end())
    targets_.push_back(target);
}

void RoomClient::RemoveCallbackTarget(IRoomCallbacks* target) { std::erase(targets_, target); }

// Tests queueRunning_ before each message, since a handler may pause the queue, as RunLoadScene
// does; the rest then waits in order. The message is taken out before it is handled because
// handlers may add to incoming_ or, like StartMove, clear it.
void RoomClient::DispatchAll() {
  while (queueRunning_ && !incoming_.empty()) {
    Incoming in = std::move(incoming_.front());
    incoming_.pop_front();
    if (in.lost) {
      OnTransportLost(in.code);
    } else {
      Dispatch(in.message);
    }
  }
}

// Clears what belongs to one room; the user id, nickname and registered views outlive it.
// streamSequence_ also runs on, so after a rejoin we do not send numbers that a receiver may
// already count as old.
void RoomClient::ResetRoom() {
  room_ = RoomInfo{};
  players_.clear();
  objects_.clear();
  lastStreamFrom_.clear();
  local_.actorNumber = 0;
  local_.customProperties.clear();
  local_.isInactive = false;
  nextViewNumber_ = 1;
}

void RoomClient::OnTransportLost(uint32_t code) {
  // A loss in the middle of a move is not a disconnect yet. The first one leads back to the home
  // server; a second one, with returning set, falls through to the ordinary report.
  if (move_ && !disconnectAsked_) {
    if (!move_->returning) return ReturnHome();
    move_.reset();  // the first server is gone too: an ordinary disconnect
  }
  // Both are read before the state is overwritten: one decides whether OnLeftRoom is due, the
  // other whether the server was ever reached.
  bool wasInRoom = state_ == State::InRoom || state_ == State::Leaving;
  bool wasConnected = state_ != State::Connecting;
  state_ = State::Disconnected;
  inLobby_ = false;
  outgoing_.clear();
  ResetRoom();
  std::string message;
  // The reason is picked in order: a refusal the server sent, our own Disconnect, a server that
  // never answered. Only then does the code count, where nonzero reads as the server's doing and 0
  // as a lost link.
  RoomError err = refusalCode_;
  if (err != RoomError::None) {
    message = refusalMessage_;
  } else if (disconnectAsked_) {
    message = "Disconnected by the client";
  } else if (!wasConnected) {
    message = "Could not reach the room server at " + connectSettings_.host + ":" +
              std::to_string(connectSettings_.port);
  } else {
    message = code ? "Disconnected by the server" : "Connection to the room server lost";
  }
  if (wasInRoom) Notify([](IRoomCallbacks& t) { t.OnLeftRoom(); });
  Notify([&](IRoomCallbacks& t) { t.OnDisconnected(err, message); });
}

RoomPlayer RoomClient::ToPlayer(const RoomPlayerInfo& info) const {
  RoomPlayer p;
  p.actorNumber = info.actor;
  p.nickname = info.nickname;
  p.userId = info.userId;
  p.isInactive = info.inactive;
  p.isLocal = info.actor == local_.actorNumber;
  p.customProperties = info.properties;
  return p;
}

// Branches that change state do so before they notify, so callbacks read the new values and can
// make follow-up requests. Branches for events inside a room drop the message when InRoom is
// false, as it would write into tables that ResetRoom has cleared.
void RoomClient::Dispatch(RoomMessage& message) {
  std::visit(
      [&](auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, WelcomeMsg>) {
          local_.userId = m.userId;
          resumeToken_ = m.resumeToken;
          // Set before FinishMove, because on the way home JoinLobby is accepted only in this
          // state. During a move OnConnectedToMaster is not raised, so the callbacks do not see
          // the change of server.
          state_ = State::ConnectedToMaster;
          if (move_) return FinishMove();
          Notify([](IRoomCallbacks& t) { t.OnConnectedToMaster(); });
        } else if constexpr (std::is_same_v<T, RefusedMsg>) {
          // Only remembered here; OnTransportLost hands it to OnDisconnected once the connection
          // is gone.
          refusalCode_ = m.code;
          refusalMessage_ = m.message;
          Log::Warning("rooms: the server ended the connection: " + m.message);
        } else if constexpr (std::is_same_v<T, JoinedLobbyMsg>) {
          inLobby_ = true;
          Notify([](IRoomCallbacks& t) { t.OnJoinedLobby(); });
        } else if constexpr (std::is_same_v<T, LeftLobbyMsg>) {
          inLobby_ = false;
          Notify([](IRoomCallbacks& t) { t.OnLeftLobby(); });
        } else if constexpr (std::is_same_v<T, RoomListMsg>) {
          Notify([&](IRoomCallbacks& t) { t.OnRoomListUpdate(m.rooms); });
        } else if constexpr (std::is_same_v<T, JoinedRoomMsg>) {
          // Has to come first: it also zeroes local_.actorNumber, which is filled in below.
          ResetRoom();
          state_ = State::InRoom;
          inLobby_ = false;
          room_.name = m.name;
          room_.isOpen = m.options.isOpen;
          room_.isVisible = m.options.isVisible;
          room_.maxPlayers = m.options.maxPlayers;
          room_.playerTtlMs = m.options.playerTtlMs;
          room_.masterActor = m.masterActor;
          // Needed before the loop: ToPlayer marks as local the entry with this number, and that
          // entry supplies the properties and nickname of local_.
          local_.actorNumber = m.localActor;
          for (const RoomPlayerInfo& p : m.players) {
            RoomPlayer rp = ToPlayer(p);
            if (rp.isLocal) {
              local_.customProperties = rp.customProperties;
              local_.nickname = rp.nickname;
            }
            players_[p.actor] = std::move(rp);
          }
          // PlayerList leaves out inactive players: three entries with one inactive give a count
          // of 2.
          room_.playerCount = static_cast<int>(PlayerList().size());
          randomViaMove_ = rejoinLobby_ = false;
          // The creator hears both callbacks, OnCreatedRoom first, since creating a room also
          // enters it.
          if (m.created) Notify([](IRoomCallbacks& t) { t.OnCreatedRoom(); });
          Notify([](IRoomCallbacks& t) { t.OnJoinedRoom(); });
        } else if constexpr (std::is_same_v<T, LeftRoomMsg>) {
          ResetRoom();
          state_ = State::ConnectedToMaster;
          Notify([](IRoomCallbacks& t) { t.OnLeftRoom(); });
        } else if constexpr (std::is_same_v<T, OperationFailedMsg>) {
          bool request = m.operation == RoomOperation::CreateRoom ||
                         m.operation == RoomOperation::JoinRoom ||
                         m.operation == RoomOperation::JoinRandomRoom;
          // Only the failure of a create or join ends the wait; a refused request of another kind
          // leaves Joining as it is.
          if (state_ == State::Joining && request) state_ = State::ConnectedToMaster;
          RoomOperation op = m.operation;
          if (request) {
            // After a move a random join was repeated as a join by name, so its failure arrives as
            // JoinRoom. Turned back here, it reaches the callback that the caller of
            // JoinRandomRoom expects.
            if (randomViaMove_ && op == RoomOperation::JoinRoom) op = RoomOperation::JoinRandomRoom;
            randomViaMove_ = false;
            // The move gave up the lobby, so it is asked for again, now that the state above is
            // back to ConnectedToMaster.
            if (rejoinLobby_) JoinLobby();
            rejoinLobby_ = false;
          }
          switch (op) {
            case RoomOperation::CreateRoom:
              Notify([&](IRoomCallbacks& t) { t.OnCreateRoomFailed(m.code, m.message); });
              break;
            case RoomOperation::JoinRoom:
              Notify([&](IRoomCallbacks& t) { t.OnJoinRoomFailed(m.code, m.message); });
              break;
            case RoomOperation::JoinRandomRoom:
              Notify([&](IRoomCallbacks& t) { t.OnJoinRandomFailed(m.code, m.message); });
              break;
            default:
              Log::Warning("rooms: request refused: " + m.message);
              Notify(
                  [&](IRoomCallbacks& t) { t.OnOperationRefused(m.operation, m.code, m.message); });
          }
        } else if constexpr (std::is_same_v<T, PlayerEnteredMsg>) {
          if (!InRoom()) return;
          RoomPlayer p = ToPlayer(m.player);
          p.isInactive = false;
          players_[p.actorNumber] = p;
          // Forgets the last sequence number, so a player who returns and counts from the start
          // again is not taken for outdated.
          lastStreamFrom_.erase(p.actorNumber);
          room_.playerCount = static_cast<int>(PlayerList().size());
          Notify([&](IRoomCallbacks& t) { t.OnPlayerEnteredRoom(p); });
        } else if constexpr (std::is_same_v<T, PlayerLeftMsg>) {
          if (!InRoom()) return;
          auto it = players_.find(m.actor);
          if (it == players_.end()) return;
          // Copied before the entry may be erased, so callbacks still get the full player. One who
          // left as inactive keeps the entry and stays visible to GetPlayer and AllPlayers.
          RoomPlayer p = it->second;
          p.isInactive = m.inactive;
          if (m.inactive) {
            it->second.isInactive = true;
          } else {
            players_.erase(it);
          }
          lastStreamFrom_.erase(m.actor);
          room_.playerCount = static_cast<int>(PlayerList().size());
          Notify([&](IRoomCallbacks& t) { t.OnPlayerLeftRoom(p); });
        } else if constexpr (std::is_same_v<T, MasterSwitchedMsg>) {
          if (!InRoom()) return;
          room_.masterActor = m.actor;
          const RoomPlayer* master = GetPlayer(m.actor);
          // A master without an entry in players_ is reported as a default RoomPlayer, while
          // masterActor still takes the new number.
          RoomPlayer p = master ? *master : RoomPlayer{};
          Notify([&](IRoomCallbacks& t) { t.OnMasterClientSwitched(p); });
        } else if constexpr (std::is_same_v<T, PlayerPropertiesMsg>) {
          if (!InRoom()) return;
          auto it = players_.find(m.actor);
          if (it == players_.end()) return;
          // Merged key by key: keys absent from the message keep their values. local_ holds its
          // own copy of the properties, so it is refreshed as well.
          for (const auto& [k, v] : m.changed) it->second.customProperties[k] = v;
          if (m.actor == local_.actorNumber) local_.customProperties = it->second.customProperties;
          RoomPlayer p = it->second;
          Notify([&](IRoomCallbacks& t) { t.OnPlayerPropertiesUpdate(p, m.changed); });
        } else if constexpr (std::is_same_v<T, RoomFlagsMsg>) {
          if (!InRoom()) return;
          room_.isOpen = m.isOpen;
          room_.isVisible = m.isVisible;
          Notify([&](IRoomCallbacks& t) { t.OnRoomFlagsUpdate(m.isOpen, m.isVisible); });
        } else if constexpr (std::is_same_v<T, CallMsg>) {
          if (InRoom()) RunCall(m);
        } else if constexpr (std::is_same_v<T, InstantiateMsg>) {
          if (InRoom()) RunInstantiate(m);
        } else if constexpr (std::is_same_v<T, NetDestroyMsg>) {
          // erase returns the number of entries removed, so an id that is unknown, or that
          // DestroyNetworkObject already removed here, raises no second callback.
          if (!InRoom() || !objects_.erase(m.viewId)) return;
          Notify([&](IRoomCallbacks& t) { t.OnNetworkDestroy(m.viewId); });
        } else if constexpr (std::is_same_v<T, LoadSceneMsg>) {
          if (!InRoom()) return;
          // Recorded even when scene sync is off, so room_ still tells which scene the room is in.
          room_.scene = m.scene;
          if (syncScene_) RunLoadScene(m.scene);
        } else if constexpr (std::is_same_v<T, RedirectMsg>) {
          if (state_ == State::Joining && !move_) StartMove(m);
        } else if constexpr (std::is_same_v<T, StreamMsg>) {
          if (!InRoom()) return;
          auto last = lastStreamFrom_.find(m.sender);
          // After number 7 from a sender, another 7 or a late 6 is dropped, while 9 passes: gaps
          // do not matter.
          if (last != lastStreamFrom_.end() && m.sequence <= last->second) return;
          lastStreamFrom_[m.sender] = m.sequence;
          for (const StreamEntry& e : m.entries) {
            RoomView* v = FindView(e.viewId);
            if (v && v->onStreamRead) {
              v->onStreamRead(e.values, RoomCallInfo{m.sender, e.viewId});
            } else {
              // Counted without a log line, unlike a lost call, as streams repeat many times a
              // second.
              undelivered_++;
            }
          }
        } else {
          Log::Warning(std::string("rooms: unexpected ") + RoomMessageName(message) +
                       " from the server ignored");
        }
      },
      message);
}

// ---- moves between servers ---------------------------------------------------------------

void RoomClient::StartMove(const RedirectMsg& m) {
  // Saves the current settings as the way home before the new address replaces them below.
  move_ = Move{m.operation, m.room, m.options, connectSettings_, false};
  rejoinLobby_ = inLobby_;
  inLobby_ = false;
  // These were meant for the old server and must not reach the new one. m outlives the clearing of
  // both queues, because DispatchAll has moved its message into a local.
  outgoing_.clear();
  incoming_.clear();  // the rest is the old server's news
  connection_.DisconnectNow();
  auto to = ParseRoomEndpoint(m.address);
  if (!to || !connection_.Connect(to->host, to->port)) {
    Log::Warning("rooms: cannot move to the room's server at \"" + m.address + "\"");
    return ReturnHome();
  }
  Log::Info("rooms: room \"" + m.room + "\" is on " + m.address + ": moving there");
  // Only the address changes, so the hello to the new server carries the same appId. The state
  // stays Joining until that server's welcome.
  connectSettings_.host = to->host;
  connectSettings_.port = to->port;
}

// Welcomed by the server we moved to (or back by the one we came from).
void RoomClient::FinishMove() {
  // Taken out before anything else: a leftover move_ would make the next loss look like a failed
  // move and block a later redirect.
  Move move = std::move(*move_);
  move_.reset();
  if (move.returning) return ReportMoveFailed(move);
  // For a random join the redirect has already named a room, so it is repeated as a join by name,
  // and randomViaMove_ remembers what was asked for.
  bool queued = move.operation == RoomOperation::CreateRoom
                    ? Queue(CreateRoomMsg{move.room, move.options})
                    : Queue(JoinRoomMsg{move.room});
  if (!queued) return;
  randomViaMove_ = move.operation == RoomOperation::JoinRandomRoom;
  state_ = State::Joining;
  SendPending();  // no wait for the next send tick: the player is waiting
}

// The server we were sent to cannot be reached (or refused us): back to the one we came from.
void RoomClient::ReturnHome() {
  move_->returning = true;
  // The refusal came from the server we moved to; kept, it would be given as the reason for a
  // later disconnect from the home server.
  refusalCode_ = RoomError::None;
  refusalMessage_.clear();
  connectSettings_ = move_->home;
  state_ = State::Joining;
  connection_.DisconnectNow();
  if (!connection_.Connect(connectSettings_.host, connectSettings_.port)) {
    move_.reset();
    incoming_.push_back({true, 0, {}});  // an ordinary disconnect, reported by the next Service
  }
}

// Answers the pending request with a failure, since the server that should have answered it was
// not reached. FinishMove is called with the state back at ConnectedToMaster, so a callback may
// try again at once. Each operation keeps its own failure callback.
void RoomClient::ReportMoveFailed(const Move& move) {
  if (rejoinLobby_) JoinLobby();
  rejoinLobby_ = false;
  const std::string& room = move.room;
  switch (move.operation) {
    case RoomOperation::CreateRoom: {
      std::string why = "The server chosen for room \"" + room + "\" cannot be reached";
      Notify([&](IRoomCallbacks& t) { t.OnCreateRoomFailed(RoomError::ServerGone, why); });
      break;
    }
    case RoomOperation::JoinRandomRoom:
      Notify([](IRoomCallbacks& t) {
        t.OnJoinRandomFailed(RoomError::NoRandomRoom, "No open room to join");
      });
      break;
    default: {
      std::string why = "No room named \"" + room + "\"";
      Notify([&](IRoomCallbacks& t) { t.OnJoinRoomFailed(RoomError::NoSuchRoom, why); });
    }
  }
}

// inLobby_ changes with the server's answer, not when the request is queued.
bool RoomClient::JoinLobby() {
  if (state_ != State::ConnectedToMaster || inLobby_) return false;
  return Queue(JoinLobbyMsg{});
}

bool RoomClient::LeaveLobby() {
  if (!inLobby_) return false;
  return Queue(LeaveLobbyMsg{});
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  if (state_ != State::ConnectedToMaster) {
    Log::Warning("rooms: CreateRoom needs a connection outside a room");
    return false;
  }
  // The state changes only once the message is queued, so a name over the limits leaves the client
  // free to try again. From then on Joining turns away further create and join requests until an
  // answer comes.
  if (!Queue(CreateRoomMsg{name, options})) return false;
  state_ = State::Joining;
  return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
  if (state_ != State::ConnectedToMaster) {
    Log::Warning("rooms: JoinRoom needs a connection outside a room");
    return false;
  }
  if (!Queue(JoinRoomMsg{name})) return false;
  state_ = State::Joining;
  return true;
}

bool RoomClient::JoinRandomRoom() {
  if (state_ != State::ConnectedToMaster) {
    Log::Warning("rooms: JoinRandomRoom needs a connection outside a room");
    return false;
  }
  if (!Queue(JoinRandomRoomMsg{})) return false;
  state_ = State::Joining;
  return true;
}

bool RoomClient::LeaveRoom(bool becomeInactive) {
  if (state_ != State::InRoom) return false;
  if (!Queue(LeaveRoomMsg{becomeInactive})) return false;
  // Players and objects stay readable until the server's LeftRoomMsg resets them.
  state_ = State::Leaving;
  return true;
}

bool RoomClient::SetRoomOpen(bool open) {
  if (!IsMasterClient()) return false;
  room_.isOpen = open;
  // The first field names the flag being changed; the other flag goes along with its present
  // value.
  return Queue(SetRoomFlagsMsg{SetRoomFlagsMsg::kOpen, open, room_.isVisible});
}

bool RoomClient::SetRoomVisible(bool visible) {
  if (!IsMasterClient()) return false;
  room_.isVisible = visible;
  return Queue(SetRoomFlagsMsg{SetRoomFlagsMsg::kVisible, room_.isOpen, visible});
}

// ---- players -----------------------------------------------------------------------------

std::vector<RoomPlayer> RoomClient::PlayerList() const {
  std::vector<RoomPlayer> out;
  for (const auto& [a, p] : players_)
    if (!p.isInactive) out.push_back(p);
  return out;
}

std::vector<RoomPlayer> RoomClient::AllPlayers() const {
  std::vector<RoomPlayer> out;
  for (const auto& [a, p] : players_) out.push_back(p);
  return out;
}

// Points into players_, so the result holds only until that player's entry is erased or the room
// is reset. Copy the player to keep it longer.
const RoomPlayer* RoomClient::GetPlayer(int32_t actorNumber) const {
  auto it = players_.find(actorNumber);
  return it == players_.end() ? nullptr : &it->second;
}

const RoomPlayer* RoomClient::MasterClient() const {
  return InRoom() ? GetPlayer(room_.masterActor) : nullptr;
}

bool RoomClient::SetLocalPlayerProperties(const RoomProperties& properties) {
  return SetPlayerProperties(local_.actorNumber, properties);
}

bool RoomClient::SetPlayerProperties(int32_t actorNumber, const RoomProperties& properties) {
  if (!InRoom()) return false;
  // Nothing changes locally yet: players_ and local_ take the new values when a
  // PlayerPropertiesMsg arrives.
  return Queue(SetPlayerPropertiesMsg{actorNumber, properties});
}

// ---- views -------------------------------------------------------------------------------

void RoomClient::RegisterView(RoomView& view) { views_[view.viewId] = &view; }

// Another view may have registered under the same id since; comparing the pointers keeps the old
// view from removing its successor. views_ holds bare pointers, so a view must be unregistered
// before it is destroyed.
void RoomClient::UnregisterView(RoomView& view) {
  auto it = views_.find(view.viewId);
  if (it != views_.end() && it->second == &view) views_.erase(it);
}

RoomView* RoomClient::FindView(int32_t viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : it->second;
}

// Ids are the actor number times 1000 plus a running number: actor 3 gets 3001 to 3999. Ids taken
// by a view or an object are skipped. 0 means no id, either outside a room or with all 999 in use.
int32_t RoomClient::AllocateViewId() {
  if (!InRoom()) return 0;
  for (int tries = 0; tries < 999; ++tries) {
    int32_t n = nextViewNumber_;
    // 998 leads to 999 and 999 back to 1, so the running number does not become 0 or spill into
    // the next actor's range.
    nextViewNumber_ = nextViewNumber_ % 999 + 1;
    int32_t id = local_.actorNumber * 1000 + n;
    if (!views_.count(id) && !objects_.count(id)) return id;
  }
  return 0;
}

// Reverses the numbering of AllocateViewId: 3001 / 1000 is 3. Ids 1 to 999 belong to whoever is
// master at the moment, so they change owner when the master switches. Zero and negative ids have
// no owner, shown as 0.
int32_t RoomClient::OwnerOf(int32_t viewId) const {
  if (viewId <= 0) return 0;
  return viewId < 1000 ? room_.masterActor : viewId / 1000;
}

// The room check matters because ResetRoom sets the local actor number to 0, which would match
// OwnerOf's answer for an id without an owner.
bool RoomClient::IsMine(int32_t viewId) const {
  return InRoom() && OwnerOf(viewId) == local_.actorNumber;
}

int32_t RoomClient::Instantiate(const std::string& templateName, float x, float y, float rotation,
                                const std::vector<RoomValue>& data) {
  int32_t id = AllocateViewId();
  if (id == 0) return 0;
  InstantiateMsg m{local_.actorNumber, id, templateName, x, y, rotation, data};
  // Queued before the local run, so data over the limits creates no object here that the others
  // lack. The object then appears at once, by the same path as a remote one.
  if (!Queue(m)) return 0;
  RunInstantiate(m);
  return id;
}

void RoomClient::RunInstantiate(const InstantiateMsg& m) {
  RoomObjectInfo info{
      m.viewId, m.viewId / 1000, m.templateName, m.x,
      m.y,      m.rotation,      m.data,         m.viewId / 1000 == local_.actorNumber};
  objects_[m.viewId] = info;
  // Callbacks get the local info, not the stored entry, so one of them may destroy the object
  // while later ones still read it.
  Notify([&](IRoomCallbacks& t) { t.OnNetworkInstantiate(info); });
}

bool RoomClient::DestroyNetworkObject(int32_t viewId) {
  if (!InRoom() || !objects_.count(viewId)) return false;
  if (!Queue(NetDestroyMsg{local_.actorNumber, viewId})) return false;
  // Erased before the callbacks run, so destroying the same id again from one of them just returns
  // false.
  objects_.erase(viewId);
  Notify([&](IRoomCallbacks& t) { t.OnNetworkDestroy(viewId); });
  return true;
}

// ---- calls, streams, scenes --------------------------------------------------------------

bool RoomClient::Rpc(int32_t viewId, const std::string& method, RoomTarget target,
                     const std::vector<RoomValue>& args) {
  if (!InRoom()) {
    Log::Warning("rooms: call \"" + method + "\" outside a room not sent");
    return false;
  }
  CallMsg m{local_.actorNumber, target, viewId, method, args};
  if (!Queue(m)) return false;
  // For other targets nothing runs here directly; a call runs then only if the server delivers it.
  if (target == RoomTarget::All) RunCall(m);  // the sender runs its own call at once
  return true;
}

void RoomClient::RunCall(const CallMsg& call) {
  RoomView* v = FindView(call.viewId);
  const RoomView::Method* method = v ? v->FindMethod(call.method) : nullptr;
  if (!method) {
    // The call is dropped, not kept: a view registered later will not receive it.
    undelivered_++;
    Log::Warning("rooms: call \"" + call.method + "\" for view " + std::to_string(call.viewId) +
                 (v ? " has no such method" : " that does not exist here"));
    return;
  }
  RoomView::Method copy = *method;  // the handler may unregister its own view
  copy(call.args, RoomCallInfo{call.sender, call.viewId});
}

void RoomClient::SerializeViews() {
  StreamMsg m;
  m.sender = local_.actorNumber;
  for (auto& [id, v] : views_) {
    // Ownership is checked in each pass, so views with ids below 1000 start or stop being sent as
    // the master changes.
    if (!v->onStreamWrite || !IsMine(id)) continue;
    StreamEntry e{id, {}};
    // Runs while views_ is being walked, so a writer must not unregister its own view, which a
    // call handler may do.
    v->onStreamWrite(e.values);
    m.entries.push_back(std::move(e));
    if (m.entries.size() == RoomLimits::kStreamEntries) break;
  }
  // With nothing to send, no sequence number is used up.
  if (m.entries.empty()) return;
  m.sequence = ++streamSequence_;
  Queue(std::move(m));
}

bool RoomClient::LoadLevel(const std::string& scene) {
  // The master tells the room first and loads nothing if the message cannot be queued. For other
  // players the load is local and room_.scene stays as it was.
  if (IsMasterClient()) {
    if (!Queue(LoadSceneMsg{local_.actorNumber, scene})) return false;
    room_.scene = scene;
  }
  RunLoadScene(scene);
  return true;
}

void RoomClient::RunLoadScene(const std::string& scene) {
  if (!sceneLoader_) {
    Log::Warning("rooms: no scene loader set; scene \"" + scene + "\" not loaded");
    return;
  }
  // Set before the loader runs, so a loader that switches the queue back on before returning is
  // not overruled. With no loader the return above leaves the queue running.
  queueRunning_ = false;  // hold everything that arrives until the scene is there
  sceneLoader_(scene);
}

}  // namespace engine
