/*
 * Turns command-line switches into a host or client scene that exercises the link. PrepareLinkRun
 * takes out its own switches, registers both scenes with the parsed options and appends a --scene
 * argument naming the one to run. The registered functions build the objects later, when their
 * scene is loaded. Both register the cube template first: the host instantiates it by name, and
 * the client creates its copies from the template names in the records.
 */
#include "tcplink/LinkDebug.h"

#include <charconv>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tcplink/Client.h"
#include "tcplink/ClientConnection.h"
#include "tcplink/ClientObjController.h"
#include "tcplink/InternetIO.h"
#include "tcplink/LinkPacer.h"
#include "tcplink/Server.h"
#include "tcplink/ServerObj.h"
#include "tcplink/TestMove.h"

namespace {
constexpr const char* kCube = "LinkCube";

bool ValidOptions(const LinkOptions& o) {
  // Port 0, which InternetIO would take as any free port, is refused here, as is a batch limit of
  // zero. Zero objects is valid and gives an empty row.
  return o.port > 0 && o.port <= 65535 && o.batch_limit > 0 && o.objects >= 0;
}

// A view over the row of test objects, so a window shows them and their copies.
void AddLinkCamera(int objects) {
  engine::GameObject* cam = engine::NewObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = 60;
  // Half the length of the row, whose objects stand 20 apart: five of them span 0 to 80, so the
  // middle is 4 * 10 = 40. None or one gives 0.
  float middle = static_cast<float>(objects > 1 ? objects - 1 : 0) * 10.0f;
  cam->transform()->SetPosition(engine::Vector3(middle, 0, -10));
}

// Headless runs would otherwise step as fast as they can; a window already paces itself.
void AddPacerIfHeadless() {
  if (engine::Application::Options().headless)
    engine::NewObject("LinkPacer")->AddComponent<LinkPacer>();
}
}  // namespace

void RegisterLinkTemplates() {
  // Each scene build calls this, so a template that is already there is left alone.
  if (!engine::Templates::Has(kCube))
    engine::Templates::Register(kCube, [](engine::GameObject& go) {
      auto* sr = go.AddComponent<engine::SpriteRenderer>();
      sr->sprite = engine::Sprite::Load("sprites/link_cube.svg");
      sr->size = {12, 12};
    });
}

bool StartLinkHostScene(const LinkOptions& options) {
  // Checked before anything is registered or created, so a false result leaves no half-built
  // scene.
  if (!ValidOptions(options) || options.bind_address.empty()) return false;
  RegisterLinkTemplates();
  engine::BuildScope build;
  AddLinkCamera(options.objects);
  for (int i = 0; i < options.objects; ++i) {
    engine::GameObject* go =
        engine::Instantiate(kCube, engine::Vector2(static_cast<float>(i) * 20.0f, 0));
    go->AddComponent<ServerObj>(kCube);
    if (i == 0) go->AddComponent<TestMove>();
  }
  engine::GameObject* host = engine::NewObject("LinkHost");
  auto* io = host->AddComponent<InternetIO>();
  // These settings must be in place before the component's Start runs, since StartMain tests
  // StartLoops and the listening thread reads the address and port.
  io->BindAddress = options.bind_address;
  io->port = options.port;
  io->BatchLimit = options.batch_limit;
  io->StartLoops = true;
  auto* server = host->AddComponent<Server>();
  server->InternetIO = io;
  io->Server = server;
  AddPacerIfHeadless();
  return true;
}

bool StartLinkClientScene(const std::string& address, const LinkOptions& options) {
  if (!ValidOptions(options) || address.empty()) return false;
  RegisterLinkTemplates();
  engine::BuildScope build;
  // The object count only centres the camera here; the copies themselves appear as the host's
  // records arrive.
  AddLinkCamera(options.objects);
  engine::GameObject* go = engine::NewObject("LinkClient");
  auto* controller = go->AddComponent<ClientObjController>();
  auto* client = go->AddComponent<Client>();
  client->ClientObjController = controller;
  auto* connection = go->AddComponent<ClientConnection>();
  connection->Client = client;
  connection->ServerAddress = address;
  connection->port = options.port;
  connection->BatchLimit = options.batch_limit;
  connection->StartLoops = true;
  AddPacerIfHeadless();
  return true;
}

void RegisterLinkScenes(const LinkOptions& options, const std::string& clientAddress) {
  // Options and address are captured by value because the functions run after PrepareLinkRun's
  // locals are gone. In a host run the address is empty, so loading LinkClient would build
  // nothing.
  engine::SceneManager::Register("LinkHost", [options] { StartLinkHostScene(options); });
  engine::SceneManager::Register(
      "LinkClient", [options, clientAddress] { StartLinkClientScene(clientAddress, options); });
}

// Leaves args untouched when it returns false, with the reason in error, and also when no link
// switch is present. Scenes are registered only after every check has passed.
bool PrepareLinkRun(std::vector<std::string>& args, std::string& error) {
  LinkOptions options;
  bool host = false;
  std::string client_address;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "missing value for " + a;
        return false;
      }
      // Moves i onto the value, so the loop does not read it again as a switch.
      out = args[++i];
      return true;
    };
    if (a == "--link-host") {
      host = true;
    } else if (a == "--link-client") {
      if (!value(client_address)) return false;
    } else if (a == "--bind") {
      if (!value(options.bind_address)) return false;
    } else if (a == "--link-port") {
      std::string v;
      if (!value(v)) return false;
      int port = 0;
      auto res = std::from_chars(v.data(), v.data() + v.size(), port);
      // Parsing must reach the end of the text, so "80x" is refused instead of being read as 80.
      // "70000" parses but fails the range test.
      if (res.ec != std::errc() || res.ptr != v.data() + v.size() || port <= 0 || port > 65535) {
        error = "bad port for --link-port: " + v;
        return false;
      }
      options.port = port;
    } else {
      rest.push_back(a);
    }
  }
  // A non-empty address doubles as the sign of client mode; this works because value() refuses an
  // empty one.
  if (host && !client_address.empty()) {
    error = "--link-host and --link-client exclude each other";
    return false;
  }
  if (!host && client_address.empty()) {
    // Without either mode, a shorter rest means that --bind or --link-port was taken out: "--bind
    // X" leaves 0 of 2 arguments.
    if (rest.size() != args.size()) {
      error = "--bind and --link-port need --link-host or --link-client";
      return false;
    }
    return true;
  }
  RegisterLinkScenes(options, client_address);
  // For example, "--link-host --link-port 9000 --headless" becomes "--headless --scene LinkHost";
  // switches not handled here keep their order.
  rest.push_back("--scene");
  rest.push_back(host ? "LinkHost" : "LinkClient");
  args = std::move(rest);
  return true;
}

std::string LinkUsage() {
  return "       grimhold --link-host [--bind ADDRESS] [--link-port N] [--headless --steps N]\n"
         "       grimhold --link-client ADDRESS [--link-port N] [--headless --steps N]\n";
}
