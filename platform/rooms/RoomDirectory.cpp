/*
 * Shares this server's rooms with other servers through Redis and asks there where a room is or
 * should be made. Callers on other threads only queue jobs under mutex_ and get a ticket; one
 * worker thread owns the Redis connection, runs the jobs in order and posts answers, which
 * TakeAnswers collects. Each question or change is one Lua script, which Redis runs atomically, so
 * two servers cannot both win a code or the last seat. A periodic heartbeat keeps this server's
 * key alive, and when that key turns out to be gone the rooms kept in published_ are written
 * again.
 */
#include "platform/rooms/RoomDirectory.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Shared head of every script: ARGV[1] key prefix, ARGV[2] this server's id, ARGV[3] hold time
// in ms; script arguments follow from ARGV[4]. Codes and user ids reach Redis only as
// arguments, never inside script text or command names.
constexpr const char* kPrelude = R"lua(
local P, self, hold = ARGV[1], ARGV[2], tonumber(ARGV[3])
local function alive(id) return redis.call('EXISTS', P..'server:'..id) == 1 end
local function drop(name)
  redis.call('DEL', P..'room:'..name, P..'seats:'..name)
  redis.call('ZREM', P..'rooms', name)
end
local function nowMs()
  local t = redis.call('TIME')
  return tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
end
-- A seat for the user unless the room is full; a claim lasts `hold` ms or until the room's
-- server publishes the user as a member.
local function seat(name, max, taken, user)
  local sk = P..'seats:'..name
  local now = nowMs()
  redis.call('ZREMRANGEBYSCORE', sk, '-inf', now)
  if not redis.call('ZSCORE', sk, user) and taken + redis.call('ZCARD', sk) >= max then
    return false
  end
  redis.call('ZADD', sk, now + hold, user)
  redis.call('PEXPIRE', sk, hold)
  return true
end
-- The token that proves the user id, for the server the player moves to (stored hashed).
local function handoff(token, user)
  if token ~= '' then
    redis.call('SET', P..'handoff:'..redis.sha1hex(token), user, 'PX', hold)
  end
end
)lua";

// ARGV[4] address, ARGV[5] expiry. 0 when the key was gone (a new or restarted directory, or a
// lapsed server), which makes the server publish everything again. The room count ("rooms",
// the load placement goes by) is kept by the publications themselves.
constexpr const char* kHeartbeat = R"lua(
local k = P..'server:'..self
local existed = redis.call('EXISTS', k)
redis.call('HSET', k, 'addr', ARGV[4])
redis.call('HSETNX', k, 'rooms', 0)
redis.call('PEXPIRE', k, ARGV[5])
redis.call('SADD', P..'servers', self)
return existed
)lua";

// ARGV[4] code, 5 open, 6 visible, 7 players, 8 seats, 9 max, 10.. member user ids.
// 0 when a live server already holds the code.
constexpr const char* kPublish = R"lua(
local name = ARGV[4]
local k = P..'room:'..name
local owner = redis.call('HGET', k, 'server')
if owner and owner ~= self and alive(owner) then return 0 end
-- A new room counts in the server's load at once, not only from its next heartbeat.
local function count(by)
  if alive(self) then redis.call('HINCRBY', P..'server:'..self, 'rooms', by) end
end
local fresh = owner ~= self or redis.call('HEXISTS', k, 'pending') == 1
if owner ~= self then drop(name) end
if fresh then count(1) end
local seq = redis.call('HGET', k, 'seq')
if not seq then seq = redis.call('INCR', P..'seq') end
redis.call('HSET', k, 'server', self, 'seq', seq, 'open', ARGV[5], 'visible', ARGV[6],
           'players', ARGV[7], 'seats', ARGV[8], 'max', ARGV[9])
redis.call('HDEL', k, 'pending')
redis.call('PERSIST', k)
redis.call('ZADD', P..'rooms', seq, name)
redis.call('ZREM', P..'placing:'..self, name)
for i = 10, #ARGV do redis.call('ZREM', P..'seats:'..name, ARGV[i]) end
return 1
)lua";

// ARGV[4] the number of rooms this server has published (after publishing them all again).
constexpr const char* kCount = R"lua(
if alive(self) then redis.call('HSET', P..'server:'..self, 'rooms', ARGV[4]) end
return 1
)lua";

// ARGV[4] code.
constexpr const char* kRemove = R"lua(
if redis.call('HGET', P..'room:'..ARGV[4], 'server') ~= self then return 0 end
drop(ARGV[4])
if alive(self) then redis.call('HINCRBY', P..'server:'..self, 'rooms', -1) end
return 1
)lua";

// ARGV[4] code, 5 user id, 6 resume token, 7 rooms this server holds. The code is reserved
// (HSETNX: a repeated code is refused) for the least-loaded live server, this one on a tie
// (it counts even before its first heartbeat).
constexpr const char* kPlace = R"lua(
local name = ARGV[4]
local k = P..'room:'..name
local owner = redis.call('HGET', k, 'server')
if owner == self then return {'here', ''} end
if owner then
  if alive(owner) then return {'taken', ''} end
  drop(name)
end
-- A server's load: the rooms it holds and the ones placed on it that it has not made yet.
local now = nowMs()
local function placing(id)
  redis.call('ZREMRANGEBYSCORE', P..'placing:'..id, '-inf', now)
  return redis.call('ZCARD', P..'placing:'..id)
end
-- This server's own count is the one its writes keep (ARGV[7] before its first heartbeat), so
-- rooms it made but has not published yet are not counted twice.
local mine = tonumber(redis.call('HGET', P..'server:'..self, 'rooms')) or tonumber(ARGV[7])
local best, bestLoad, bestAddr = self, mine + placing(self), ''
for _, id in ipairs(redis.call('SMEMBERS', P..'servers')) do
  local s = redis.call('HMGET', P..'server:'..id, 'addr', 'rooms')
  if not s[1] then
    redis.call('SREM', P..'servers', id)
  elseif id ~= self then
    local load = (tonumber(s[2]) or 0) + placing(id)
    if load < bestLoad then best, bestLoad, bestAddr = id, load, s[1] end
  end
end
if redis.call('HSETNX', k, 'server', best) == 0 then return {'taken', ''} end
redis.call('HSET', k, 'pending', 1)
redis.call('PEXPIRE', k, hold)
redis.call('ZADD', P..'placing:'..best, now + hold, name)
redis.call('PEXPIRE', P..'placing:'..best, hold)
if best == self then return {'here', ''} end
handoff(ARGV[6], ARGV[5])
return {'there', bestAddr}
)lua";

// ARGV[4] code, 5 user id, 6 resume token.
constexpr const char* kClaim = R"lua(
local name = ARGV[4]
local r = redis.call('HMGET', P..'room:'..name, 'server', 'open', 'seats', 'max', 'pending')
if not r[1] or r[5] then return {'none', ''} end
local addr = redis.call('HGET', P..'server:'..r[1], 'addr')
if not addr then
  drop(name)
  return {'none', ''}
end
if r[2] ~= '1' then return {'closed', ''} end
if not seat(name, tonumber(r[4]), tonumber(r[3]), ARGV[5]) then return {'full', ''} end
if r[1] == self then return {'here', ''} end
handoff(ARGV[6], ARGV[5])
return {'there', addr}
)lua";

// ARGV[4] user id, 5 resume token. The oldest open, visible room with a free seat.
constexpr const char* kRandom = R"lua(
for _, name in ipairs(redis.call('ZRANGE', P..'rooms', 0, -1)) do
  local r = redis.call('HMGET', P..'room:'..name, 'server', 'open', 'visible', 'seats', 'max',
                       'pending')
  if not r[1] then
    redis.call('ZREM', P..'rooms', name)
  elseif not r[6] and r[2] == '1' and r[3] == '1' then
    local addr = redis.call('HGET', P..'server:'..r[1], 'addr')
    if not addr then
      drop(name)
    elseif seat(name, tonumber(r[5]), tonumber(r[4]), ARGV[4]) then
      if r[1] == self then return {'here', name, ''} end
      handoff(ARGV[5], ARGV[4])
      return {'there', name, addr}
    end
  end
end
return {'none', '', ''}
)lua";

// ARGV[4] resume token. The hand-off is used up.
constexpr const char* kAdopt = R"lua(
local k = P..'handoff:'..redis.sha1hex(ARGV[4])
local user = redis.call('GET', k)
if not user then return '' end
redis.call('DEL', k)
return user
)lua";

// The visible rooms of the other live servers: code, open, players, max per room.
constexpr const char* kList = R"lua(
local out = {}
for _, name in ipairs(redis.call('ZRANGE', P..'rooms', 0, -1)) do
  local r = redis.call('HMGET', P..'room:'..name, 'server', 'open', 'visible', 'players', 'max',
                       'pending')
  if not r[1] then
    redis.call('ZREM', P..'rooms', name)
  elseif r[1] ~= self and not r[6] and r[3] == '1' then
    if alive(r[1]) then
      table.insert(out, name)
      table.insert(out, r[2])
      table.insert(out, r[4])
      table.insert(out, r[5])
    else
      drop(name)
    end
  end
end
return out
)lua";

// ARGV[4] codes of this server's rooms follow.
constexpr const char* kGoodbye = R"lua(
for i = 4, #ARGV do
  if redis.call('HGET', P..'room:'..ARGV[i], 'server') == self then drop(ARGV[i]) end
end
redis.call('DEL', P..'server:'..self, P..'placing:'..self)
redis.call('SREM', P..'servers', self)
return 1
)lua";

// The values index both kScripts and Redis::bodies, so a new script has to be added at the same
// position here and in kScripts, before kScriptCount.
enum Script {
  kCountScript,
  kHeartbeatScript,
  kPublishScript,
  kRemoveScript,
  kPlaceScript,
  kClaimScript,
  kRandomScript,
  kAdoptScript,
  kListScript,
  kGoodbyeScript,
  kScriptCount
};
constexpr const char* kScripts[kScriptCount] = {kCount, kHeartbeat, kPublish, kRemove, kPlace,
                                                kClaim, kRandom,    kAdopt,   kList,   kGoodbye};

// Splits milliseconds into whole seconds and the rest in microseconds: 1500 becomes 1 s and 500000
// us.
timeval Timeval(uint32_t ms) {
  return timeval{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
}

// Copies by length, so bytes after a zero byte survive. A null pointer or a nil reply gives an
// empty string.
std::string Text(const redisReply* r) {
  return r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS)
             ? std::string(r->str, r->len)
             : std::string();
}

using Verdict = DirectoryAnswer::Verdict;

// The scripts' "none", like a word not listed here, becomes NoSuchRoom; Answer turns that into
// NoRoom for a random claim.
Verdict VerdictOf(const std::string& word) {
  if (word == "here") return Verdict::Here;
  if (word == "there") return Verdict::There;
  if (word == "taken") return Verdict::Taken;
  if (word == "closed") return Verdict::Closed;
  if (word == "full") return Verdict::Full;
  return Verdict::NoSuchRoom;
}

}  // namespace

// One hiredis connection with the scripts' bodies; a failed exchange leaves `broken` set.
struct RoomDirectory::Redis {
  redisContext* ctx = nullptr;
  std::string bodies[kScriptCount];
  // Sent before each script's own arguments, in the order the prelude reads them as ARGV[1] to
  // ARGV[3].
  std::vector<std::string> head;  // prefix, server id, hold time

  ~Redis() {
    if (ctx) redisFree(ctx);
  }
  // hiredis does not clear an error on a context, so once err is set the connection has to be
  // replaced, not retried.
  bool broken() const { return !ctx || ctx->err != 0; }

  // The pointers refer to the strings in args, which must stay alive and unchanged until the
  // command has been formatted. Lengths go along so that values may hold arbitrary bytes.
  static std::vector<const char*> Argv(const std::vector<std::string>& args,
                                       std::vector<size_t>& lens) {
    std::vector<const char*> argv;
    lens.clear();
    for (const std::string& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    return argv;
  }

  std::vector<std::string> Eval(Script s, const std::vector<std::string>& args) const {
    // The "0" says that no KEYS follow, so everything after it lands in ARGV: three values from
    // head, then args from ARGV[4] on. The scripts build their key names themselves from the
    // prefix.
    std::vector<std::string> cmd{"EVAL", bodies[s], "0"};
    cmd.insert(cmd.end(), head.begin(), head.end());
    cmd.insert(cmd.end(), args.begin(), args.end());
    return cmd;
  }

  // Sends the commands in one go and reads their replies; the replies are freed by the caller.
  // Empty on a broken connection.
  std::vector<redisReply*> Run(const std::vector<std::vector<std::string>>& commands) {
    std::vector<redisReply*> replies;
    if (broken()) return replies;
    std::vector<size_t> lens;
    for (const auto& c : commands) {
      std::vector<const char*> argv = Argv(c, lens);
      // This formats the command into the context's output buffer, so argv and lens may be reused
      // for the next one. Nothing is read until the loop below.
      redisAppendCommandArgv(ctx, static_cast<int>(argv.size()), argv.data(), lens.data());
    }
    // Redis answers in the order of sending, so replies[i] belongs to commands[i].
    for (size_t i = 0; i < commands.size(); ++i) {
      void* r = nullptr;
      if (redisGetReply(ctx, &r) != REDIS_OK || !r) {
        // All or nothing: replies already read are freed, so the caller never sees a partial list.
        for (redisReply* done : replies) freeReplyObject(done);
        replies.clear();
        // Marks the context as broken even if hiredis did not, because replies still outstanding
        // would otherwise be taken for those of later commands.
        if (ctx->err == 0) ctx->err = REDIS_ERR_IO;
        return replies;
      }
      replies.push_back(static_cast<redisReply*>(r));
    }
    return replies;
  }

  // One script; null on a broken connection. A script error is logged and answered as null too.
  redisReply* Call(Script s, const std::vector<std::string>& args) {
    // The caller owns a reply that is not null and must free it. After a null, broken() tells a
    // lost connection from a script error, which leaves the connection usable.
    std::vector<redisReply*> r = Run({Eval(s, args)});
    if (r.empty()) return nullptr;
    if (r[0]->type == REDIS_REPLY_ERROR) {
      Log::Error("rooms: directory script failed: " + Text(r[0]));
      freeReplyObject(r[0]);
      return nullptr;
    }
    return r[0];
  }
};

RoomDirectory::RoomDirectory(RoomDirectorySettings settings) : settings_(std::move(settings)) {}

RoomDirectory::~RoomDirectory() { Stop(); }

// Does nothing while a worker exists. onAnswer_ is set before the thread starts, so the worker can
// read it without the lock; it is called on the worker thread.
void RoomDirectory::Start(std::function<void()> onAnswer) {
  if (thread_.joinable()) return;
  onAnswer_ = std::move(onAnswer);
  stop_ = false;
  thread_ = std::thread([this] { Loop(); });
}

void RoomDirectory::Stop() {
  {
    // The flag changes under the mutex so that the worker cannot miss it between testing its wait
    // condition and going to sleep. The join then waits for a pass in progress; jobs still queued
    // are not run.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void RoomDirectory::Publish(DirectoryRoom room) {
  // No kind is set, here or in RepublishAll, so both rely on a new Job being a Publish.
  Job job;
  job.room = std::move(room);
  Request(std::move(job));
}

// Goes through the same queue as Publish, so the two reach Redis in the order they were called.
// The ticket is dropped because writes post no answer.
void RoomDirectory::Remove(const std::string& name) { Request(Job::Kind::Remove, name, "", ""); }

// Reserves the code on the server with the lowest load, counting rooms held plus rooms placed but
// not yet made. With 3 + 1 here and 2 + 1 elsewhere, the other server gets it; on a tie it stays
// here. The reservation lapses after the hold time unless the chosen server publishes the room.
uint64_t RoomDirectory::Place(const std::string& name, const std::string& userId,
                              const std::string& token) {
  return Request(Job::Kind::Place, name, userId, token);
}

// Holds a seat for the user so that it is not given away while the player moves. With max 4, 3
// published seats and 1 claim outstanding, 3 + 1 reaches 4 and a further user is told the room is
// full. A user who already has a claim gets it renewed instead.
uint64_t RoomDirectory::Claim(const std::string& name, const std::string& userId,
                              const std::string& token) {
  return Request(Job::Kind::Claim, name, userId, token);
}

// Tries rooms in the order of their sequence numbers, oldest first, and claims a seat in the first
// that is open, visible and not full. The answer carries the room's code.
uint64_t RoomDirectory::ClaimRandom(const std::string& userId, const std::string& token) {
  return Request(Job::Kind::Random, "", userId, token);
}

// Exchanges the token of a player sent here by another server for the user id stored with it. The
// script deletes the entry as it reads it, so a second Adopt with the same token finds nothing.
uint64_t RoomDirectory::Adopt(const std::string& token) {
  return Request(Job::Kind::Adopt, "", "", token);
}

uint64_t RoomDirectory::Request(Job::Kind kind, const std::string& name, const std::string& userId,
                                const std::string& token) {
  Job job;
  job.kind = kind;
  job.room.name = name;
  job.userId = userId;
  job.token = token;
  return Request(std::move(job));
}

uint64_t RoomDirectory::Request(Job job) {
  uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    // Numbering and queueing share one lock, so tickets rise in queue order.
    ticket = job.ticket = nextTicket_++;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return ticket;
}

void RoomDirectory::TakeAnswers(std::vector<DirectoryAnswer>& out) {
  // Cleared before the swap, so answers_ is left empty and each answer is handed out once.
  out.clear();
  std::lock_guard lock(mutex_);
  out.swap(answers_);
}

void RoomDirectory::Post(DirectoryAnswer answer) {
  {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
  }
  // Called after the lock is released, so the callback may call TakeAnswers without deadlocking.
  if (onAnswer_) onAnswer_();
}

// ---- worker --------------------------------------------------------------------------------

void RoomDirectory::Loop() {
  // Four beats fit into one expiry, so a late one does not make the server look dead: a ttlMs of
  // 10000 gives 2500 ms. The floor of 50 ms keeps a tiny ttlMs from making the loop spin.
  const auto period = std::chrono::milliseconds(std::max<uint32_t>(settings_.ttlMs / 4, 50));
  // Due at once, so the first pass connects and registers without waiting a period.
  auto nextBeat = Clock::now();
  std::unique_lock lock(mutex_);
  while (!stop_) {
    wake_.wait_until(lock, nextBeat, [&] { return stop_ || !jobs_.empty(); });
    if (stop_) break;
    std::deque<Job> jobs;
    // Takes the whole queue and then unlocks, so callers are not held up by Redis. Pass must run
    // without the lock anyway, since Post takes it.
    jobs.swap(jobs_);
    lock.unlock();
    auto now = Clock::now();
    bool beat = now >= nextBeat;
    // Counted from now and not from the missed time, so a slow pass is not followed by a burst of
    // beats.
    if (beat) nextBeat = now + period;
    Pass(jobs, beat);
    lock.lock();
  }
  lock.unlock();
  // Still on the worker, the thread that owns redis_, and before the connection is deleted.
  Goodbye();
  delete redis_;
  redis_ = nullptr;
  up_ = false;
}

void RoomDirectory::Pass(std::deque<Job>& jobs, bool beat) {
  // Publications update the kept copy first, so a republish after an outage has them all.
  for (const Job& j : jobs) {
    if (j.kind == Job::Kind::Publish) published_[j.room.name] = j.room;
    if (j.kind == Job::Kind::Remove) published_.erase(j.room.name);
  }
  bool wasUp = redis_ && !redis_->broken();
  // Tries only when there is something to do and the pause set by Connect is over. Otherwise each
  // job during an outage could cost a full connection timeout.
  if (!wasUp && (beat || !jobs.empty()) && Clock::now() >= nextConnect_) {
    if (Connect()) beat = true;  // register at once, and publish everything
  }
  // Neighbouring writes are collected and sent together, but flushed before each question so that
  // it sees what was queued ahead of it. Publish A, Publish B, Claim C, Remove A becomes a batch
  // of two, the claim, then a batch of one.
  std::vector<const Job*> writes;
  for (const Job& j : jobs) {
    if (j.kind == Job::Kind::Publish || j.kind == Job::Kind::Remove) {
      writes.push_back(&j);
      continue;
    }
    WriteRooms(writes);
    writes.clear();
    Answer(j);
  }
  WriteRooms(writes);
  // After the writes, so the heartbeat's room count and the published rooms agree.
  if (beat && redis_) Heartbeat();
  // Runs without a connection too, so during an outage each beat still posts a list answer, marked
  // unavailable.
  if (beat) List();
}

bool RoomDirectory::Connect() {
  delete redis_;
  redis_ = nullptr;
  // Set before the attempt, so failures are spaced as well: with a ttlMs of 10000 the next try
  // comes 1250 ms after this one began, at the earliest.
  nextConnect_ =
      Clock::now() + std::chrono::milliseconds(std::max<uint32_t>(settings_.ttlMs / 8, 50));
  redisContext* ctx =
      redisConnectWithTimeout(settings_.host.c_str(), settings_.port, Timeval(settings_.timeoutMs));
  if (!ctx || ctx->err) {
    if (ctx) redisFree(ctx);
    return false;
  }
  // The connect timeout does not cover later commands. This one makes a stalled Redis fail them,
  // so the worker cannot hang for good.
  redisSetTimeout(ctx, Timeval(settings_.timeoutMs));
  if (!settings_.password.empty()) {
    const char* argv[] = {"AUTH", settings_.password.c_str()};
    // The 4 is the length of "AUTH". The password is passed with its own length and needs no
    // quoting.
    size_t lens[] = {4, settings_.password.size()};
    auto* r = static_cast<redisReply*>(redisCommandArgv(ctx, 2, argv, lens));
    bool ok = r && r->type == REDIS_REPLY_STATUS;
    if (r) freeReplyObject(r);
    if (!ok) {
      Log::Error("rooms: the room directory refused the password");
      redisFree(ctx);
      return false;
    }
  }
  redis_ = new Redis;
  redis_->ctx = ctx;
  // Each script carries its own copy of the prelude, since locals of one EVAL are not visible to
  // the next. The text is joined once per connection.
  for (int s = 0; s < kScriptCount; ++s) redis_->bodies[s] = std::string(kPrelude) + kScripts[s];
  redis_->head = {settings_.keyPrefix, settings_.serverId, std::to_string(settings_.holdMs)};
  Log::Info("rooms: directory at " + settings_.host + ":" + std::to_string(settings_.port) +
            " reached");
  return true;
}

// May be called repeatedly in one outage: up_ is cleared here and set again only by a successful
// heartbeat, so the warning appears once.
void RoomDirectory::Lost() {
  if (redis_) {
    delete redis_;
    redis_ = nullptr;
  }
  if (up_) Log::Warning("rooms: directory lost; serving this server's rooms only");
  up_ = false;
}

void RoomDirectory::Heartbeat() {
  redisReply* r =
      redis_->Call(kHeartbeatScript, {settings_.publicAddress, std::to_string(settings_.ttlMs)});
  // A script error counts as a loss here too: without a registered server key, other servers treat
  // this one's rooms as dead.
  if (!r) return Lost();
  // The script returns 0 when the server key did not exist before this beat.
  bool fresh = r->type == REDIS_REPLY_INTEGER && r->integer == 0;
  freeReplyObject(r);
  up_ = true;
  if (fresh) RepublishAll();
}

void RoomDirectory::RepublishAll() {
  std::vector<Job> all;
  for (const auto& [name, room] : published_) all.emplace_back().room = room;
  std::vector<const Job*> writes;
  // Pointers are taken only once `all` has its final size, because growing the vector would move
  // the jobs.
  for (const Job& j : all) writes.push_back(&j);
  WriteRooms(writes);
  // Checked again because WriteRooms may just have lost the connection. The count is set outright
  // since the publications may not add up to it: a room written before the heartbeat, while the
  // server key was gone, was not counted then, and publishing it again adds nothing because this
  // server already owns it.
  if (redis_ && !redis_->broken())
    if (redisReply* r = redis_->Call(kCountScript, {std::to_string(published_.size())}))
      freeReplyObject(r);
}

void RoomDirectory::WriteRooms(const std::vector<const Job*>& writes) {
  if (writes.empty() || !redis_ || redis_->broken()) return;
  std::vector<std::vector<std::string>> commands;
  for (const Job* j : writes) {
    const DirectoryRoom& room = j->room;
    if (j->kind == Job::Kind::Remove) {
      commands.push_back(redis_->Eval(kRemoveScript, {room.name}));
      continue;
    }
    // The order is the script's: the code is ARGV[4], the flags 5 and 6, players 7, seats 8 and
    // max 9.
    std::vector<std::string> args{room.name,
                                  room.isOpen ? "1" : "0",
                                  room.isVisible ? "1" : "0",
                                  std::to_string(room.players),
                                  std::to_string(room.seats),
                                  std::to_string(room.maxPlayers)};
    // Members come last because their number varies; the script reads from ARGV[10] to the end. It
    // deletes their claims, which would otherwise take a second seat beside the published count.
    args.insert(args.end(), room.userIds.begin(), room.userIds.end());
    commands.push_back(redis_->Eval(kPublishScript, args));
  }
  std::vector<redisReply*> replies = redis_->Run(commands);
  // At least one command was sent, so an empty result can only mean a broken connection.
  if (replies.empty()) return Lost();
  for (size_t i = 0; i < replies.size(); ++i) {
    // Replies line up with writes. A publication answered with 0 was refused because another live
    // server owns the code.
    if (replies[i]->type == REDIS_REPLY_ERROR)
      Log::Error("rooms: directory script failed: " + Text(replies[i]));
    else if (writes[i]->kind == Job::Kind::Publish && replies[i]->integer == 0)
      Log::Warning("rooms: room \"" + writes[i]->room.name +
                   "\" is held by another server; it stays off the directory");
    freeReplyObject(replies[i]);
  }
}

// Posts exactly one answer per question, whatever happens, so that whoever waits for the ticket
// hears back. Without a usable reply the verdict keeps its initial value.
void RoomDirectory::Answer(const Job& j) {
  DirectoryAnswer a;
  a.ticket = j.ticket;
  // Pass sends publications and removals elsewhere, so the last case can only be Adopt.
  a.kind = j.kind == Job::Kind::Place    ? DirectoryAnswer::Kind::Place
           : j.kind == Job::Kind::Claim  ? DirectoryAnswer::Kind::Claim
           : j.kind == Job::Kind::Random ? DirectoryAnswer::Kind::Random
                                         : DirectoryAnswer::Kind::Adopt;
  redisReply* r = nullptr;
  if (redis_ && !redis_->broken()) {
    switch (j.kind) {
      case Job::Kind::Place:
        // The load is a fallback: the script uses it only while Redis has no room count for this
        // server.
        r = redis_->Call(kPlaceScript,
                         {j.room.name, j.userId, j.token, std::to_string(load_.load())});
        break;
      case Job::Kind::Claim:
        r = redis_->Call(kClaimScript, {j.room.name, j.userId, j.token});
        break;
      case Job::Kind::Random:
        r = redis_->Call(kRandomScript, {j.userId, j.token});
        break;
      default:
        r = redis_->Call(kAdoptScript, {j.token});
        break;
    }
    // A null reply on a working connection was a script error, which Call has logged; the
    // connection is kept.
    if (!r && redis_->broken()) Lost();
  }
  if (r) {
    // Adopt replies with a bare string, not an array. Empty means the token is unknown, expired or
    // already used.
    if (j.kind == Job::Kind::Adopt) {
      a.userId = Text(r);
      a.verdict = a.userId.empty() ? Verdict::NoSuchRoom : Verdict::Here;
    } else if (r->type == REDIS_REPLY_ARRAY && r->elements >= 2) {
      a.verdict = VerdictOf(Text(r->element[0]));
      // A random claim returns verdict, code and address, the others verdict and address. The
      // address is filled only for "there".
      if (j.kind == Job::Kind::Random) {
        if (a.verdict == Verdict::NoSuchRoom) a.verdict = Verdict::NoRoom;
        a.room = Text(r->element[1]);
        if (r->elements >= 3) a.address = Text(r->element[2]);
      } else {
        a.address = Text(r->element[1]);
      }
    }
    freeReplyObject(r);
  }
  Post(std::move(a));
}

// Posted on each beat without a request behind it, so receivers recognise it by its kind and not
// by a ticket.
void RoomDirectory::List() {
  DirectoryAnswer a;
  a.kind = DirectoryAnswer::Kind::List;
  redisReply* r = redis_ && !redis_->broken() ? redis_->Call(kListScript, {}) : nullptr;
  if (!r) {
    if (redis_ && redis_->broken()) Lost();
    return Post(std::move(a));  // Unavailable: the other servers' rooms are out of reach
  }
  a.verdict = Verdict::Here;
  // The reply is flat, four values per room: 8 elements are two rooms, read at i = 0 and i = 4.
  // The bound i + 3 leaves out an incomplete group.
  for (size_t i = 0; r->type == REDIS_REPLY_ARRAY && i + 3 < r->elements; i += 4) {
    RoomListEntry e;
    e.name = Text(r->element[i]);
    e.isOpen = Text(r->element[i + 1]) == "1";
    // Not part of the reply, since the script returns visible rooms only.
    e.isVisible = true;
    e.playerCount = static_cast<uint16_t>(std::atoi(Text(r->element[i + 2]).c_str()));
    e.maxPlayers = static_cast<uint16_t>(std::atoi(Text(r->element[i + 3]).c_str()));
    a.rooms.push_back(std::move(e));
  }
  freeReplyObject(r);
  Post(std::move(a));
}

// Takes this server off the directory at once instead of letting its key expire. Without a
// connection nothing is sent: the key runs out after ttlMs, and other servers drop its rooms as
// they come across them.
void RoomDirectory::Goodbye() {
  if (!redis_ || redis_->broken()) return;
  std::vector<std::string> names;
  // The script checks the owner of each code, so a room that another server holds by now is left
  // alone.
  for (const auto& [name, room] : published_) names.push_back(name);
  if (redisReply* r = redis_->Call(kGoodbyeScript, names)) freeReplyObject(r);
}

}  // namespace engine
