#pragma once
// Child processes for tests and benchmarks: a program with its output on a pipe, and a
// redis-server of the caller's own on a free loopback port (no persistence, its files in a
// temporary folder), both killed at the end if still running.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/Emulator.h"

extern char** environ;

namespace testsupport {

// A child process with its stdout and stderr on a pipe.
struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of its stdout

  bool Spawn(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    // The game's programs through the emulator on a cross build, as ctest starts the test
    // itself; the machine's tools (redis-server) as they are.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    if (IsBuildProgram(program)) words = ProgramArgv(program, args);
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    out = fds[0];
    return rc == 0;
  }

  std::string ReadLine() {
    std::string line;
    char c;
    while (read(out, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
  }

  std::string ReadAll() {
    std::string all;
    char buf[256];
    ssize_t n;
    while ((n = read(out, buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(n));
    return all;
  }

  // Its exit code, -1 if it was killed.
  int Wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    if (out >= 0) close(out);
    out = -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      Wait();
    }
  }
};

// A redis-server on a free loopback port. Start again after Stop comes back on the same port, as
// a restarted directory would.
class Redis {
 public:
  explicit Redis(std::vector<std::string> extraArgs = {},  // more redis-server options
                 const std::string& tempParent = std::filesystem::temp_directory_path())
      : extra_(std::move(extraArgs)) {
    std::string pattern = tempParent + "/rooms-redis-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) dir_ = buf.data();
  }
  ~Redis() {
    Stop();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  Redis(const Redis&) = delete;
  Redis& operator=(const Redis&) = delete;

  bool Start() {
    using namespace std::chrono_literals;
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
      if (!c.Spawn(Program(), args)) return false;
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

  // SIGKILL: what it held is gone, as after a crash.
  void Stop() {
    if (child_.pid <= 0) return;
    kill(child_.pid, SIGKILL);
    child_.Wait();
  }

  uint16_t Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  static std::string Program() {
    for (const char* p : {"/usr/bin/redis-server", "/usr/local/bin/redis-server"})
      if (access(p, X_OK) == 0) return p;
    return "redis-server";
  }

  static sockaddr_in Loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
  }

  static uint16_t FreeTcpPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(0);
    socklen_t len = sizeof a;
    uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
    close(fd);
    return port;
  }

  // Answers PING (a password-protected one with -NOAUTH: up all the same).
  bool Answers() const {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(port_);
    bool ok = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      const char ping[] = "PING\r\n";
      char reply[8] = {};
      ok = write(fd, ping, sizeof ping - 1) == sizeof ping - 1 && read(fd, reply, 7) > 0 &&
           (reply[0] == '+' || reply[0] == '-');
    }
    close(fd);
    return ok;
  }

  std::vector<std::string> extra_;
  std::string dir_;
  uint16_t port_ = 0;
  Child child_;
};

}  // namespace testsupport
