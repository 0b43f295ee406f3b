// grimhold-console-client [HOST] [--port N]
// Chats with grimhold-console-server: asks for a name, then sends each typed line.
#include <charconv>
#include <iostream>
#include <string>

#include "tcplink/ConsoleClient.h"

namespace {
int Usage(const std::string& error) {
  std::cerr << "grimhold-console-client: " << error << "\n"
            << "usage: grimhold-console-client [HOST] [--port N]\n"
            << "  HOST      the server's address (default 127.0.0.1)\n"
            << "  --port N  TCP port (default 2048)\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  ConsoleClient::Options options;
  // Only a first bare argument may be the host: once a host is set, by either form, a further bare
  // word ends as an unknown argument.
  bool have_host = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--port" || a == "--host") {
      if (i + 1 >= argc) return Usage("missing value for " + a);
      std::string v = argv[++i];
      if (a == "--host") {
        options.host = v;
        have_host = true;
        continue;
      }
      // from_chars stops at the first character that is not part of the number, so the end is
      // checked too: "80x" reads 80 and is refused for the x. Port 0 is refused as well, since a
      // client needs a real port to connect to.
      auto res = std::from_chars(v.data(), v.data() + v.size(), options.port);
      if (res.ec != std::errc() || res.ptr != v.data() + v.size() || options.port <= 0 ||
          options.port > 65535)
        return Usage("bad port: " + v);
    } else if (a == "--help" || a == "-h") {
      return Usage("help");
    } else if (!a.empty() && a[0] != '-' && !have_host) {
      options.host = a;
      have_host = true;
    } else {
      return Usage("unknown argument: " + a);
    }
  }
  // Flushed every time, so text without a line end, such as a prompt, shows at once.
  return ConsoleClient::Main(options, std::cin,
                             [](const std::string& text) { std::cout << text << std::flush; });
}
