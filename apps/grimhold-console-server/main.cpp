// grimhold-console-server [--bind ADDRESS] [--port N]
// Answers every message of every client with "test"; Ctrl-C ends it cleanly.
#include <charconv>
#include <iostream>
#include <mutex>
#include <string>

#include "platform/net/StopSignal.h"
#include "tcplink/ConsoleServer.h"

namespace {
int Usage(const std::string& error) {
  std::cerr << "grimhold-console-server: " << error << "\n"
            << "usage: grimhold-console-server [--bind ADDRESS] [--port N]\n"
            << "  --bind ADDRESS  where to listen (default 127.0.0.1; 0.0.0.0 for the LAN)\n"
            << "  --port N        TCP port (default 2048)\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  ConsoleServer::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Checked for both flags up front, so each ++i below stays within argv.
    if ((a == "--bind" || a == "--port") && i + 1 >= argc) return Usage("missing value for " + a);
    if (a == "--bind") {
      options.bind_address = argv[++i];
    } else if (a == "--port") {
      std::string v = argv[++i];
      auto res = std::from_chars(v.data(), v.data() + v.size(), options.port);
      // The whole value must be the number: "20a" stops at the a and is refused. 0 passes here,
      // unlike in the client, because binding a socket to port 0 asks the system for a free port.
      if (res.ec != std::errc() || res.ptr != v.data() + v.size() || options.port < 0 ||
          options.port > 65535)
        return Usage("bad port: " + v);
    } else if (a == "--help" || a == "-h") {
      return Usage("help");
    } else {
      return Usage("unknown argument: " + a);
    }
  }
  ConsoleServer::Program program(options,
                                 [](const std::string& line) { std::cout << line << std::endl; });
  // Installed after program exists and removed before it is destroyed, because the handler holds a
  // reference to it; a signal outside that span must not reach Stop.
  engine::net::StopSignal::Install([&program] { program.Stop(); });
  int rc = program.Main();
  engine::net::StopSignal::Uninstall();
  return rc;
}
