// grimhold-rooms: the room server for the online wave mode.
//   grimhold-rooms [--bind ADDR] [--port P] [--app-id ID] [--max-rooms N] [--threads N] [--log F]
//                  [--directory HOST:PORT [--public-address ADDR:PORT]]
// Serves until SIGTERM or SIGINT, then tells every client it is closing and exits 0. With
// --directory it is one of several servers sharing a room directory on Redis.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/rooms/RoomEndpoint.h"
#include "platform/rooms/RoomServer.h"

namespace {

// A signal handler receives little more than the signal number, so it reaches the server through
// this pointer, which main sets just before serving and clears right after.
engine::RoomServer* g_server = nullptr;

extern "C" void OnSignal(int) {
  if (g_server) g_server->RequestStop();  // only sets an atomic flag
}

// Half the cores, at most 4: past that the room thread, not the network, is the limit.
size_t DefaultThreads() {
  // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1. For
  // example, 1 core gives 0 and so 1 thread, 6 cores give 3, and 16 give 8 and so 4.
  size_t cores = std::thread::hardware_concurrency();
  return std::clamp<size_t>(cores / 2, 1, 4);
}

int Usage(const char* why) {
  if (why) std::fprintf(stderr, "grimhold-rooms: %s\n", why);
  std::fprintf(stderr,
               "usage: grimhold-rooms [--bind ADDR] [--port P] [--app-id ID] [--max-rooms N] "
               "[--threads N] [--log F]\n"
               "                      [--directory HOST:PORT [--public-address ADDR:PORT]]\n"
               "  defaults: --bind 127.0.0.1 --port %u --app-id %s --max-rooms 10000 "
               "--threads %zu\n"
               "  --threads: network threads (sockets sharing the port), 1..16\n"
               "  --directory: the Redis server holding the room directory shared with other "
               "room servers\n"
               "  --public-address: where other servers send clients to this one (default: the "
               "bind address and port)\n",
               static_cast<unsigned>(engine::kDefaultRoomPort), engine::kDefaultRoomAppId,
               DefaultThreads());
  return 2;
}

// Takes plain decimal digits alone, so a sign, a space or an empty text fails. Nine digits at most
// keep strtol within even a 32-bit long. out is written before the range check, so on false it may
// hold a value out of range: 70000 against a maximum of 65535 leaves 70000 there.
bool ParseNumber(const std::string& text, long min, long max, long& out) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos)
    return false;
  out = std::strtol(text.c_str(), nullptr, 10);
  return out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  engine::RoomServerSettings settings;
  settings.ioThreads = DefaultThreads();
  std::string logPath;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") return Usage(nullptr);
    // Names are checked before the value, so a misspelt flag at the end of the line is reported as
    // unknown and not as lacking a value.
    if (flag != "--bind" && flag != "--port" && flag != "--app-id" && flag != "--max-rooms" &&
        flag != "--threads" && flag != "--log" && flag != "--directory" &&
        flag != "--public-address")
      return Usage(("unknown flag " + flag).c_str());
    if (i + 1 >= argc) return Usage(("missing value after " + flag).c_str());
    std::string value = argv[++i];
    long n = 0;
    if (flag == "--bind") {
      settings.bindAddress = value;
    } else if (flag == "--port") {
      if (!ParseNumber(value, 0, 65535, n)) return Usage("--port takes 0..65535");
      settings.port = static_cast<uint16_t>(n);
    } else if (flag == "--app-id") {
      if (value.empty() || value.size() > 64) return Usage("--app-id takes 1..64 characters");
      settings.appId = value;
    } else if (flag == "--max-rooms") {
      if (!ParseNumber(value, 1, 1000000, n)) return Usage("--max-rooms takes 1..1000000");
      settings.maxRooms = static_cast<size_t>(n);
    } else if (flag == "--threads") {
      if (!ParseNumber(value, 1, 16, n)) return Usage("--threads takes 1..16");
      settings.ioThreads = static_cast<size_t>(n);
    } else if (flag == "--log") {
      logPath = value;
    } else if (flag == "--directory" || flag == "--public-address") {
      auto at = engine::ParseRoomEndpoint(value);
      if (!at || value.find(':') == std::string::npos || at->host == "0.0.0.0")
        return Usage((flag + " takes HOST:PORT").c_str());
      (flag == "--directory" ? settings.directory : settings.publicAddress) = value;
    } else {
      return Usage(("unknown flag " + flag).c_str());
    }
  }
  // Checked after the loop, so the two flags may come in either order.
  if (!settings.publicAddress.empty() && settings.directory.empty())
    return Usage("--public-address needs --directory");
  // From the environment, not the command line, so it does not show in the process list.
  if (const char* pw = std::getenv("GRIMHOLD_ROOMS_DIRECTORY_PASSWORD"))
    settings.directoryPassword = pw;
  // Startup failures from here on return 1, while mistakes in the command line return 2.
  if (!logPath.empty() && !engine::Log::OpenFile(logPath)) {
    std::fprintf(stderr, "grimhold-rooms: cannot open log file %s\n", logPath.c_str());
    return 1;
  }

  engine::RoomServer server(settings);
  if (!server.Open()) {
    std::fprintf(stderr, "grimhold-rooms: %s\n", server.LastError().c_str());
    return 1;
  }
  // Set before the handlers are installed: otherwise a signal landing in between would find null
  // and be lost, and the server would serve on.
  g_server = &server;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  // Prints the server's own Port() and not the setting, since with --port 0 the system picks the
  // number while binding.
  std::printf("grimhold-rooms: listening on %s:%u\n", settings.bindAddress.c_str(),
              static_cast<unsigned>(server.Port()));
  // When stdout goes to a pipe or a file it is fully buffered, so without the flush a program
  // waiting for this line would not see it while the server runs.
  std::fflush(stdout);
  server.Run();
  // The handlers stay installed, so a second Ctrl-C during the summary below must find null, not a
  // server about to be destroyed.
  g_server = nullptr;
  engine::RoomServerStats s = server.Stats();
  std::printf(
      "grimhold-rooms: closed (accepted %llu, refused %llu, malformed %llu, oversized %llu, "
      "out of order %llu, spoofed %llu, forbidden %llu, flood disconnects %llu)\n",
      (unsigned long long)s.connectionsAccepted, (unsigned long long)s.connectionsRefused,
      (unsigned long long)s.malformed, (unsigned long long)s.oversized,
      (unsigned long long)s.outOfOrder, (unsigned long long)s.spoofed,
      (unsigned long long)s.forbidden, (unsigned long long)s.floodDisconnects);
  std::printf("grimhold-rooms: traffic %llu bytes sent, %llu bytes received\n",
              (unsigned long long)s.bytesSent, (unsigned long long)s.bytesReceived);
  engine::Log::CloseFile();
  return 0;
}
