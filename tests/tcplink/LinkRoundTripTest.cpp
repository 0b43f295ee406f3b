/*
 * Runs the debug host and client scenes end to end over loopback, then checks how command-line
 * flags turn into a scene choice. The two network tests bring the host up in the same order: start
 * the scene, set the port to 0, take one step, then wait for the port it was given. Frames advance
 * only through Step, so waits for replicated state use StepUntil, while the wait for the listener
 * needs no further frames.
 */
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tcplink/ClientConnection.h"
#include "tcplink/ClientObjController.h"
#include "tcplink/InternetIO.h"
#include "tcplink/LinkDebug.h"
#include "tcplink/Server.h"
#include "tcplink/ServerObj.h"

using linktest::RawPeer;
using linktest::RecordOf;
using linktest::StepUntil;
using linktest::WaitUntil;

namespace {

class LinkDebugRun : public linktest::LinkTest {};

// The debug host and the debug client in one runtime, talking over loopback.
TEST_F(LinkDebugRun, ClientMirrorsTheHostsMovingObject) {
  LinkOptions options;
  options.port = 0;                           // any free port for the host ...
  ASSERT_FALSE(StartLinkHostScene(options));  // ... which the options refuse
  options.port = 1;
  ASSERT_TRUE(StartLinkHostScene(options));
  auto* io = engine::FindObjectOfType<InternetIO>();
  // The first Step starts the listener, so the port has to be replaced before it.
  io->port = 0;  // a test may still take a free port
  engine::Runtime::Get().Step();
  ASSERT_TRUE(WaitUntil([&] { return io->ListeningPort() > 0; }));

  options.port = io->ListeningPort();
  ASSERT_TRUE(StartLinkClientScene("127.0.0.1", options));
  auto* controller = engine::FindObjectOfType<ClientObjController>();
  auto objs = engine::FindObjectsOfType<ServerObj>();
  ASSERT_EQ(objs.size(), 3u);
  ServerObj* moving = objs[0];

  // A client gets only changes made after it joined, so switching the object off before this point
  // would never reach it.
  ASSERT_TRUE(StepUntil([&] { return io->ClientObjectsCount() == 1; }));
  // Only changes travel: the moving object, and a still one once it is switched off.
  objs[2]->gameObject()->SetActive(false);
  // A copy can be looked up only once a record with its number has arrived, so both are awaited
  // before either is used.
  ASSERT_TRUE(StepUntil([&] {
    return controller->FindCopy(moving->Indificator()) &&
           controller->FindCopy(objs[2]->Indificator());
  }));
  ClientObj* copy = controller->FindCopy(moving->Indificator());
  ClientObj* off = controller->FindCopy(objs[2]->Indificator());
  // Both sides can be seen: a camera, and a picture on the objects and on their copies.
  ASSERT_NE(engine::Camera::main(), nullptr);
  for (engine::GameObject* g : {moving->gameObject(), copy->gameObject()}) {
    auto* sr = g->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr) << g->name;
    EXPECT_TRUE(sr->sprite) << g->name;
  }
  EXPECT_FALSE(off->gameObject()->activeSelf());
  // This object never moves, so its target is compared exactly; the moving one below may lag
  // behind the host.
  EXPECT_EQ(off->TestLerpPosition, objs[2]->position());
  EXPECT_EQ(controller->FindCopy(objs[1]->Indificator()), nullptr);
  // The copy's target lies on the host object's track: start + k * (0.1, 0.2).
  engine::Vector3 t = copy->TestLerpPosition;
  // A value above zero proves that at least one move arrived. The track starts at the origin, so
  // after three moves x is 0.3 and y is 0.6.
  EXPECT_GT(t.x, 0.0f);
  EXPECT_LE(t.x, moving->position().x + 1e-4f);
  EXPECT_NEAR(t.y, 2 * t.x, 1e-3);
  engine::Runtime::Get().Reset();
}

TEST_F(LinkDebugRun, PlainWirePeerReceivesTheHostsEnvelopes) {
  LinkOptions options;
  ASSERT_TRUE(StartLinkHostScene(options));
  auto* io = engine::FindObjectOfType<InternetIO>();
  io->port = 0;
  engine::Runtime::Get().Step();
  ASSERT_TRUE(WaitUntil([&] { return io->ListeningPort() > 0; }));
  RawPeer peer(io->ListeningPort());
  // The host's worker writes only after hearing from its peer, so without pings no envelope would
  // arrive.
  peer.StartPinging(std::chrono::milliseconds(25));
  ASSERT_TRUE(StepUntil([&] { return io->ClientObjectsCount() == 1; }));
  // The moving object queues one envelope per step, so ten steps give at least the ten read below.
  for (int i = 0; i < 10; ++i) engine::Runtime::Get().Step();
  std::vector<std::string> got = peer.ReadEnvelopes(10);
  ASSERT_EQ(got.size(), 10u);
  for (const std::string& e : got) EXPECT_EQ(RecordOf(e).PrefabName, "LinkCube");
  peer.Close();
  engine::Runtime::Get().Reset();
}

// PrepareLinkRun edits args in place: link flags and their values are taken out, the rest keeps
// its order, and the scene choice is appended. It refuses a client without an address, a port
// above 65535 or with trailing letters, --bind without a role, and both roles at once.
TEST_F(LinkDebugRun, CommandLineFlagsBecomeALinkScene) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {{"--headless", "--steps", "10"}, true, {"--headless", "--steps", "10"}},
      {{"--link-host", "--headless"}, true, {"--headless", "--scene", "LinkHost"}},
      {{"--link-host", "--bind", "0.0.0.0", "--link-port", "3000"}, true, {"--scene", "LinkHost"}},
      {{"--link-client", "10.0.0.5"}, true, {"--scene", "LinkClient"}},
      {{"--link-client"}, false, {}},
      {{"--link-host", "--link-port", "70000"}, false, {}},
      {{"--link-host", "--link-port", "12x"}, false, {}},
      {{"--bind", "0.0.0.0"}, false, {}},
      {{"--link-host", "--link-client", "h"}, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    std::string error;
    EXPECT_EQ(PrepareLinkRun(args, error), c.ok) << c.args[0] << " " << error;
    // After a refusal only the error text is checked; the contents of args are left open.
    if (c.ok)
      EXPECT_EQ(args, c.after);
    else
      EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(engine::SceneManager::IsRegistered("LinkHost"));
  EXPECT_TRUE(engine::SceneManager::IsRegistered("LinkClient"));
}

}  // namespace
