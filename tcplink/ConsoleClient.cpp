/*
 * Alternates strictly between sending one typed line and waiting for one reply batch, over a
 * single connection opened only after a name has been read. Nothing is received while the prompt
 * waits for input.
 */
#include "tcplink/ConsoleClient.h"

#include "platform/net/Utf16.h"

namespace ConsoleClient {

int Main(const Options& options, std::istream& in, const Write& write) {
  write(options.host + " Введите свое имя:");
  std::string name;
  if (!std::getline(in, name)) {
    write("\n");
    return 0;
  }
  std::string error;
  auto stream = engine::net::TcpStream::Connect(options.host, options.port, error);
  if (!stream) {
    write(error + "\n");
    return 1;
  }
  engine::net::Utf16LeDecoder decoder;
  for (;;) {
    write(name + ": ");
    std::string line;
    if (!std::getline(in, line)) {
      write("\n");
      return 0;  // end of input: the connection closes with the stream
    }
    // Input with CRLF line ends can leave a '\r' after getline; it is cut here so the server does
    // not receive it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string reply;
    // A failed send skips the read, so error holds the reason from whichever call failed.
    if (!stream->SendAll(EncodeLinkText(name + ": " + line), error) ||
        !ReadLinkBatch(*stream, decoder, kLinkSmallBlock, options.batch_limit, reply, error)) {
      write(error + "\n");
      return 1;
    }
    write("Сервер: " + reply + "\n");
  }
}

}  // namespace ConsoleClient
