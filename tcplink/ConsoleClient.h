#pragma once
// The console chat client: asks for a name, then sends every typed line as "name: line"
// (UTF-16LE, no terminator) and prints the server's reply as "Сервер: reply".
#include <functional>
#include <istream>
#include <string>

#include "platform/net/Socket.h"
#include "tcplink/LinkWire.h"

namespace ConsoleClient {

// Receives every piece of console output; prompts come without a line break.
using Write = std::function<void(const std::string& text)>;

struct Options {
  std::string host = engine::net::kLoopback;
  int port = kLinkPort;
  size_t batch_limit = kLinkDefaultBatchLimit;
};

// Runs until the input ends (0) or the connection fails (1, with the reason written).
int Main(const Options& options, std::istream& in, const Write& write);

}  // namespace ConsoleClient
