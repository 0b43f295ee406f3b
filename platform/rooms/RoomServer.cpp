/*
 * Runs the room server's logic: who is connected, which rooms exist, who sits in them, and which
 * messages are relayed to whom. Network shards push events into one inbox; Serve takes them in
 * batches, Handle routes each to OnConnect, OnDisconnect or Receive, and the answers collect in a
 * per-shard outbox that is posted at the end of the pass. Clients, rooms and their indexes belong
 * to the thread that runs Serve and have no locks; other threads see atomics. With a room
 * directory, creating, joining or resuming may have to wait for its answer, so the request is
 * parked under a ticket and every condition is checked again when the answer arrives. Open must
 * succeed before Serve, and Shutdown stops the shards before it clears the state.
 */
#include "platform/rooms/RoomServer.h"

#include <time.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/rooms/EnetSupport.h"
#include "platform/rooms/RoomDirectory.h"
#include "platform/rooms/RoomEndpoint.h"
#include "platform/rooms/RoomIoShard.h"
#include "platform/rooms/RoomProtocol.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
namespace es = enet_support;
using rooms_io::ConnectionId;
using rooms_io::RoomIoAction;
using rooms_io::RoomIoEvent;

// Freed blocks of a thread's heap stay in its arena; trimming gives whole free pages back.
void ReleaseFreedMemory() {
#ifdef __GLIBC__
  // A glibc call, so on other C libraries the function does nothing.
  malloc_trim(0);
#endif
}

// Measures the calling thread alone, so both ends of a difference must be read on the same thread.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// 128 bits from the operating system's entropy source as 32 hex digits. User ids and resume
// tokens must not be guessable, so they do not come from the game's seeded generator.
std::string RandomHex(std::random_device& rd, int words = 4) {
  // Each word gives 8 digits, lowest four bits first: 0x1234abcd becomes "dcba4321". Four words
  // make 32 digits, two make 16.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < words; ++i) {
    uint32_t v = rd();
    for (int k = 0; k < 8; ++k) s.push_back(kHex[(v >> (4 * k)) & 15]);
  }
  return s;
}

// Client-created views are numbered actor * 1000 + n with n in 1..999.
bool ViewBelongsTo(int32_t viewId, int32_t actor) {
  // Actor 3 owns 3001 to 3999; 3000 is refused by the remainder test. Ids 1 to 999 divide to 0 and
  // so belong to no actor, as actor numbers start at 1.
  return viewId > 0 && viewId / 1000 == actor && viewId % 1000 != 0;
}

// Limits the encoded size of one player's merged properties, because they are sent again to
// everyone who joins the room.
constexpr size_t kPropertyBytesPerPlayer = 8192;
constexpr int kSilentDropsPerPass = 20;       // passes come every 10 ms
// The largest view id is then 2,000,000,999, below the int32 limit of 2,147,483,647.
constexpr int32_t kMaxActorNumber = 2000000;  // actor * 1000 + 999 stays inside int32
// The logic thread wakes for each batch the network threads hand over, and at least this often
// for time-to-live expiry and lobby updates.
constexpr auto kIdleWait = std::chrono::microseconds(5000);

}  // namespace

// The whole state behind RoomServer. Apart from the inbox and the atomics, its members are touched
// by the serving thread once Serve runs, which is why none of them is locked.
struct RoomServer::Impl {
  struct Room;

  // One connection, from OnConnect until its disconnect event. It outlives a kick: `closing` is
  // set then and the entry waits in `clients` for the shard to report the end.
  struct Client {
    ConnectionId conn = 0;
    std::string address;
    std::string ip;  // the address without its port
    Clock::time_point connectedAt;
    bool welcomed = false;
    bool helloPending = false;  // its resume token is being looked up in the directory
    bool closing = false;       // kicked or refused: further packets are ignored
    bool silent = false;        // counted in silentCount: connected, no hello yet
    std::string userId, token, nickname;
    bool inLobby = false;
    // Points into `rooms`. It is set together with `actor` in Enter, and LeaveRoom clears both
    // before the room can be erased.
    Room* room = nullptr;
    int32_t actor = 0;
    // Cleared on entering a room, so the first stream there is accepted whatever its sequence
    // number.
    bool hasStreamSequence = false;
    uint32_t lastStreamSequence = 0;
    double floodTokens = 0;
    Clock::time_point floodRefill;
    // One warning per connection keeps a client that sends rubbish from filling the log; the
    // counters still count every message.
    bool loggedMalformed = false;
  };

  // A seat in a room. It can outlive its connection: while inactive it keeps the actor number,
  // properties and objects for the same user id.
  struct Member {
    int32_t actor = 0;
    std::string userId, nickname;
    Client* client = nullptr;  // null while inactive
    RoomProperties properties;
    // Has a meaning only while `client` is null; ExpireInactive compares it with the clock.
    Clock::time_point inactiveUntil;
  };

  // Held by unique_ptr in `rooms`, so Room pointers stay valid when that table grows, until
  // CloseRoomIfEmpty erases the room.
  struct Room {
    std::string name;
    uint64_t sequence = 0;  // creation order: join random fills the oldest room first
    RoomOptions options;
    std::map<int32_t, Member> members;  // by actor number
    // Only ever grows, so a number is not given to a second player during the room's life and old
    // view ids cannot pass to someone else.
    int32_t nextActor = 1;
    // The lowest active actor number, or 0 while every member is inactive.
    int32_t master = 0;
    std::vector<InstantiateMsg> objects;  // cached creation events, in creation order
    std::optional<LoadSceneMsg> scene;    // the room-wide scene load, for late joiners
    // Counts connected members. The number of seats taken is members.size(), which includes
    // inactive ones.
    size_t ActiveCount() const {
      size_t n = 0;
      for (const auto& [a, m] : members) n += m.client != nullptr;
      return n;
    }
    Member* FindUser(const std::string& userId) {
      for (auto& [a, m] : members)
        if (m.userId == userId) return &m;
      return nullptr;
    }
  };

  RoomServerSettings settings;
  std::atomic<bool> open{false};  // read by other threads (IsOpen)
  rooms_io::RoomInbox inbox;
  std::vector<std::unique_ptr<rooms_io::RoomIoShard>> shards;
  // Has one entry per shard, in shard order, so the shard index inside a connection id selects it
  // directly.
  std::vector<std::vector<RoomIoAction>> outbox;  // per shard, posted at the end of a batch
  uint16_t port = 0;
  std::string lastError;
  std::atomic<bool> stop{false};
  std::thread thread;
  std::random_device entropy;

  std::unordered_map<ConnectionId, std::unique_ptr<Client>> clients;
  std::unordered_map<std::string, std::unique_ptr<Room>> rooms;
  // An entry stays while its user is connected or has a kept slot somewhere; ForgetTokenIfUnused
  // removes it after that.
  std::unordered_map<std::string, std::string> tokens;   // resume token -> user id
  std::unordered_map<std::string, Client*> onlineUsers;  // user id -> connected client
  // Entries are erased when they reach zero, so the mere presence of a user id means that a slot
  // is being kept for it.
  std::unordered_map<std::string, int> inactiveSlots;    // user id -> rooms keeping its slot
  // Keyed by name, so several changes to one room between two flushes collapse into its latest
  // state.
  std::map<std::string, RoomListEntry> dirtyRooms;       // lobby updates not yet sent
  std::unordered_map<std::string, size_t> perAddress;    // ip -> connections now
  // Silent connections in arrival order (entries that have spoken or gone are skipped when
  // met), and how many there are: a crowd reconnecting in a loop costs O(1) per connection.
  std::deque<ConnectionId> silentOrder;
  // Equals the number of clients whose `silent` flag is set. The queue above may be longer, as its
  // entries are removed lazily.
  size_t silentCount = 0;
  size_t cachedObjects = 0;  // over every room
  uint64_t nextRoomSequence = 1;

  // With a room directory: requests waiting for its answer, by ticket.
  struct Waiting {
    enum class For : uint8_t { Hello, Create, Join, Random } what;
    // An id instead of a Client pointer, because the connection may be gone by the time the
    // directory answers.
    ConnectionId conn = 0;
    std::string text;  // Hello: the resume token; Create, Join: the room name
    RoomOptions options;
  };
  std::unique_ptr<RoomDirectory> directory;
  std::unordered_map<uint64_t, Waiting> waiting;
  // Names instead of pointers: a room may close before the flush, and a name no longer found is
  // then taken off the directory.
  std::unordered_set<std::string> toPublish;         // local rooms changed since the last flush
  std::map<std::string, RoomListEntry> remoteRooms;  // the other servers' visible rooms
  std::vector<DirectoryAnswer> answers;

  // Written by the serving thread and read by Stats from others. Each value is atomic by itself,
  // so a reader may see two counters from slightly different moments.
  struct AtomicStats {
    std::atomic<uint64_t> clients{0}, rooms{0}, accepted{0}, refused{0}, malformed{0}, oversized{0},
        outOfOrder{0}, spoofed{0}, forbidden{0}, flood{0}, calls{0}, streams{0}, delivered{0},
        redirects{0}, silent{0}, objects{0};
    std::atomic<double> cpu{0};
    std::atomic<uint64_t> bytesSent{0}, bytesReceived{0};
    std::atomic<bool> directoryUp{false};
  } stats;

  explicit Impl(RoomServerSettings s) : settings(std::move(s)) {}

  // ---- sending -------------------------------------------------------------------------

  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

  // Null stands for a message beyond the protocol limits. Callers skip the send then, so no empty
  // packet is queued.
  static Bytes Encode(const RoomMessage& m) {
    auto bytes = std::make_shared<std::vector<uint8_t>>(EncodeRoomMessage(m));
    return bytes->empty() ? nullptr : bytes;
  }

  // Queued for the client's network thread; it goes out when the batch is posted.
  void Queue(const Client& c, const Bytes& bytes, bool reliable) {
    RoomIoAction a;
    a.connection = c.conn;
    a.channel = reliable ? kReliableChannel : kStreamChannel;
    a.reliable = reliable;
    a.bytes = bytes;
    // The low byte of the id names the shard that holds the peer; an action put in another shard's
    // outbox would not find it.
    outbox[rooms_io::ShardOf(c.conn)].push_back(std::move(a));
  }

  void SendTo(Client& c, const RoomMessage& m) {
    if (Bytes bytes = Encode(m)) Queue(c, bytes, true);
  }

  // Sends to the active members of a room, optionally skipping one actor.
  void SendToRoom(Room& r, const RoomMessage& m, int32_t except = 0, bool reliable = true) {
    // Encoded at the first receiver and then shared, so a room of 32 costs one encoding and a room
    // without receivers costs none.
    Bytes bytes;
    for (auto& [a, mem] : r.members) {
      // An `except` of 0 skips nobody, since actor numbers start at 1.
      if (!mem.client || a == except) continue;
      if (!bytes && !(bytes = Encode(m))) return;
      Queue(*mem.client, bytes, reliable);
    }
  }

  void PostOutbox() {
    for (size_t i = 0; i < shards.size(); ++i) shards[i]->Post(outbox[i]);
  }

  void Fail(Client& c, RoomOperation op, RoomError code, std::string message) {
    SendTo(c, OperationFailedMsg{op, code, std::move(message)});
  }

  // Refuses or ends a connection: the reason first, then a disconnect after it is delivered.
  void Kick(Client& c, RoomError code, const std::string& message) {
    // Makes a second kick in the same pass harmless, for example when a client is picked as the
    // oldest silent one after it was already refused.
    if (c.closing) return;
    SendTo(c, RefusedMsg{code, message});
    // Set before Depart so that packets of this client still waiting in the batch are ignored by
    // Receive.
    c.closing = true;
    Unsilence(c);
    // The room and lobby lose the client now, not when the shard reports the disconnect.
    // OnDisconnect skips this step for a closing client.
    Depart(c);
    DisconnectLater(c, code);
  }

  void DisconnectLater(const Client& c, RoomError code) {
    RoomIoAction a;
    a.kind = RoomIoAction::Kind::DisconnectLater;
    a.connection = c.conn;
    a.code = static_cast<uint32_t>(code);
    outbox[rooms_io::ShardOf(c.conn)].push_back(std::move(a));
  }

  // ---- lobby ---------------------------------------------------------------------------

  static RoomListEntry EntryOf(const Room& r, bool removed) {
    RoomListEntry e;
    e.name = r.name;
    e.isOpen = r.options.isOpen;
    e.isVisible = r.options.isVisible;
    // A hidden room is reported as removed, so lobby clients that had it on their list drop it.
    e.removed = removed || !r.options.isVisible;
    e.playerCount = static_cast<uint16_t>(r.ActiveCount());
    e.maxPlayers = r.options.maxPlayers;
    return e;
  }

  void MarkDirty(const Room& r, bool removed = false) {
    // Stores a snapshot, not a reference, so it can still be sent after the room has been erased.
    dirtyRooms[r.name] = EntryOf(r, removed);
    if (directory) toPublish.insert(r.name);
  }

  // Splits a long list over several messages: 1200 entries go out as 512, 512 and 176. Each part
  // is encoded once for all receivers.
  void SendRoomList(const std::vector<Client*>& to, const std::vector<RoomListEntry>& entries,
                    bool evenIfEmpty) {
    if (to.empty() || (entries.empty() && !evenIfEmpty)) return;
    size_t i = 0;
    // The body runs at least once, so a client joining an empty lobby still receives one empty
    // list.
    do {
      RoomListMsg m;
      for (; i < entries.size() && m.rooms.size() < RoomLimits::kRoomListEntries; ++i)
        m.rooms.push_back(entries[i]);
      if (Bytes bytes = Encode(m))
        for (Client* c : to) Queue(*c, bytes, true);
    } while (i < entries.size());
  }

  void FlushLobby() {
    if (dirtyRooms.empty()) return;
    std::vector<Client*> lobby;
    for (auto& [p, c] : clients)
      if (c->inLobby && !c->closing) lobby.push_back(c.get());
    std::vector<RoomListEntry> entries;
    for (auto& [n, e] : dirtyRooms) entries.push_back(e);
    // Cleared even when nobody is in the lobby, as whoever joins later gets the complete list from
    // JoinLobby.
    dirtyRooms.clear();
    SendRoomList(lobby, entries, false);
  }

  void JoinLobby(Client& c) {
    if (c.room) return Fail(c, RoomOperation::Lobby, RoomError::AlreadyInRoom, "Already in a room");
    c.inLobby = true;
    SendTo(c, JoinedLobbyMsg{});
    // The client counts as in the lobby from here on, so rooms that changed earlier in this pass
    // reach it again with the next FlushLobby.
    std::vector<const Room*> visible;
    for (auto& [n, r] : rooms)
      if (r->options.isVisible) visible.push_back(r.get());
    // The table has no useful order; sorting by sequence lists this server's rooms oldest first.
    std::sort(visible.begin(), visible.end(),
              [](const Room* a, const Room* b) { return a->sequence < b->sequence; });
    std::vector<RoomListEntry> entries;
    for (const Room* r : visible) entries.push_back(EntryOf(*r, false));
    // The directory's list can lag behind, so a name that exists here is shown from the local room
    // alone.
    for (const auto& [n, e] : remoteRooms)
      if (!rooms.count(n)) entries.push_back(e);
    SendRoomList({&c}, entries, true);
  }

  void LeaveLobby(Client& c) {
    if (!c.inLobby) {
      stats.outOfOrder++;
      return;
    }
    c.inLobby = false;
    SendTo(c, LeftLobbyMsg{});
  }

  // ---- rooms ---------------------------------------------------------------------------

  static RoomPlayerInfo InfoOf(const Member& m) {
    return RoomPlayerInfo{m.actor, m.nickname, m.userId, m.client == nullptr, m.properties};
  }

  // Picks the first active member in the map's ascending order, which is the lowest actor number.
  // With actors 2, 3 and 5 and 2 inactive, 3 becomes master.
  void UpdateMaster(Room& r) {
    int32_t master = 0;
    for (auto& [a, m] : r.members)
      if (m.client) {
        master = a;
        break;
      }
    if (master == r.master) return;
    r.master = master;
    // Zero means that no active member is left, so there is nobody to tell.
    if (master != 0) SendToRoom(r, MasterSwitchedMsg{master});
  }

  // Puts the client into the room (as a new actor, or back into its inactive slot).
  void Enter(Client& c, Room& r, bool created) {
    // The match is by user id, so a client that resumed its identity finds the seat it left
    // behind.
    Member* slot = r.FindUser(c.userId);
    if (slot && slot->client == nullptr) {
      slot->client = &c;
      slot->nickname = c.nickname;
      // The seat is no longer inactive, and the counter must follow or the user's token would be
      // kept after it has left for good.
      if (--inactiveSlots[c.userId] <= 0) inactiveSlots.erase(c.userId);
    } else {
      int32_t actor = r.nextActor++;
      Member m;
      m.actor = actor;
      m.userId = c.userId;
      m.nickname = c.nickname;
      m.client = &c;
      // Map nodes do not move, so this pointer stays valid for the rest of the function.
      slot = &r.members.emplace(actor, std::move(m)).first->second;
    }
    c.room = &r;
    c.actor = slot->actor;
    c.inLobby = false;
    c.hasStreamSequence = false;

    int32_t oldMaster = r.master;
    // A returning player can take the role back: if actor 1 left inactive and 2 became master, 1
    // is master again on its return.
    if (r.master == 0 || slot->actor < r.master) r.master = slot->actor;

    JoinedRoomMsg joined;
    joined.name = r.name;
    joined.options = r.options;
    joined.created = created;
    joined.localActor = slot->actor;
    joined.masterActor = r.master;
    // The list is built after the newcomer was added, so it contains the newcomer's own entry too.
    for (auto& [a, m] : r.members) joined.players.push_back(InfoOf(m));
    // Sent before anything else about the room. The reliable channel keeps the order, so the
    // client knows the players before it sees the scene, objects or calls.
    SendTo(c, joined);
    SendToRoom(r, PlayerEnteredMsg{InfoOf(*slot)}, slot->actor);
    // Goes to the newcomer as well. It is left out when there was no master before, since then
    // nobody else was active to have known one.
    if (oldMaster != 0 && oldMaster != r.master) SendToRoom(r, MasterSwitchedMsg{r.master});
    // Late joiners get what the room has cached: its scene first, then its objects.
    if (r.scene) SendTo(c, *r.scene);
    for (const InstantiateMsg& o : r.objects) SendTo(c, o);
    MarkDirty(r);
  }

  void CreateRoom(Client& c, const CreateRoomMsg& m) {
    if (c.room)
      return Fail(c, RoomOperation::CreateRoom, RoomError::AlreadyInRoom, "Already in a room");
    if (rooms.size() >= settings.maxRooms)
      return Fail(c, RoomOperation::CreateRoom, RoomError::TooManyRooms,
                  "The server holds its maximum of rooms");
    std::string name = m.name;
    // An empty name asks for a generated one: 16 hex digits, drawn again until no local room has
    // it.
    if (name.empty()) {
      do name = RandomHex(entropy, 2);
      while (rooms.count(name));
    }
    if (rooms.count(name)) return NameTaken(c, name);
    if (directory) {  // the directory says where it goes (and whether the code is free)
      // The answer is taken by this same thread later in the loop, so it cannot be looked up
      // before the ticket is stored here.
      waiting[directory->Place(name, c.userId, c.token)] =
          Waiting{Waiting::For::Create, c.conn, name, m.options};
      return;
    }
    MakeRoom(c, name, m.options);
  }

  void NameTaken(Client& c, const std::string& name) {
    Fail(c, RoomOperation::CreateRoom, RoomError::NameTaken,
         "A room named \"" + name + "\" already exists");
  }

  void MakeRoom(Client& c, const std::string& name, const RoomOptions& options) {
    auto r = std::make_unique<Room>();
    r->name = name;
    r->sequence = nextRoomSequence++;
    r->options = options;
    // Zero asks for the server's limit and larger wishes are cut to it: 0 and 500 both become 32,
    // while 4 stays 4.
    if (r->options.maxPlayers == 0 || r->options.maxPlayers > RoomLimits::kPlayersPerRoom)
      r->options.maxPlayers = static_cast<uint16_t>(RoomLimits::kPlayersPerRoom);
    // A negative time becomes 0, which means that no slot is kept.
    r->options.playerTtlMs = std::clamp(r->options.playerTtlMs, 0, settings.maxPlayerTtlMs);
    // Taken before the pointer is moved into the table; the Room itself does not move.
    Room& room = *r;
    rooms.emplace(name, std::move(r));
    stats.rooms = rooms.size();
    Enter(c, room, true);
  }

  // Why the client may not take a new slot in the room, or None.
  static RoomError JoinRefusal(const Room& r) {
    // Closed is tested first, so a room that is both closed and full is reported as closed.
    if (!r.options.isOpen) return RoomError::RoomClosed;
    // Inactive members count as seats: with maxPlayers 4, three players and one kept slot make the
    // room full. A room that has used up its actor numbers is also treated as full.
    if (r.members.size() >= r.options.maxPlayers || r.nextActor > kMaxActorNumber)
      return RoomError::RoomFull;
    return RoomError::None;
  }

  void JoinFailed(Client& c, RoomError why, const std::string& name) {
    switch (why) {
      case RoomError::RoomClosed:
        return Fail(c, RoomOperation::JoinRoom, why, "Room \"" + name + "\" is closed");
      case RoomError::RoomFull:
        return Fail(c, RoomOperation::JoinRoom, why, "Room \"" + name + "\" is full");
      case RoomError::DirectoryUnavailable:
        return Fail(c, RoomOperation::JoinRoom, why,
                    "The room directory cannot be reached: only rooms of this server can be "
                    "joined now");
      // Reasons without a text of their own are sent as NoSuchRoom, whatever was passed in.
      default:
        return Fail(c, RoomOperation::JoinRoom, RoomError::NoSuchRoom,
                    "No room named \"" + name + "\"");
    }
  }

  void JoinRoom(Client& c, const JoinRoomMsg& m) {
    if (c.room)
      return Fail(c, RoomOperation::JoinRoom, RoomError::AlreadyInRoom, "Already in a room");
    auto it = rooms.find(m.name);
    // Local rooms are answered at once; the directory is asked just for names unknown here.
    if (it == rooms.end()) {
      if (!directory) return JoinFailed(c, RoomError::NoSuchRoom, m.name);
      waiting[directory->Claim(m.name, c.userId, c.token)] =
          Waiting{Waiting::For::Join, c.conn, m.name, {}};
      return;
    }
    Room& r = *it->second;
    Member* slot = r.FindUser(c.userId);
    // Returning to a kept slot skips JoinRefusal, so it works in a closed or full room: the seat
    // is already counted.
    bool rejoin = slot && slot->client == nullptr;  // a kept slot is open to its owner only
    if (!rejoin) {
      RoomError why = JoinRefusal(r);
      if (why != RoomError::None) return JoinFailed(c, why, m.name);
    }
    Enter(c, r, false);
  }

  void JoinRandom(Client& c) {
    if (c.room)
      return Fail(c, RoomOperation::JoinRandomRoom, RoomError::AlreadyInRoom, "Already in a room");
    if (directory) {  // the oldest open room of any server
      waiting[directory->ClaimRandom(c.userId, c.token)] =
          Waiting{Waiting::For::Random, c.conn, {}, {}};
      return;
    }
    JoinRandomHere(c);
  }

  void JoinRandomHere(Client& c) {
    Room* best = nullptr;
    for (auto& [n, r] : rooms) {
      if (!r->options.isVisible || JoinRefusal(*r) != RoomError::None) continue;
      // Skips rooms where this user still has a seat; those are re-entered by name through
      // JoinRoom.
      if (r->FindUser(c.userId)) continue;
      // Compares creation numbers because the table's iteration order is arbitrary.
      if (!best || r->sequence < best->sequence) best = r.get();
    }
    if (!best)
      return Fail(c, RoomOperation::JoinRandomRoom, RoomError::NoRandomRoom,
                  "No open room to join");
    Enter(c, *best, false);
  }

  void RemoveObjectsOf(Room& r, int32_t actor) {
    auto keep = r.objects.begin();
    for (auto it = r.objects.begin(); it != r.objects.end(); ++it) {
      if (ViewBelongsTo(it->viewId, actor)) {
        // The departed member is already out of the room here, so the notice goes to those who
        // remain.
        SendToRoom(r, NetDestroyMsg{actor, it->viewId});
      } else {
        *keep++ = std::move(*it);
      }
    }
    // Counted before the erase, while `keep` and end() still enclose the part to be cut off: with
    // 5 objects, 2 of them the actor's, the distance is 2.
    SetCachedObjects(cachedObjects - static_cast<size_t>(r.objects.end() - keep));
    r.objects.erase(keep, r.objects.end());
  }

  // The single place that changes the total, so the plain counter and the published statistic stay
  // equal.
  void SetCachedObjects(size_t n) {
    cachedObjects = n;
    stats.objects = n;
  }

  // Removes a member for good: its objects go, the others are told, the room may close.
  void RemoveMember(Room& r, int32_t actor) {
    auto it = r.members.find(actor);
    if (it == r.members.end()) return;
    bool wasInactive = it->second.client == nullptr;
    // Copied because the erase below destroys the member that holds it.
    std::string userId = it->second.userId;
    r.members.erase(it);
    // An active member has no kept slot to release. Its token is dealt with in Depart if the
    // connection ends as well.
    if (wasInactive) {
      if (--inactiveSlots[userId] <= 0) inactiveSlots.erase(userId);
      ForgetTokenIfUnused(userId);
    }
    RemoveObjectsOf(r, actor);
    SendToRoom(r, PlayerLeftMsg{actor, false});
    UpdateMaster(r);
    // Must come last: it may destroy the room, and `r` is invalid after that.
    CloseRoomIfEmpty(r);
  }

  void CloseRoomIfEmpty(Room& r) {
    // Inactive members keep the room alive, so it can exist for a while with nobody connected.
    if (!r.members.empty()) {
      MarkDirty(r);
      return;
    }
    // Done before the erase, as the snapshot and the directory entry read the room's name and
    // options.
    MarkDirty(r, true);
    const bool hadCache = r.objects.capacity() > 0;
    SetCachedObjects(cachedObjects - r.objects.size());
    rooms.erase(r.name);
    stats.rooms = rooms.size();
    // The cache was many small blocks; hand the pages back rather than keep them for good.
    if (hadCache) ReleaseFreedMemory();
  }

  // The client leaves its room; with keepSlot and a room time-to-live its slot stays.
  void LeaveRoom(Client& c, bool keepSlot) {
    Room* r = c.room;
    if (!r) return;
    int32_t actor = c.actor;
    // Cleared first, so the client holds no pointer to a room that RemoveMember may destroy below.
    c.room = nullptr;
    c.actor = 0;
    Member& m = r->members.at(actor);
    // Keeping the slot leaves the member's objects in the cache. In a room with a time-to-live of
    // 0 the client is removed for good even if it asked to stay inactive.
    if (keepSlot && r->options.playerTtlMs > 0) {
      m.client = nullptr;
      m.inactiveUntil = Clock::now() + std::chrono::milliseconds(r->options.playerTtlMs);
      inactiveSlots[m.userId]++;
      // The member's client is already null, so the leaver does not receive its own notice.
      SendToRoom(*r, PlayerLeftMsg{actor, true});
      UpdateMaster(*r);
      MarkDirty(*r);
    } else {
      RemoveMember(*r, actor);
    }
  }

  void ExpireInactive() {
    auto now = Clock::now();
    // Collected first because RemoveMember erases members and perhaps the room, which would break
    // the loops above. The stored Room pointers hold, as a room closes only with its last member.
    std::vector<std::pair<Room*, int32_t>> expired;
    for (auto& [n, r] : rooms)
      for (auto& [a, m] : r->members)
        if (!m.client && m.inactiveUntil <= now) expired.emplace_back(r.get(), a);
    for (auto& [r, a] : expired) RemoveMember(*r, a);
  }

  void ForgetTokenIfUnused(const std::string& userId) {
    // The token must survive as long as the user may come back with it, that is while it is
    // connected or any room keeps its slot.
    if (onlineUsers.count(userId) || inactiveSlots.count(userId)) return;
    for (auto it = tokens.begin(); it != tokens.end(); ++it)
      if (it->second == userId) {
        tokens.erase(it);
        return;
      }
  }

  // Connection gone or kicked: leave the lobby and the room as a disconnect does.
  void Depart(Client& c) {
    c.inLobby = false;
    // A lost or kicked connection counts as a leave that keeps the slot, so the player can return
    // within the room's time-to-live.
    if (c.room) LeaveRoom(c, true);
    if (!c.userId.empty()) {
      auto it = onlineUsers.find(c.userId);
      // The entry is removed only if it is this connection's.
      if (it != onlineUsers.end() && it->second == &c) onlineUsers.erase(it);
      // Comes after both steps above: leaving the room may have added a kept slot that saves the
      // token, and the online entry must be gone or the token would never be dropped.
      ForgetTokenIfUnused(c.userId);
    }
  }

  // ---- in-room requests ----------------------------------------------------------------

  // The client's room, or null (counted and answered) when it is in none.
  Room* RoomOf(Client& c, RoomOperation op) {
    if (c.room) return c.room;
    stats.forbidden++;
    Fail(c, op, RoomError::NotInRoom, "Not in a room");
    return nullptr;
  }

  // Zero means that the client left the field for the server to fill. A wrong number is refused,
  // and callers write the real actor over the field before relaying.
  bool SenderOk(Client& c, int32_t claimed, RoomOperation op) {
    if (claimed == 0 || claimed == c.actor) return true;
    stats.spoofed++;
    Fail(c, op, RoomError::NotOwner, "Messages may only be sent as yourself");
    return false;
  }

  void SetProperties(Client& c, const SetPlayerPropertiesMsg& m) {
    Room* r = RoomOf(c, RoomOperation::SetPlayerProperties);
    if (!r) return;
    if (m.actor != c.actor) {
      stats.forbidden++;
      return Fail(c, RoomOperation::SetPlayerProperties, RoomError::NotOwner,
                  "Only a player may set its own properties");
    }
    Member& mem = r->members.at(c.actor);
    // Merged on a copy, so a refused request leaves the stored properties as they were.
    RoomProperties merged = mem.properties;
    for (const auto& [k, v] : m.properties) merged[k] = v;
    // The names are left empty so that the encoded size measures little besides the properties.
    RoomPlayerInfo probe{0, "", "", false, merged};
    if (merged.size() > RoomLimits::kPropertiesPerPlayer ||
        EncodeRoomMessage(PlayerEnteredMsg{probe}).size() > kPropertyBytesPerPlayer)
      return Fail(c, RoomOperation::SetPlayerProperties, RoomError::BadRequest,
                  "Too many player properties");
    mem.properties = std::move(merged);
    // Carries the changed keys, not the merged set, and goes to the sender too.
    SendToRoom(*r, PlayerPropertiesMsg{c.actor, m.properties});
  }

  void SetRoomFlags(Client& c, const SetRoomFlagsMsg& m) {
    Room* r = RoomOf(c, RoomOperation::SetRoomFlags);
    if (!r) return;
    if (r->master != c.actor) {
      stats.forbidden++;
      return Fail(c, RoomOperation::SetRoomFlags, RoomError::NotMaster,
                  "Only the master client may change the room");
    }
    // A flag whose mask bit is not set keeps its value: a mask of 2 with isVisible false hides the
    // room and leaves isOpen alone.
    if (m.mask & SetRoomFlagsMsg::kOpen) r->options.isOpen = m.isOpen;
    if (m.mask & SetRoomFlagsMsg::kVisible) r->options.isVisible = m.isVisible;
    SendToRoom(*r, RoomFlagsMsg{r->options.isOpen, r->options.isVisible});
    MarkDirty(*r);
  }

  void Call(Client& c, CallMsg m) {
    Room* r = RoomOf(c, RoomOperation::Call);
    if (!r || !SenderOk(c, m.sender, RoomOperation::Call)) return;
    if (m.method.empty()) return Fail(c, RoomOperation::Call, RoomError::BadRequest, "No method");
    m.sender = c.actor;
    // Used for statistics. In a room of 4 active players All and Others reach 3, AllViaServer
    // reaches 4.
    size_t receivers = r->ActiveCount() - (m.target == RoomTarget::AllViaServer ? 0 : 1);
    // Leaving the sender in for AllViaServer gives every client the call at the same place in the
    // server's order.
    SendToRoom(*r, m, m.target == RoomTarget::AllViaServer ? 0 : c.actor);
    stats.calls++;
    stats.delivered += receivers;
  }

  void Instantiate(Client& c, InstantiateMsg m) {
    Room* r = RoomOf(c, RoomOperation::Instantiate);
    if (!r || !SenderOk(c, m.sender, RoomOperation::Instantiate)) return;
    if (!ViewBelongsTo(m.viewId, c.actor)) {
      stats.forbidden++;
      return Fail(c, RoomOperation::Instantiate, RoomError::NotOwner,
                  "View " + std::to_string(m.viewId) + " is not yours to create");
    }
    // Searches the cache, so an id becomes free again once its object has been destroyed.
    bool taken = std::any_of(r->objects.begin(), r->objects.end(),
                             [&](const InstantiateMsg& o) { return o.viewId == m.viewId; });
    if (taken)
      return Fail(c, RoomOperation::Instantiate, RoomError::BadRequest,
                  "View " + std::to_string(m.viewId) + " cannot be created");
    size_t own = static_cast<size_t>(
        std::count_if(r->objects.begin(), r->objects.end(),
                      [&](const InstantiateMsg& o) { return ViewBelongsTo(o.viewId, c.actor); }));
    if (own >= settings.maxObjectsPerClient || r->objects.size() >= settings.maxObjectsPerRoom)
      return Fail(c, RoomOperation::Instantiate, RoomError::BadRequest,
                  "View " + std::to_string(m.viewId) + " cannot be created: at most " +
                      std::to_string(settings.maxObjectsPerClient) + " networked objects per " +
                      "player and " + std::to_string(settings.maxObjectsPerRoom) + " per room");
    m.sender = c.actor;
    // Cached for players who join later; Enter replays it to them.
    r->objects.push_back(m);
    SetCachedObjects(cachedObjects + 1);
    SendToRoom(*r, m, c.actor);
    stats.delivered += r->ActiveCount() - 1;
  }

  void Destroy(Client& c, const NetDestroyMsg& m) {
    Room* r = RoomOf(c, RoomOperation::Destroy);
    if (!r || !SenderOk(c, m.sender, RoomOperation::Destroy)) return;
    auto it = std::find_if(r->objects.begin(), r->objects.end(),
                           [&](const InstantiateMsg& o) { return o.viewId == m.viewId; });
    if (it == r->objects.end())
      return Fail(c, RoomOperation::Destroy, RoomError::BadRequest,
                  "No networked object with view " + std::to_string(m.viewId));
    // The master may destroy any cached object, which covers those of inactive players who cannot
    // do it themselves.
    if (!ViewBelongsTo(m.viewId, c.actor) && r->master != c.actor) {
      stats.forbidden++;
      return Fail(c, RoomOperation::Destroy, RoomError::NotOwner,
                  "View " + std::to_string(m.viewId) + " is not yours to destroy");
    }
    // Removed from the cache so that late joiners are not sent an object that no longer exists.
    r->objects.erase(it);
    SetCachedObjects(cachedObjects - 1);
    SendToRoom(*r, NetDestroyMsg{c.actor, m.viewId}, c.actor);
    stats.delivered += r->ActiveCount() - 1;
  }

  void LoadScene(Client& c, LoadSceneMsg m) {
    Room* r = RoomOf(c, RoomOperation::LoadScene);
    if (!r || !SenderOk(c, m.sender, RoomOperation::LoadScene)) return;
    if (r->master != c.actor) {
      stats.forbidden++;
      return Fail(c, RoomOperation::LoadScene, RoomError::NotMaster,
                  "Only the master client may load a scene for the room");
    }
    m.sender = c.actor;
    // Replaces the scene before it, so a late joiner loads just the current one.
    r->scene = m;
    SendToRoom(*r, m, c.actor);
    stats.delivered += r->ActiveCount() - 1;
  }

  void Stream(Client& c, StreamMsg m) {
    if (!c.room) {  // streams are unreliable: no answer, just the count
      stats.forbidden++;
      return;
    }
    Room& r = *c.room;
    if (m.sender != 0 && m.sender != c.actor) {
      stats.spoofed++;
      return;
    }
    // The stream channel may lose messages, so gaps are fine and old data is not: after 41, a 43
    // is accepted, and 41 or 40 is dropped.
    if (c.hasStreamSequence && m.sequence <= c.lastStreamSequence) {
      stats.outOfOrder++;
      return;
    }
    for (const StreamEntry& e : m.entries) {
      // Ids 1 to 999 have no owning actor; the room's master streams them. With master 2, actor 2
      // may send 2005 and 17, and actor 3 may send neither.
      bool own = ViewBelongsTo(e.viewId, c.actor) ||
                 (e.viewId > 0 && e.viewId < 1000 && r.master == c.actor);
      if (!own) {
        // One foreign entry drops the whole message. The sequence number has not been stored yet,
        // so the message does not count as received.
        stats.forbidden++;
        return;
      }
    }
    c.hasStreamSequence = true;
    c.lastStreamSequence = m.sequence;
    m.sender = c.actor;
    // Sent unreliably: a lost update is replaced by the next one, and a resend would arrive too
    // late to be of use.
    SendToRoom(r, m, c.actor, false);
    stats.streams++;
    stats.delivered += r.ActiveCount() - 1;
  }

  // ---- connection ----------------------------------------------------------------------

  void Hello(Client& c, const HelloMsg& m) {
    if (m.appId != settings.appId) {
      stats.refused++;
      return Kick(c, RoomError::WrongAppId,
                  "Wrong application id \"" + m.appId + "\": this server serves \"" +
                      settings.appId + "\"");
    }
    if (m.gameVersion != settings.gameVersion) {
      stats.refused++;
      return Kick(c, RoomError::WrongGameVersion,
                  "Game version \"" + m.gameVersion + "\" is not served here (version \"" +
                      settings.gameVersion + "\" is)");
    }
    // Stored before a possible wait for the directory, because Welcome is not given the hello
    // message again.
    c.nickname = m.nickname;
    auto t = tokens.find(m.resumeToken);
    if (!m.resumeToken.empty() && t == tokens.end() && directory) {
      // Perhaps a player sent here by another server: the directory holds its hand-off.
      c.helloPending = true;
      // From here the wait is the directory's, so the connection no longer falls under the hello
      // timeout or makes way for newcomers.
      Unsilence(c);
      waiting[directory->Adopt(m.resumeToken)] =
          Waiting{Waiting::For::Hello, c.conn, m.resumeToken, {}};
      return;
    }
    // An unknown token without a directory is no error; the client simply gets a new identity.
    Welcome(c, m.resumeToken, t == tokens.end() ? std::string() : t->second);
  }

  // knownUser: the user id the resume token proves, or empty.
  void Welcome(Client& c, const std::string& token, const std::string& knownUser) {
    c.welcomed = true;
    c.helloPending = false;
    Unsilence(c);
    // If that user is already connected, the second connection gets a fresh identity, because
    // onlineUsers holds one client per user id.
    if (!knownUser.empty() && !onlineUsers.count(knownUser)) {
      c.userId = knownUser;  // the same user again, as its token proves
      c.token = token;
      tokens[token] = knownUser;
    } else {
      c.userId = RandomHex(entropy);
      c.token = RandomHex(entropy);
      tokens[c.token] = c.userId;
    }
    onlineUsers[c.userId] = &c;
    stats.accepted++;
    SendTo(c, WelcomeMsg{c.userId, c.token});
  }

  // ---- room directory --------------------------------------------------------------------

  static DirectoryRoom DirectoryEntryOf(const Room& r) {
    DirectoryRoom d;
    d.name = r.name;
    d.isOpen = r.options.isOpen;
    d.isVisible = r.options.isVisible;
    // Players counts the connected members and seats counts the kept slots too, so the directory
    // can tell a busy room from one that is full.
    d.players = static_cast<uint16_t>(r.ActiveCount());
    d.seats = static_cast<uint16_t>(r.members.size());
    d.maxPlayers = r.options.maxPlayers;
    for (const auto& [a, m] : r.members) d.userIds.push_back(m.userId);
    return d;
  }

  // Runs once per pass, so a room that changed several times in a batch is published once, in its
  // final state.
  void FlushDirectory() {
    if (!directory) return;
    for (const std::string& name : toPublish) {
      auto it = rooms.find(name);
      if (it == rooms.end()) {
        directory->Remove(name);
      } else {
        directory->Publish(DirectoryEntryOf(*it->second));
      }
    }
    toPublish.clear();
    directory->SetLoad(rooms.size());
    stats.directoryUp = directory->IsUp();
  }

  void Redirect(Client& c, RoomOperation op, const std::string& address, const std::string& room,
                const RoomOptions& options = {}) {
    stats.redirects++;
    SendTo(c, RedirectMsg{op, address, room, options});
  }

  void TakeDirectoryAnswers() {
    if (!directory) return;
    directory->TakeAnswers(answers);
    for (DirectoryAnswer& a : answers) {
      if (a.kind == DirectoryAnswer::Kind::List) {
        UpdateRemoteRooms(a);
        continue;
      }
      auto w = waiting.find(a.ticket);
      // Answers without a stored request are ignored.
      if (w == waiting.end()) continue;
      // Moved out before the erase, since the job is still needed below.
      Waiting job = std::move(w->second);
      waiting.erase(w);
      auto it = clients.find(job.conn);
      // A client that was kicked or has disconnected gets no answer, and its request ends here.
      if (it == clients.end() || it->second->closing) continue;  // gone meanwhile
      Client& c = *it->second;
      switch (job.what) {
        case Waiting::For::Hello:
          // An empty user id means that the directory did not know the token; Welcome then creates
          // a new identity.
          Welcome(c, job.text, a.userId);
          break;
        case Waiting::For::Create:
          Placed(c, job, a);
          break;
        case Waiting::For::Join:
          Claimed(c, job, a);
          break;
        case Waiting::For::Random:
          FoundRandom(c, a);
          break;
      }
    }
  }

  using Verdict = DirectoryAnswer::Verdict;

  void Placed(Client& c, const Waiting& job, const DirectoryAnswer& a) {
    // Things may have changed while the directory answered.
    if (c.room)
      return Fail(c, RoomOperation::CreateRoom, RoomError::AlreadyInRoom, "Already in a room");
    // Another client may have created the same name here while the request was waiting.
    if (rooms.count(job.text) || a.verdict == Verdict::Taken) return NameTaken(c, job.text);
    if (a.verdict == Verdict::There)
      return Redirect(c, RoomOperation::CreateRoom, a.address, job.text, job.options);
    // Checked again, because the limit may have been reached since CreateRoom tested it.
    if (rooms.size() >= settings.maxRooms)
      return Fail(c, RoomOperation::CreateRoom, RoomError::TooManyRooms,
                  "The server holds its maximum of rooms");
    MakeRoom(c, job.text, job.options);  // here, or here alone while the directory is away
  }

  void Claimed(Client& c, const Waiting& job, const DirectoryAnswer& a) {
    if (c.room)
      return Fail(c, RoomOperation::JoinRoom, RoomError::AlreadyInRoom, "Already in a room");
    // The room is local now, so JoinRoom finds it and does not ask the directory a second time.
    if (rooms.count(job.text)) return JoinRoom(c, JoinRoomMsg{job.text});  // made here meanwhile
    switch (a.verdict) {
      case Verdict::There:
        return Redirect(c, RoomOperation::JoinRoom, a.address, job.text);
      case Verdict::Closed:
        return JoinFailed(c, RoomError::RoomClosed, job.text);
      case Verdict::Full:
        return JoinFailed(c, RoomError::RoomFull, job.text);
      case Verdict::Unavailable:
        return JoinFailed(c, RoomError::DirectoryUnavailable, job.text);
      default:  // unknown, on a dead server, or a stale entry of this one
        return JoinFailed(c, RoomError::NoSuchRoom, job.text);
    }
  }

  void FoundRandom(Client& c, const DirectoryAnswer& a) {
    if (c.room)
      return Fail(c, RoomOperation::JoinRandomRoom, RoomError::AlreadyInRoom, "Already in a room");
    if (a.verdict == Verdict::There)
      return Redirect(c, RoomOperation::JoinRandomRoom, a.address, a.room);
    auto it = rooms.find(a.room);
    if (a.verdict == Verdict::Here && it != rooms.end()) {
      Room& r = *it->second;
      // The directory's view may be out of date, so the room is tested again; if it no longer
      // fits, the search below goes on among the local rooms.
      if (r.options.isVisible && JoinRefusal(r) == RoomError::None && !r.FindUser(c.userId))
        return Enter(c, r, false);
    }
    JoinRandomHere(c);  // none anywhere (or the directory is away): this server's own rooms
  }

  // The other servers' rooms as the directory lists them; the lobby hears what changed. With
  // the directory away they leave the list, as they cannot be joined.
  void UpdateRemoteRooms(const DirectoryAnswer& a) {
    std::map<std::string, RoomListEntry> fresh;
    for (const RoomListEntry& e : a.rooms)
      if (!rooms.count(e.name)) fresh[e.name] = e;
    for (auto& [name, e] : remoteRooms) {
      // A name still listed, or now used by a local room, must not be announced as gone.
      if (fresh.count(name) || rooms.count(name)) continue;
      RoomListEntry gone = e;
      gone.removed = true;
      dirtyRooms[name] = gone;
    }
    for (auto& [name, e] : fresh) {
      auto old = remoteRooms.find(name);
      // Only new or changed entries are marked, so an unchanged list causes no lobby traffic.
      if (old == remoteRooms.end() || !(old->second == e)) dirtyRooms[name] = e;
    }
    // Swapped at the end, because the comparisons above need the previous list.
    remoteRooms.swap(fresh);
  }

  // True if the client may send one more message; false once it has been kicked for flooding.
  bool TakeFloodToken(Client& c) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - c.floodRefill).count();
    c.floodRefill = now;
    c.floodTokens = std::min<double>(settings.floodBurst, c.floodTokens + dt * settings.floodRate);
    if (c.floodTokens >= 1) {
      c.floodTokens -= 1;
      return true;
    }
    stats.flood++;
    Log::Warning("rooms: " + c.address + " disconnected for flooding");
    Kick(c, RoomError::Flooding, "Too many messages: disconnected");
    return false;
  }

  void CountMalformed(Client& c, const char* what) {
    if (!c.loggedMalformed) {
      c.loggedMalformed = true;
      Log::Warning(std::string("rooms: dropped ") + what + " message from " + c.address);
    }
  }

  void Receive(Client& c, const ENetPacket* packet, uint8_t channel) {
    // The token is taken before any check of the content, so malformed and oversized packets count
    // towards flooding as well.
    if (c.closing || !TakeFloodToken(c)) return;
    // Tested before decoding, so an oversized packet costs no parsing and is counted separately.
    if (packet->dataLength > RoomLimits::kClientMessageBytes) {
      stats.oversized++;
      return CountMalformed(c, "an oversized");
    }
    RoomMessage msg;
    if (!DecodeRoomMessage(packet->data, packet->dataLength, msg,
                           RoomLimits::kClientMessageBytes)) {
      stats.malformed++;
      return CountMalformed(c, "a malformed");
    }
    // Streams travel on the stream channel only, everything else on the reliable one.
    bool isStream = std::holds_alternative<StreamMsg>(msg);
    // Compares two booleans: a stream on the reliable channel and a call on the stream channel are
    // both dropped.
    if (isStream != (channel == kStreamChannel)) {
      stats.malformed++;
      return CountMalformed(c, "a wrong-channel");
    }
    if (!c.welcomed) {
      const auto* h = std::get_if<HelloMsg>(&msg);
      // Until the welcome a hello is all that is handled; a second one during the directory lookup
      // would store a second request, so it is just counted.
      if (h && !c.helloPending) return Hello(c, *h);
      stats.outOfOrder++;
      return;
    }
    // The message is local to this function, so the handlers that fill in the sender can take it
    // by move.
    std::visit(
        [&](auto& m) {
          using T = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<T, HelloMsg>) {
            stats.outOfOrder++;
          } else if constexpr (std::is_same_v<T, JoinLobbyMsg>) {
            JoinLobby(c);
          } else if constexpr (std::is_same_v<T, LeaveLobbyMsg>) {
            LeaveLobby(c);
          } else if constexpr (std::is_same_v<T, CreateRoomMsg>) {
            CreateRoom(c, m);
          } else if constexpr (std::is_same_v<T, JoinRoomMsg>) {
            JoinRoom(c, m);
          } else if constexpr (std::is_same_v<T, JoinRandomRoomMsg>) {
            JoinRandom(c);
          } else if constexpr (std::is_same_v<T, LeaveRoomMsg>) {
            if (!c.room) {
              stats.outOfOrder++;
              return Fail(c, RoomOperation::LeaveRoom, RoomError::NotInRoom, "Not in a room");
            }
            LeaveRoom(c, m.becomeInactive);
            // Sent after LeaveRoom, when the client is already out of the room; the remaining
            // members were told there.
            SendTo(c, LeftRoomMsg{});
          } else if constexpr (std::is_same_v<T, SetPlayerPropertiesMsg>) {
            SetProperties(c, m);
          } else if constexpr (std::is_same_v<T, SetRoomFlagsMsg>) {
            SetRoomFlags(c, m);
          } else if constexpr (std::is_same_v<T, CallMsg>) {
            Call(c, std::move(m));
          } else if constexpr (std::is_same_v<T, InstantiateMsg>) {
            Instantiate(c, std::move(m));
          } else if constexpr (std::is_same_v<T, NetDestroyMsg>) {
            Destroy(c, m);
          } else if constexpr (std::is_same_v<T, LoadSceneMsg>) {
            LoadScene(c, std::move(m));
          } else if constexpr (std::is_same_v<T, StreamMsg>) {
            Stream(c, std::move(m));
          } else {
            stats.malformed++;  // a server-to-client message sent to the server
            CountMalformed(c, "a server-only");
          }
        },
        msg);
  }

  // The connection has spoken (a hello, even one waiting for the directory), or is closing.
  void Unsilence(Client& c) {
    // May be called repeatedly: on the hello, on a kick and on the disconnect. Only the first call
    // lowers the counter, and the queue entry is left for OldestSilent to discard.
    if (!c.silent) return;
    c.silent = false;
    --silentCount;
  }

  // The silent connection that came first, other than `except`; null if none.
  Client* OldestSilent(const Client* except) {
    while (!silentOrder.empty()) {
      auto it = clients.find(silentOrder.front());
      if (it != clients.end() && it->second->silent && it->second.get() != except)
        return it->second.get();
      // The newcomer was appended last, so when it reaches the front no other silent connection is
      // left. It stays queued for later calls.
      if (it != clients.end() && it->second.get() == except) return nullptr;  // only the newcomer
      // Discards an entry whose connection has spoken or gone. Each entry is popped once, which
      // keeps the total work in step with the number of connections.
      silentOrder.pop_front();
    }
    return nullptr;
  }

  void DropSilent(Client& c, const std::string& why) {
    // Kick clears the silent flag, so the next call of OldestSilent moves on to the following
    // connection.
    stats.silent++;
    Kick(c, RoomError::ServerFull, why);
  }

  void OnConnect(RoomIoEvent& ev) {
    auto c = std::make_unique<Client>();
    c->conn = ev.connection;
    c->address = std::move(ev.address);
    // Cut at the last colon: "host:4711" gives "host". Clients behind one address therefore share
    // one limit.
    c->ip = c->address.substr(0, c->address.rfind(':'));
    c->connectedAt = Clock::now();
    c->floodTokens = settings.floodBurst;
    c->floodRefill = c->connectedAt;
    // The unique_ptr is moved into the table on the next line; the reference to the Client stays
    // valid.
    Client& ref = *c;
    clients[ev.connection] = std::move(c);
    stats.clients = clients.size();
    ref.silent = true;
    ++silentCount;
    silentOrder.push_back(ref.conn);
    // A refused connection is counted too, until its disconnect event lowers the number again.
    if (++perAddress[ref.ip] > settings.maxClientsPerAddress) {
      stats.refused++;
      return Kick(ref, RoomError::ServerFull,
                  "Too many connections from " + ref.ip + " (at most " +
                      std::to_string(settings.maxClientsPerAddress) + ")");
    }
    // Silent connections keep only their share of the slots: the oldest makes way.
    if (silentCount > settings.maxSilentClients)
      if (Client* oldest = OldestSilent(&ref))
        DropSilent(*oldest, "No hello in time while newcomers waited");
    // Kicked clients stay in the table until their disconnect is reported, so they still count
    // here. A silent connection is dropped in favour of the newcomer before the newcomer is
    // refused.
    if (clients.size() > settings.maxClients) {
      if (Client* oldest = OldestSilent(&ref)) {
        DropSilent(*oldest, "No hello in time while newcomers waited");
      } else {
        stats.refused++;
        Kick(ref, RoomError::ServerFull, "The server is full");
      }
    }
  }

  // Connections that said no hello within the time are dropped.
  void DropLateHellos(Clock::time_point now) {
    auto limit = std::chrono::milliseconds(settings.helloTimeoutMs);
    // A few at a time: thousands of disconnects in one flush would crowd out the players'
    // datagrams.
    for (int n = 0; n < kSilentDropsPerPass; ++n) {
      Client* oldest = OldestSilent(nullptr);
      // The queue is in arrival order, so the first connection still within its time ends the
      // search.
      if (!oldest || now - oldest->connectedAt <= limit) break;
      DropSilent(*oldest, "No hello in time");
    }
  }

  void OnDisconnect(ConnectionId conn) {
    auto it = clients.find(conn);
    if (it == clients.end()) return;
    // A closing client went through Depart when it was kicked.
    if (!it->second->closing) Depart(*it->second);
    Unsilence(*it->second);
    // The entry is erased at zero, so the table does not keep an entry for every address ever
    // seen.
    if (auto a = perAddress.find(it->second->ip); a != perAddress.end() && --a->second == 0)
      perAddress.erase(a);
    clients.erase(it);
    stats.clients = clients.size();
  }

  // ---- loop ----------------------------------------------------------------------------

  // True if nothing holds the port. A shared port would otherwise let a second server join
  // the first one's group and split its clients.
  static bool PortFree(const ENetAddress& addr) {
    ENetSocket probe = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (probe == ENET_SOCKET_NULL) return false;
    bool free = enet_socket_bind(probe, &addr) == 0;
    // Closed before the shards open their own sockets; while it is bound, it would hold the port
    // itself.
    enet_socket_destroy(probe);
    return free;
  }

  bool Open() {
    // A second call is a no-op, so Start and Run can call Open whether or not the owner already
    // did.
    if (!shards.empty()) return true;
    if (!es::EnsureInitialized()) {
      lastError = "ENet could not start";
      return false;
    }
    ENetAddress addr;
    if (!es::ResolveAddress(settings.bindAddress, settings.port, addr)) {
      lastError = "Cannot resolve bind address \"" + settings.bindAddress + "\"";
      return false;
    }
    size_t count = std::clamp<size_t>(settings.ioThreads, 1, rooms_io::kMaxShards);
    bool shared = count > 1;
    // Each shard gets room for all clients, since the kernel's spreading may be uneven. The 16
    // extra slots let connections over the limit be told why they are refused.
    size_t peers = std::min<size_t>(settings.maxClients + 16, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    std::string error;
    // The probe matters only for a shared, fixed port. With port 0 the system picks a free one.
    bool ok = !shared || addr.port == 0 || PortFree(addr);
    for (size_t i = 0; ok && i < count; ++i) {
      auto shard = std::make_unique<rooms_io::RoomIoShard>(i, inbox);
      ok = shard->Open(addr, peers, RoomLimits::kServerMessageBytes + 64, shared, error);
      // Without this each shard would be given a port of its own.
      if (ok && addr.port == 0) addr.port = shard->Port();  // the others join the port it got
      if (ok) shards.push_back(std::move(shard));
    }
    if (!ok) {
      shards.clear();
      lastError = "Cannot listen on " + settings.bindAddress + ":" + std::to_string(settings.port) +
                  " (address in use or not available)";
      return false;
    }
    port = shards.front()->Port();
    // Sized to the shards before any event is handled, because Queue indexes it unchecked.
    outbox.assign(shards.size(), {});
    // Comes after the shards are open, as the public address may be built from the port they were
    // given.
    if (!settings.directory.empty() && !OpenDirectory()) {
      shards.clear();
      return false;
    }
    open = true;
    Log::Info("rooms: listening on " + settings.bindAddress + ":" + std::to_string(port) +
              " for \"" + settings.appId + "\"");
    return true;
  }

  bool OpenDirectory() {
    auto at = ParseRoomEndpoint(settings.directory);
    if (!at) {
      lastError = "Bad room directory address \"" + settings.directory + "\" (host:port)";
      return false;
    }
    std::string address = settings.publicAddress;
    if (address.empty()) {
      // The wildcard address says nothing about where clients can reach this server, and other
      // servers redirect clients to what is published here.
      if (settings.bindAddress == "0.0.0.0") {
        lastError = "A server bound to 0.0.0.0 needs a public address for the room directory";
        return false;
      }
      // Uses the port really bound, which differs from the setting when that is 0.
      address = settings.bindAddress + ":" + std::to_string(port);
    } else if (!ParseRoomEndpoint(address)) {
      lastError = "Bad public address \"" + address + "\" (host:port)";
      return false;
    }
    RoomDirectorySettings d;
    d.host = at->host;
    d.port = at->port;
    // The application id and game version are part of the prefix, so servers of different games or
    // versions do not see each other's rooms.
    d.keyPrefix = "grimhold-rooms:" + settings.appId + ":" + settings.gameVersion + ":";
    d.serverId = RandomHex(entropy, 2);
    d.publicAddress = address;
    d.password = settings.directoryPassword;
    d.ttlMs = std::max<uint32_t>(settings.directoryTtlMs, 200);
    // Created here and started in Serve, where its answers can be handled.
    directory = std::make_unique<RoomDirectory>(d);
    Log::Info("rooms: joining the room directory at " + settings.directory + " as " + address);
    return true;
  }

  double TotalCpu(double logicCpu) const {
    double total = logicCpu;
    for (const auto& s : shards) total += s->CpuSeconds();
    return total;
  }
  void TotalBytes() {
    uint64_t sent = 0, received = 0;
    for (const auto& s : shards) {
      sent += s->BytesSent();
      received += s->BytesReceived();
    }
    stats.bytesSent = sent;
    stats.bytesReceived = received;
  }

  // The network threads read and send; this thread owns every room and client. It handles
  // each batch they hand over as soon as it arrives and posts the answers in one go per thread.
  void Serve() {
    for (auto& s : shards) s->Start();
    // The callback ends the wait in Take, so an answer is handled at once and not after the idle
    // timeout.
    if (directory) directory->Start([this] { inbox.Wake(); });
    double cpuStart = ThreadCpuSeconds();
    auto lastExpiry = Clock::now();
    std::vector<RoomIoEvent> events;
    while (!stop.load(std::memory_order_relaxed)) {
      inbox.Take(events, kIdleWait);
      for (RoomIoEvent& ev : events) Handle(ev);
      // Runs on each pass, even when the batch was empty, since the directory wakes the inbox
      // without adding an event.
      TakeDirectoryAnswers();
      auto now = Clock::now();
      // Expiry walks over every member of every room, so it runs about every 10 ms and not with
      // each batch.
      if (now - lastExpiry > std::chrono::milliseconds(10)) {
        lastExpiry = now;
        ExpireInactive();
        DropLateHellos(now);
      }
      FlushLobby();
      FlushDirectory();
      // Must follow all the steps above, as they fill the outbox; anything queued later would wait
      // for the next pass.
      PostOutbox();
      stats.cpu = TotalCpu(ThreadCpuSeconds() - cpuStart);
      TotalBytes();
    }
    Shutdown();
    stats.cpu = TotalCpu(ThreadCpuSeconds() - cpuStart);
  }

  void Handle(RoomIoEvent& ev) {
    switch (ev.kind) {
      case RoomIoEvent::Kind::Connect:
        OnConnect(ev);
        break;
      case RoomIoEvent::Kind::Disconnect:
        OnDisconnect(ev.connection);
        break;
      case RoomIoEvent::Kind::Receive: {
        auto it = clients.find(ev.connection);
        if (it != clients.end()) Receive(*it->second, ev.packet, ev.channel);
        // The packet is destroyed also when its connection is no longer known. Receive has decoded
        // it into its own message by then and keeps no pointer to it.
        enet_packet_destroy(ev.packet);
        ev.packet = nullptr;
        break;
      }
    }
  }

  // Tells every client the server closes, gives them a moment to take it, closes the rooms.
  void Shutdown() {
    Log::Info("rooms: closing " + std::to_string(rooms.size()) + " rooms and " +
              std::to_string(clients.size()) + " connections");
    if (directory) directory->Stop();  // off the directory first: no one is sent here any more
    stats.directoryUp = false;
    // Requests still waiting are dropped without an answer; the clients are told about the closing
    // below.
    waiting.clear();
    remoteRooms.clear();
    toPublish.clear();
    for (auto& [conn, c] : clients) {
      if (c->closing) continue;
      SendTo(*c, RefusedMsg{RoomError::ServerClosing, "The room server is shutting down"});
      // No Depart here: the rooms and indexes are cleared as a whole further down, so telling
      // members about each other's leaving would be wasted.
      c->closing = true;
      DisconnectLater(*c, RoomError::ServerClosing);
    }
    PostOutbox();
    auto until = Clock::now() + std::chrono::milliseconds(settings.shutdownGraceMs);
    std::vector<RoomIoEvent> events;
    // Ends early once every client has disconnected; the grace time limits the wait for those that
    // do not answer.
    while (!clients.empty() && Clock::now() < until) {
      inbox.Take(events, kIdleWait);
      for (RoomIoEvent& ev : events) {
        // Messages are no longer handled, but the packets still belong to this side and have to be
        // freed.
        if (ev.packet) enet_packet_destroy(ev.packet);
        if (ev.kind == RoomIoEvent::Kind::Disconnect) clients.erase(ev.connection);
      }
    }
    // The network threads end before the tables are cleared, so no further event can arrive for
    // them.
    CloseShards();
    clients.clear();
    rooms.clear();
    dirtyRooms.clear();
    tokens.clear();
    onlineUsers.clear();
    inactiveSlots.clear();
    perAddress.clear();
    silentOrder.clear();
    silentCount = 0;
    SetCachedObjects(0);
    stats.clients = 0;
    stats.rooms = 0;
    Log::Info("rooms: closed");
  }

  void CloseShards() {
    open = false;
    for (auto& s : shards) s->Stop();
    shards.clear();
    // After all shards have stopped, so nothing is pushed behind it and no packet is left over.
    inbox.DropAll();
  }
};

RoomServer::RoomServer(RoomServerSettings settings)
    : impl_(std::make_unique<Impl>(std::move(settings))) {}

RoomServer::~RoomServer() {
  Stop();
  // Covers a server that was opened but never served; after a normal run there are no shards left
  // and this does nothing more.
  impl_->CloseShards();
}

bool RoomServer::Open() { return impl_->Open(); }

bool RoomServer::Start() {
  // A thread that has not been joined counts as running, so a second Start changes nothing until
  // Stop.
  if (impl_->thread.joinable()) return true;
  if (!Open()) return false;
  // Reset before the thread starts, which lets a server run again after Stop.
  impl_->stop = false;
  impl_->thread = std::thread([this] { impl_->Serve(); });
  return true;
}

// Serves on the calling thread and returns after the shutdown, so stopping it takes a RequestStop
// from elsewhere.
bool RoomServer::Run() {
  if (!Open()) return false;
  impl_->Serve();
  return true;
}

// Sets the flag and returns. The loop sees it after its current pass, and an idle wait lasts 5 ms
// at most.
void RoomServer::RequestStop() { impl_->stop.store(true); }

// Waits for a thread made by Start, including its shutdown grace time. With Run there is no such
// thread and only the request is made.
void RoomServer::Stop() {
  RequestStop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

bool RoomServer::IsOpen() const { return impl_->open; }
uint16_t RoomServer::Port() const { return impl_->port; }
const std::string& RoomServer::LastError() const { return impl_->lastError; }
const RoomServerSettings& RoomServer::Settings() const { return impl_->settings; }

// Copies the counters one by one without stopping the server, so it may be called while it runs
// and the totals need not match to the last message.
RoomServerStats RoomServer::Stats() const {
  const auto& s = impl_->stats;
  RoomServerStats out;
  out.clients = s.clients;
  out.rooms = s.rooms;
  out.connectionsAccepted = s.accepted;
  out.connectionsRefused = s.refused;
  out.silentDropped = s.silent;
  out.cachedObjects = s.objects;
  out.malformed = s.malformed;
  out.oversized = s.oversized;
  out.outOfOrder = s.outOfOrder;
  out.spoofed = s.spoofed;
  out.forbidden = s.forbidden;
  out.floodDisconnects = s.flood;
  out.relayedCalls = s.calls;
  out.relayedStreams = s.streams;
  out.deliveredEvents = s.delivered;
  out.cpuSeconds = s.cpu;
  out.bytesSent = s.bytesSent;
  out.bytesReceived = s.bytesReceived;
  out.directoryUp = s.directoryUp;
  out.redirects = s.redirects;
  return out;
}

}  // namespace engine
