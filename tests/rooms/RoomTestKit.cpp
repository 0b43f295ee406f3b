#include "tests/rooms/RoomTestKit.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace roomtest {

using namespace engine;

std::string Describe(const RoomValue& v) {
  switch (v.index()) {
    case 0:
      return std::get<bool>(v) ? "true" : "false";
    case 1:
      return std::to_string(std::get<int32_t>(v));
    case 2: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", std::get<float>(v));
      return buf;
    }
    case 3: {
      std::string s = "\"";
      s += std::get<std::string>(v);
      s += '"';
      return s;
    }
    default: {
      std::string s = "[";
      for (int32_t x : std::get<std::vector<int32_t>>(v)) {
        if (s.size() > 1) s += ',';
        s += std::to_string(x);
      }
      s += ']';
      return s;
    }
  }
}

std::string Describe(const std::vector<RoomValue>& args) {
  std::string s;
  for (const RoomValue& v : args) {
    if (!s.empty()) s += ',';
    s += Describe(v);
  }
  return s;
}

bool Recorder::Has(const std::string& e) const {
  return std::find(events.begin(), events.end(), e) != events.end();
}

size_t Recorder::Count(const std::string& prefix) const {
  return std::count_if(events.begin(), events.end(),
                       [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

const RoomListEntry* Recorder::Room(const std::string& name) const {
  for (const RoomListEntry& e : rooms)
    if (e.name == name) return &e;
  return nullptr;
}

void Recorder::OnDisconnected(RoomError code, const std::string& message) {
  lastError = code;
  lastMessage = message;
  events.push_back("disconnected:" + std::to_string(static_cast<int>(code)));
}

void Recorder::OnRoomListUpdate(const std::vector<RoomListEntry>& list) {
  events.push_back("roomList:" + std::to_string(list.size()));
  for (const RoomListEntry& e : list) {
    std::erase_if(rooms, [&](const RoomListEntry& r) { return r.name == e.name; });
    if (!e.removed) rooms.push_back(e);
  }
}

void Recorder::OnCreateRoomFailed(RoomError code, const std::string& message) {
  lastError = code;
  lastMessage = message;
  events.push_back("createFailed:" + std::to_string(static_cast<int>(code)));
}

void Recorder::OnJoinRoomFailed(RoomError code, const std::string& message) {
  lastError = code;
  lastMessage = message;
  events.push_back("joinFailed:" + std::to_string(static_cast<int>(code)));
}

void Recorder::OnJoinRandomFailed(RoomError code, const std::string& message) {
  lastError = code;
  lastMessage = message;
  events.push_back("randomFailed:" + std::to_string(static_cast<int>(code)));
}

void Recorder::OnPlayerEnteredRoom(const RoomPlayer& p) {
  events.push_back("entered:" + std::to_string(p.actorNumber));
}

void Recorder::OnPlayerLeftRoom(const RoomPlayer& p) {
  events.push_back("left:" + std::to_string(p.actorNumber) + (p.isInactive ? ":inactive" : ""));
}

void Recorder::OnMasterClientSwitched(const RoomPlayer& p) {
  events.push_back("master:" + std::to_string(p.actorNumber));
}

void Recorder::OnPlayerPropertiesUpdate(const RoomPlayer& p, const RoomProperties& changed) {
  std::string s = "props:" + std::to_string(p.actorNumber);
  for (const auto& [k, v] : changed) s += ":" + k + "=" + Describe(v);
  events.push_back(s);
}

void Recorder::OnRoomFlagsUpdate(bool open, bool visible) {
  events.push_back(std::string("flags:") + (open ? "open" : "closed") + ":" +
                   (visible ? "visible" : "hidden"));
}

void Recorder::OnNetworkInstantiate(const RoomObjectInfo& o) {
  events.push_back("instantiate:" + std::to_string(o.viewId) + ":" + o.templateName +
                   (o.isMine ? ":mine" : ""));
}

void Recorder::OnNetworkDestroy(int32_t viewId) {
  events.push_back("destroy:" + std::to_string(viewId));
}

void Recorder::OnOperationRefused(RoomOperation op, RoomError code, const std::string& message) {
  lastError = code;
  lastMessage = message;
  events.push_back("refused:" + std::to_string(static_cast<int>(op)) + ":" +
                   std::to_string(static_cast<int>(code)));
}

Server::Server(RoomServerSettings settings) {
  Log::SetStderr(false);
  settings.bindAddress = "127.0.0.1";
  settings.port = 0;
  settings.shutdownGraceMs = 500;
  server_ = std::make_unique<RoomServer>(settings);
  if (!server_->Start()) std::abort();
}

Server::~Server() { server_->Stop(); }

Player::Player(const std::string& nickname, uint16_t port, const std::string& appId,
               const std::string& version) {
  client.SetNickName(nickname);
  client.SetGameVersion(version);
  client.SetSendRate(20);
  client.SetSerializationRate(11);
  client.AddCallbackTarget(&rec);
  client.Connect({"127.0.0.1", port, appId});
}

Player::~Player() { client.RemoveCallbackTarget(&rec); }

RoomView& Player::View(int32_t viewId, std::initializer_list<std::string> methods) {
  views_.push_back(std::make_unique<RoomView>(viewId));
  RoomView& v = *views_.back();
  for (const std::string& m : methods) {
    v.SetMethod(m, [this, m](const std::vector<RoomValue>& args, const RoomCallInfo& info) {
      calls.push_back(std::to_string(info.senderActor) + ">" + m + "(" + Describe(args) + ")");
    });
  }
  client.RegisterView(v);
  return v;
}

bool Pump(std::initializer_list<Player*> players, const std::function<bool()>& pred,
          std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    for (Player* p : players) p->client.Service();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(1ms);
  }
}

void Settle(std::initializer_list<Player*> players, std::chrono::milliseconds time) {
  Pump(
      players, [] { return false; }, time);
}

bool ConnectAll(std::initializer_list<Player*> players) {
  return Pump(players, [&] {
    for (Player* p : players)
      if (!p->rec.Has("connected")) return false;
    return true;
  });
}

void MeetIn(const std::string& name, Player& a, std::initializer_list<Player*> others,
            RoomOptions options) {
  ASSERT_TRUE(a.client.CreateRoom(name, options));
  ASSERT_TRUE(Pump({&a}, [&] { return a.client.InRoom(); }));
  for (Player* p : others) {
    ASSERT_TRUE(p->client.JoinRoom(name));
    ASSERT_TRUE(Pump({&a, p}, [&] { return p->client.InRoom(); })) << p->rec.lastMessage;
  }
}

bool RawPeer::Connect(uint16_t port) {
  if (!conn.Connect("127.0.0.1", port)) return false;
  auto until = std::chrono::steady_clock::now() + kWait;
  while (!conn.IsConnected() && std::chrono::steady_clock::now() < until) Poll();
  return conn.IsConnected();
}

bool RawPeer::Hello(uint16_t port, const std::string& nickname) {
  if (!Connect(port)) return false;
  Send(HelloMsg{kDefaultRoomAppId, "1", nickname, "", 20, 11});
  return WaitFor<WelcomeMsg>();
}

void RawPeer::Send(const RoomMessage& m) {
  conn.Send(m);
  conn.Flush();
}

void RawPeer::Poll() {
  std::vector<RoomConnectionEvent> events;
  conn.Poll(events, 1);
  for (RoomConnectionEvent& e : events) {
    if (e.kind == RoomConnectionEvent::Kind::Message) {
      inbox.push_back(std::move(e.message));
    } else if (e.kind == RoomConnectionEvent::Kind::Disconnected) {
      disconnected = true;
      disconnectCode = e.disconnectCode;
    }
  }
}

// ---- child processes ----------------------------------------------------------------------

bool Child::Spawn(const std::string& program, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  out = fds[0];
  return rc == 0;
}

std::string Child::ReadLine() {
  std::string line;
  char c;
  while (read(out, &c, 1) == 1 && c != '\n') line.push_back(c);
  return line;
}

std::string Child::ReadAll() {
  std::string all;
  char buf[256];
  ssize_t n;
  while ((n = read(out, buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(n));
  return all;
}

int Child::Wait() {
  int status = 0;
  waitpid(pid, &status, 0);
  if (out >= 0) close(out);
  out = -1;
  pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Child::~Child() {
  if (pid > 0) {
    kill(pid, SIGKILL);
    Wait();
  }
}

const std::string kRoomsProgram = std::string(GRIMHOLD_BIN_DIR) + "/grimhold-rooms";

uint16_t FreeUdpPort() {
  RoomServerSettings s;
  s.port = 0;
  RoomServer probe(s);
  return probe.Open() ? probe.Port() : 0;
}

namespace {

uint16_t FreeTcpPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}

std::string RedisProgram() {
  for (const char* p : {"/usr/bin/redis-server", "/usr/local/bin/redis-server"})
    if (access(p, X_OK) == 0) return p;
  return "redis-server";
}

}  // namespace

Redis::Redis(std::vector<std::string> extraArgs) : extra_(std::move(extraArgs)) {
  std::string pattern = ::testing::TempDir() + "/rooms-redis-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data())) dir_ = buf.data();
}

Redis::~Redis() {
  Stop();
  if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

bool Redis::Start() {
  if (dir_.empty()) return false;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (port_ == 0 || attempt > 0) port_ = FreeTcpPort();
    if (port_ == 0) continue;
    Child c;
    std::vector<std::string> args{"--port",       std::to_string(port_),
                                  "--bind",       "127.0.0.1",
                                  "--save",       "",
                                  "--appendonly", "no",
                                  "--dir",        dir_,
                                  "--daemonize",  "no",
                                  "--loglevel",   "warning",
                                  "--logfile",    dir_ + "/redis.log"};
    args.insert(args.end(), extra_.begin(), extra_.end());
    if (!c.Spawn(RedisProgram(), args)) return false;
    for (int i = 0; i < 200 && !Answers(); ++i) {
      int status = 0;
      if (waitpid(c.pid, &status, WNOHANG) == c.pid) {  // the port was taken meanwhile
        c.pid = -1;
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
    if (c.pid > 0 && Answers()) {
      std::swap(child_.pid, c.pid);
      std::swap(child_.out, c.out);
      return true;
    }
  }
  return false;
}

void Redis::Stop() {
  if (child_.pid <= 0) return;
  kill(child_.pid, SIGKILL);
  child_.Wait();
}

bool Redis::Answers() const {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port_);
  bool ok = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    const char ping[] = "PING\r\n";
    char reply[16] = {};
    // A password-protected one answers -NOAUTH: up all the same.
    ok = write(fd, ping, sizeof ping - 1) == sizeof ping - 1 && read(fd, reply, 7) > 0 &&
         (reply[0] == '+' || reply[0] == '-');
  }
  close(fd);
  return ok;
}

}  // namespace roomtest
