#pragma once
// The link's debug runs, so the link can be tried between two game instances:
//   grimhold --link-host [--bind ADDRESS] [--link-port N]            (also with --headless)
//   grimhold --link-client ADDRESS [--link-port N]
// The host holds replicated objects, one of them moved every step by TestMove; the client
// mirrors them. The game's own scenes never start the link.
#include <cstddef>
#include <string>
#include <vector>

#include "tcplink/LinkWire.h"

struct LinkOptions {
  std::string bind_address = "127.0.0.1";  // host: "0.0.0.0" serves the LAN
  int port = kLinkPort;
  size_t batch_limit = kLinkDefaultBatchLimit;
  int objects = 3;  // host: replicated objects; the first one moves
};

// The template the client instantiates for the host's objects ("LinkCube").
void RegisterLinkTemplates();

// Builds the host's objects into the current scene: the listening InternetIO, the Server and
// the replicated objects. False (and nothing built) for bad options.
bool StartLinkHostScene(const LinkOptions& options);
// Builds the client's objects into the current scene: Client, ClientObjController and a
// connecting ClientConnection. False (and nothing built) for bad options.
bool StartLinkClientScene(const std::string& address, const LinkOptions& options);

// Registers the scenes "LinkHost" and "LinkClient", built with these options.
void RegisterLinkScenes(const LinkOptions& options, const std::string& clientAddress);

// For the game's main: takes --link-host, --link-client ADDRESS, --bind ADDRESS and
// --link-port N out of args. When a link run is asked for, registers its scene and appends
// "--scene LinkHost" or "--scene LinkClient" to args. False with a reason on bad values.
bool PrepareLinkRun(std::vector<std::string>& args, std::string& error);

// The usage lines of those flags.
std::string LinkUsage();
