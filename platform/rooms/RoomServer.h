#pragma once
// The room server: lobby, rooms, players, properties and the relay of calls, object creation,
// scene loads and streams between the clients of a room. It runs in the foreground (`Run`, the
// grimhold-rooms program) or on a thread of its own (`Start`, the game's embedded server on
// loopback). One thread owns all room state; network threads (RoomServerSettings::ioThreads)
// read and send for it; other threads only request a stop and read Stats().
//
// Trust: every relayed event carries the sender's actor number stamped by the server; a message
// that names another sender, writes another player's properties, streams or creates views the
// sender does not own, or acts in a room the sender is not in is dropped, counted and answered
// with OperationFailed. Malformed, oversized and out-of-order messages are dropped and counted;
// a client that sends past the flood limit is disconnected; nobody else notices.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

constexpr uint16_t kDefaultRoomPort = 7777;
constexpr const char* kDefaultRoomAppId = "grimhold";

struct RoomServerSettings {
  std::string bindAddress = "127.0.0.1";
  uint16_t port = kDefaultRoomPort;  // 0: any free port (read it back with Port())
  std::string appId = kDefaultRoomAppId;
  std::string gameVersion = "1";
  size_t maxRooms = 10000;
  size_t maxClients = 4000;  // ENet allows at most 4095 peers on one host
  // Network threads, each with its own socket on the port (the kernel spreads the clients
  // over them); the rooms themselves are handled on one more thread. One is plenty for a few
  // hundred clients.
  size_t ioThreads = 1;
  // Flood limit: a client may send floodBurst messages at once and floodRate per second on
  // average; past that it is disconnected.
  uint32_t floodBurst = 600;
  uint32_t floodRate = 300;
  // Connections that have not said hello: dropped after helloTimeoutMs, and at most
  // maxSilentClients of them at once (the oldest goes when a newcomer needs the room), so a
  // crowd of idle connections cannot keep players out.
  uint32_t helloTimeoutMs = 5000;
  size_t maxSilentClients = 1000;
  size_t maxClientsPerAddress = 64;  // connections from one IP address at once
  // Networked objects a room caches for late joiners, per client and per room; past them a
  // creation is refused with OperationFailed.
  size_t maxObjectsPerClient = 64;
  size_t maxObjectsPerRoom = 256;
  int32_t maxPlayerTtlMs = 300000;  // longer room time-to-live requests are cut to this
  uint32_t shutdownGraceMs = 1000;  // how long Stop waits for clients to take the closing notice
  // The room directory shared with other room servers (a Redis server, "host:port"). Empty: this
  // server stands alone. With one, the server registers itself, publishes its rooms, places new
  // rooms on the least-loaded live server and sends clients to the server of the room they ask
  // for (see RoomDirectory.h).
  std::string directory;
  // The "host:port" clients of other servers are sent to; empty: the bind address and port.
  std::string publicAddress;
  std::string directoryPassword;  // the directory's Redis password, if it has one
  uint32_t directoryTtlMs = 2000;  // a server unheard of for this long is gone, with its rooms
};

// Counters since the server opened. Safe to read from any thread.
struct RoomServerStats {
  uint64_t clients = 0;  // connected now
  uint64_t rooms = 0;    // open now
  uint64_t connectionsAccepted = 0;
  uint64_t connectionsRefused = 0;  // wrong app id or version, server full, per-address limit
  uint64_t silentDropped = 0;       // connections dropped for saying no hello in time
  uint64_t cachedObjects = 0;       // networked objects the open rooms cache now
  uint64_t malformed = 0;           // could not be decoded, or a server-only message
  uint64_t oversized = 0;
  uint64_t outOfOrder = 0;  // valid message at the wrong time, or an old stream sequence
  uint64_t spoofed = 0;     // named another sender
  uint64_t forbidden = 0;   // not the owner / not the master / not in a room
  uint64_t floodDisconnects = 0;
  uint64_t relayedCalls = 0;     // calls relayed (one per call, whatever the receiver count)
  uint64_t relayedStreams = 0;   // stream messages relayed
  uint64_t deliveredEvents = 0;  // calls, creations, destroys, scene loads and streams sent out
  double cpuSeconds = 0;         // CPU time of the server's threads, summed
  uint64_t bytesSent = 0;        // UDP payload bytes sent to clients, all network threads
  uint64_t bytesReceived = 0;    // and received from them
  bool directoryUp = false;      // registered with the room directory and hearing from it
  uint64_t redirects = 0;        // clients sent to another server of the directory
};

class RoomServer {
 public:
  explicit RoomServer(RoomServerSettings settings = {});
  ~RoomServer();  // stops and joins the thread if it runs
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Binds the socket. False (with LastError) if the address is bad or the port is taken.
  bool Open();
  // Open (if not yet) and serve on a new thread. False if Open fails.
  bool Start();
  // Open (if not yet) and serve on this thread until RequestStop. False if Open fails.
  bool Run();
  // Async-signal-safe: only sets a flag. The serving loop sees it within a few milliseconds,
  // tells every client the server is closing, closes the rooms and returns.
  void RequestStop();
  // RequestStop and wait for the thread started by Start.
  void Stop();

  bool IsOpen() const;
  uint16_t Port() const;  // the bound port, also when settings.port was 0
  const std::string& LastError() const;
  const RoomServerSettings& Settings() const;
  RoomServerStats Stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
