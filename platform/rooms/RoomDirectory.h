#pragma once
// The shared room directory of several room servers, kept in Redis: which servers are alive
// (each heartbeats a key that expires after settings.ttlMs), which server holds which room
// (code, open, visible, players, maximum) and the seats claimed by players on their way from one
// server to another. Only the room server uses it; clients never see Redis.
//
// Every call returns at once: a worker thread talks to Redis (with a timeout, so a stalled or
// stopped directory never blocks the server) and hands answers back through TakeAnswers, after
// calling the onAnswer hook. The worker keeps its own copy of what this server published and
// writes it all again whenever the directory comes back empty (a restarted Redis, or a lapsed
// heartbeat), so the directory restores itself from the servers' heartbeats.
//
// Keys (all under settings.keyPrefix): server:<id> (hash addr, rooms; expires), servers (set of
// ids), room:<code> (hash server, seq, open, visible, players, seats, max, pending), rooms
// (sorted set of codes in creation order), placing:<id> (codes placed on a server and not yet
// made there, by expiry), seats:<code> (sorted set of user ids by claim
// expiry), handoff:<sha1 of a resume token> (the user id it proves, for one move).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/rooms/RoomProtocol.h"

namespace engine {

struct RoomDirectorySettings {
  std::string host = "127.0.0.1";
  uint16_t port = 6379;
  std::string keyPrefix;      // keeps apps and game versions apart on one Redis
  std::string serverId;       // unique per server process
  std::string publicAddress;  // "host:port" that clients of other servers are sent to
  std::string password;       // Redis AUTH password; empty: none
  uint32_t ttlMs = 2000;      // a server key lives this long; heartbeats come four times as often
  uint32_t timeoutMs = 500;   // connect and command time-out
  uint32_t holdMs = 10000;    // reserved rooms, seat claims and token hand-offs last this long
};

// One room of this server as the directory shows it.
struct DirectoryRoom {
  std::string name;
  bool isOpen = true, isVisible = true;
  uint16_t players = 0;  // active players, as the room list shows them
  uint16_t seats = 0;    // slots taken, inactive ones included
  uint16_t maxPlayers = 0;
  std::vector<std::string> userIds;  // members: their seat claims are settled
};

struct DirectoryAnswer {
  enum class Kind : uint8_t { Place, Claim, Random, Adopt, List };
  enum class Verdict : uint8_t {
    Here,
    There,
    Taken,
    NoSuchRoom,
    Closed,
    Full,
    NoRoom,
    Unavailable
  };
  Kind kind = Kind::List;
  Verdict verdict = Verdict::Unavailable;
  uint64_t ticket = 0;               // the request's, 0 for the periodic list
  std::string room;                  // Random: the room found
  std::string address;               // There: where the client goes
  std::string userId;                // Adopt: the user id the token proves, or empty
  std::vector<RoomListEntry> rooms;  // List: the other servers' visible rooms, oldest first
};

class RoomDirectory {
 public:
  explicit RoomDirectory(RoomDirectorySettings settings);
  ~RoomDirectory();  // Stop
  RoomDirectory(const RoomDirectory&) = delete;
  RoomDirectory& operator=(const RoomDirectory&) = delete;

  // Starts the worker; it registers at once. onAnswer runs on the worker after each answer.
  void Start(std::function<void()> onAnswer);
  // Removes this server and its rooms from the directory (if it can be reached) and stops.
  void Stop();

  // Fire and forget.
  void Publish(DirectoryRoom room);
  void Remove(const std::string& name);
  void SetLoad(size_t rooms) { load_ = rooms; }

  // Requests; each answer carries the returned ticket.
  // Where a new room goes: Here, There (address), Taken or Unavailable.
  uint64_t Place(const std::string& name, const std::string& userId, const std::string& token);
  // A seat in a room by code: Here, There, NoSuchRoom, Closed, Full or Unavailable.
  uint64_t Claim(const std::string& name, const std::string& userId, const std::string& token);
  // A seat in the oldest open, visible room with space: Here/There (room), NoRoom, Unavailable.
  uint64_t ClaimRandom(const std::string& userId, const std::string& token);
  // The user id a resume token was handed off with by another server (Here), or NoSuchRoom.
  uint64_t Adopt(const std::string& token);

  void TakeAnswers(std::vector<DirectoryAnswer>& out);
  // True after the last exchange with Redis succeeded.
  bool IsUp() const { return up_; }
  const RoomDirectorySettings& Settings() const { return settings_; }

 private:
  struct Job {
    enum class Kind : uint8_t { Publish, Remove, Place, Claim, Random, Adopt };
    Kind kind = Kind::Publish;
    uint64_t ticket = 0;
    DirectoryRoom room;  // Publish; room.name for the others
    std::string userId, token;
  };
  struct Redis;

  uint64_t Request(Job job);
  uint64_t Request(Job::Kind kind, const std::string& name, const std::string& userId,
                   const std::string& token);
  void Loop();
  void Pass(std::deque<Job>& jobs, bool beat);
  bool Connect();
  void Heartbeat();
  void RepublishAll();
  void WriteRooms(const std::vector<const Job*>& writes);
  void Answer(const Job& job);
  void List();
  void Lost();
  void Goodbye();
  void Post(DirectoryAnswer answer);

  RoomDirectorySettings settings_;
  std::function<void()> onAnswer_;
  std::atomic<size_t> load_{0};
  std::atomic<bool> up_{false};

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<DirectoryAnswer> answers_;
  uint64_t nextTicket_ = 1;
  bool stop_ = false;
  std::thread thread_;

  // Worker only.
  Redis* redis_ = nullptr;
  std::map<std::string, DirectoryRoom> published_;
  std::chrono::steady_clock::time_point nextConnect_{};
};

}  // namespace engine
