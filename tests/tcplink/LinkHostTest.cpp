#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "platform/core/GameObject.h"
#include "tcplink/InternetIO.h"
#include "tcplink/Server.h"
#include "tcplink/ServerObj.h"
#include "tcplink/TestMove.h"

using linktest::CountLines;
using linktest::HasLineStartingWith;
using linktest::RawPeer;
using linktest::RecordOf;
using linktest::StepUntil;
using linktest::WaitUntil;

namespace {

class LinkHost : public linktest::LinkTest {
 protected:
  // Two replicated objects (the first moved by TestMove when asked) and a listening host on a
  // free loopback port.
  void Build(bool moving, size_t batchLimit = kLinkDefaultBatchLimit) {
    engine::BuildScope build;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* go = engine::NewObject("Cube" + std::to_string(i));
      go->transform()->SetPosition(engine::Vector2(10.0f * i, 0));
      objs.push_back(go->AddComponent<ServerObj>("LinkCube"));
      if (moving && i == 0) go->AddComponent<TestMove>();
    }
    engine::GameObject* host = engine::NewObject("Host");
    io = host->AddComponent<InternetIO>();
    io->port = 0;
    io->BatchLimit = batchLimit;
    io->StartLoops = true;
    server = host->AddComponent<Server>();
  }
  int Listen() {
    engine::Runtime::Get().Step();  // first frame: StartMain
    EXPECT_TRUE(WaitUntil([&] { return io->ListeningPort() > 0; }));
    return io->ListeningPort();
  }
  void WaitClients(size_t n) {
    ASSERT_TRUE(WaitUntil([&] { return io->ClientObjectsCount() == n; }));
  }

  InternetIO* io = nullptr;
  Server* server = nullptr;
  std::vector<ServerObj*> objs;
};

TEST_F(LinkHost, RegistersSceneObjectsInOrderWithFreshNumbers) {
  Build(false);
  ASSERT_EQ(server->ServerObject.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(server->ServerObject[i].get(), objs[i]);
    EXPECT_EQ(objs[i]->Indificator(), i);
    EXPECT_TRUE(objs[i]->HaveInfificator);
    EXPECT_EQ(objs[i]->DataGameObject.PrefabName, "LinkCube");
    EXPECT_EQ(objs[i]->Server.get(), server);
  }
  EXPECT_EQ(objs[1]->DataGameObject.position, LinkVector3(10, 0, 0));
  engine::GameObject* extra = engine::NewObject("Crate");
  ServerObj* created = server->CreateServerObj(extra);
  EXPECT_EQ(created->Indificator(), 2);
  EXPECT_EQ(created->DataGameObject.PrefabName, "Crate");
  EXPECT_EQ(server->FreeIndificator, 3);
  ASSERT_EQ(server->ChangedObjToSend.size(), 1u);  // queued at once
  EXPECT_EQ(server->ChangedObjToSend[0].get(), created);
}

TEST_F(LinkHost, ChangeMarksBeforeAnyServerAreIgnored) {
  engine::GameObject* go = engine::NewObject("Loose");
  auto* obj = go->AddComponent<ServerObj>("LinkCube");
  obj->SetPosition({1, 2, 0});  // no server yet: stored, not queued anywhere
  EXPECT_EQ(obj->DataGameObject.position, LinkVector3(1, 2, 0));
  EXPECT_FALSE(obj->AddedToSendList);
  EXPECT_EQ(go->transform()->position(), engine::Vector3(1, 2, 0));
}

TEST_F(LinkHost, MovedEveryStepIsQueuedOncePerStepAndArrivesInOrder) {
  Build(true);
  int port = Listen();
  RawPeer peer(port);
  ASSERT_TRUE(peer.ok());
  WaitClients(1);
  std::shared_ptr<ClientObject> client = io->ClientObjectsSnapshot()[0];
  // The peer sends nothing yet, so the worker waits and the queue shows what each step added.
  for (size_t step = 1; step <= 5; ++step) {
    engine::Runtime::Get().Step();
    EXPECT_EQ(client->QueuedCount(), step);
  }
  // Two more moves inside one step still queue the object once.
  objs[0]->SetPosition(objs[0]->position() + engine::Vector3(1, 0, 0));
  objs[0]->SetRotation(45);
  engine::Runtime::Get().Step();
  EXPECT_EQ(client->QueuedCount(), 6u);

  peer.StartPinging();
  std::vector<std::string> got = peer.ReadEnvelopes(6);
  ASSERT_EQ(got.size(), 6u);
  for (size_t i = 0; i + 1 < 5; ++i) {
    DataGameObject a = RecordOf(got[i]), b = RecordOf(got[i + 1]);
    EXPECT_EQ(a.Indificator, 0);
    EXPECT_NEAR(b.position.x - a.position.x, 0.1f, 1e-4);
    EXPECT_NEAR(b.position.y - a.position.y, 0.2f, 1e-4);
  }
  DataGameObject last = RecordOf(got[5]);
  EXPECT_NEAR(last.position.x - RecordOf(got[4]).position.x, 1.1f, 1e-4);
  EXPECT_NEAR(last.rotation.ToDegrees(), 45, 1e-3);
  EXPECT_TRUE(WaitUntil([&] { return client->QueuedCount() == 0 && client->Passes() > 0; }));
}

TEST_F(LinkHost, LateClientGetsOnlyLaterChangesAndDisableSendsInactive) {
  engine::LogCapture log;
  Build(false);
  int port = Listen();
  objs[1]->SetPosition({5, 5, 0});  // before anyone is connected
  engine::Runtime::Get().Step();
  RawPeer peer(port);
  ASSERT_TRUE(peer.ok());
  WaitClients(1);
  peer.StartPinging();
  objs[1]->SetPosition({6, 7, 0});
  engine::Runtime::Get().Step();
  objs[1]->gameObject()->SetActive(false);
  engine::Runtime::Get().Step();
  objs[1]->gameObject()->SetActive(true);
  engine::Runtime::Get().Step();

  std::vector<std::string> got = peer.ReadEnvelopes(3);
  ASSERT_EQ(got.size(), 3u);
  DataGameObject moved = RecordOf(got[0]), off = RecordOf(got[1]), on = RecordOf(got[2]);
  EXPECT_EQ(moved.position, LinkVector3(6, 7, 0));  // the change at (5, 5) never comes
  EXPECT_TRUE(moved.Active);
  EXPECT_EQ(off.Indificator, 1);
  EXPECT_FALSE(off.Active);
  EXPECT_TRUE(on.Active);
  // The host's worker reads the pings on its own thread: let it hear one before the peer goes.
  EXPECT_TRUE(WaitUntil([&] { return log.Contains(engine::LogLevel::Info, "Клиент: {0}Ping"); }));

  peer.Close();
  engine::Runtime::Get().Reset();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "StartMain"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "StartMain OK"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "InternetIO"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                           "Ожидание подключений... 127.0.0.1 V3_" + std::to_string(port)));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "WHILE =SOME DATA"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Info, "Создаем новый поток для обслуживания нового клиента"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "InternetIO.ClientObjects.Count=0"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "InternetIO.ClientObjects.Count=1"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Process ()"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Клиент: {0}Ping"));
  EXPECT_TRUE(HasLineStartingWith(log, " Get_Client получили сообщение от клиента:Ping"));
  EXPECT_TRUE(HasLineStartingWith(log, "Send_Client()={\"Type\":\"DataGameObject\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Data send OK"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Tread 0 работает"));
}

TEST_F(LinkHost, DisconnectingClientEndsOnlyItsWorker) {
  engine::LogCapture log;
  Build(false);
  int port = Listen();
  RawPeer leaving(port);
  WaitClients(1);
  RawPeer staying(port);
  WaitClients(2);
  staying.StartPinging();
  leaving.Close();
  ASSERT_TRUE(StepUntil([&] { return io->AllUsersTreadsCount() == 1; }));
  EXPECT_EQ(io->ClientObjectsCount(), 1u);
  objs[0]->SetPosition({3, 4, 0});
  engine::Runtime::Get().Step();
  std::vector<std::string> got = staying.ReadEnvelopes(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(RecordOf(got[0]).position, LinkVector3(3, 4, 0));
  EXPECT_EQ(io->AllUsersTreadsCount(), 1u);

  staying.Close();
  engine::Runtime::Get().Reset();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Tread 0 не работает"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Tread 0 удален из списка потоков"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "connection closed by the peer"));
}

TEST_F(LinkHost, PeerFloodingOneBatchIsDisconnectedWithALogLine) {
  engine::LogCapture log;
  Build(false, 4096);
  int port = Listen();
  RawPeer flood(port);
  WaitClients(1);
  RawPeer calm(port);
  WaitClients(2);
  std::string junk(64 * 1024, 'x');  // 128 KiB on the wire, far past the 4 KiB limit
  flood.Send(junk);
  EXPECT_TRUE(flood.WaitClosed());
  ASSERT_TRUE(StepUntil([&] { return io->AllUsersTreadsCount() == 1; }));
  EXPECT_EQ(io->ClientObjectsCount(), 1u);
  calm.Close();
  flood.Close();
  engine::Runtime::Get().Reset();
  EXPECT_TRUE(HasLineStartingWith(log, "Link: 127.0.0.1:"));
  bool limit_line = false;
  for (const auto& l : log.Lines())
    limit_line |= l.message.find("sent more than 4096 bytes in one batch; disconnecting") !=
                  std::string::npos;
  EXPECT_TRUE(limit_line);
}

TEST_F(LinkHost, ClientThatNeverReadsIsDisconnectedPastTheQueueLimit) {
  engine::LogCapture log;
  Build(true);  // the first cube moves every step: one envelope per step for every client
  io->QueueLimit = 4096;
  int port = Listen();
  RawPeer silent(port);  // connects and never sends, so its worker never gets to write
  WaitClients(1);
  RawPeer calm(port);
  WaitClients(2);
  calm.StartPinging();
  ASSERT_TRUE(StepUntil([&] { return io->ClientObjectsCount() == 1; }));
  EXPECT_TRUE(silent.WaitClosed());
  // The reading client carries on and keeps receiving.
  for (int i = 0; i < 5; ++i) engine::Runtime::Get().Step();
  EXPECT_FALSE(calm.ReadEnvelopes(3).empty());
  calm.Close();
  engine::Runtime::Get().Reset();
  bool limit_line = false;
  for (const auto& l : log.Lines())
    limit_line |= l.message.find("is not reading: more than 4096 bytes waiting; disconnecting") !=
                  std::string::npos;
  EXPECT_TRUE(limit_line);
}

TEST_F(LinkHost, StoppingEndsWorkersBlockedInReadsAndWrites) {
  Build(false);
  int port = Listen();
  // One peer never sends (its worker waits in a read); one pings but never reads, so with big
  // envelopes its worker ends up waiting in a write.
  RawPeer silent(port);
  WaitClients(1);
  RawPeer deaf(port);
  WaitClients(2);
  deaf.StartPinging();
  engine::GameObject* big = engine::NewObject("Big");
  ServerObj* heavy = server->CreateServerObj(big, std::string(256 * 1024, 'B'));
  std::shared_ptr<ClientObject> deaf_worker = io->ClientObjectsSnapshot()[1];
  for (int i = 0; i < 40; ++i) {
    heavy->SetPosition({static_cast<float>(i), 0, 0});
    engine::Runtime::Get().Step();
  }
  // Let the deaf peer's worker start writing; 40 envelopes of 512 KiB cannot all fit into the
  // buffers of a peer that never reads.
  ASSERT_TRUE(WaitUntil([&] { return deaf_worker->QueuedCount() < 40; }));
  engine::Runtime::Get().Reset();  // must return: every worker is woken and joined
  EXPECT_TRUE(silent.WaitClosed());
}

}  // namespace

// Peers past the connection cap, and any peer whose thread cannot start, are refused with a
// log line; the host goes on serving the others.
TEST_F(LinkHost, PeersPastTheCapOrWithoutAThreadAreRefused) {
  engine::LogCapture log;
  Build(true);
  io->MaxConnections = 2;
  int port = Listen();
  RawPeer first(port), second(port);
  WaitClients(2);
  RawPeer third(port);
  EXPECT_TRUE(third.WaitClosed());
  EXPECT_EQ(io->ClientObjectsCount(), 2u);
  second.Close();
  ASSERT_TRUE(StepUntil([&] { return io->ClientObjectsCount() == 1; }));
  {
    linktest::NoNewThreads none;
    RawPeer starved(port);
    EXPECT_TRUE(starved.WaitClosed());
  }
  EXPECT_EQ(io->ClientObjectsCount(), 1u);
  RawPeer later(port);
  WaitClients(2);
  later.StartPinging();
  for (int i = 0; i < 5; ++i) engine::Runtime::Get().Step();
  EXPECT_FALSE(later.ReadEnvelopes(2).empty());
  later.Close();
  first.Close();
  engine::Runtime::Get().Reset();
  EXPECT_TRUE(HasLineStartingWith(log, "Link: refusing 127.0.0.1:"));
  size_t refusals = 0;
  for (const auto& l : log.Lines()) refusals += l.message.rfind("Link: refusing", 0) == 0;
  EXPECT_EQ(refusals, 2u);
}

// Idle peers cannot take the host's memory: past the total queue limit the peers furthest
// behind are disconnected first, and a peer that reads keeps receiving.
TEST_F(LinkHost, TotalQueuedBytesStayUnderTheLimitDroppingThePeersFurthestBehind) {
  engine::LogCapture log;
  Build(true);
  io->TotalQueueLimit = 16 * 1024;
  int port = Listen();
  std::vector<std::unique_ptr<RawPeer>> idle;
  for (int i = 0; i < 4; ++i) {
    idle.push_back(std::make_unique<RawPeer>(port));
    WaitClients(idle.size());
  }
  RawPeer calm(port);
  WaitClients(5);
  calm.StartPinging();
  ASSERT_TRUE(StepUntil([&] {
    EXPECT_LE(io->QueuedBytesTotal(), io->TotalQueueLimit);
    return io->ClientObjectsCount() == 1;
  }));
  for (auto& p : idle) EXPECT_TRUE(p->WaitClosed());
  for (int i = 0; i < 5; ++i) engine::Runtime::Get().Step();
  EXPECT_FALSE(calm.ReadEnvelopes(3).empty());
  calm.Close();
  engine::Runtime::Get().Reset();
  size_t dropped = 0;
  for (const auto& l : log.Lines())
    dropped += l.message.find(
                   "is furthest behind, and the host would hold more than 16384 "
                   "bytes for its peers; disconnecting") != std::string::npos;
  EXPECT_EQ(dropped, 4u);
}
