// What a crowd of idle or greedy connections cannot do: keep players out by never saying hello,
// take every slot from one address, or fill the server's memory with networked objects.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "tests/rooms/RoomTestKit.h"

namespace {

using namespace engine;
using namespace roomtest;

RoomServerSettings Small() {
  RoomServerSettings s;
  s.port = 0;
  return s;
}

// Polls every raw peer until pred holds or kWait passes.
bool PollUntil(std::vector<std::unique_ptr<RawPeer>>& peers, const std::function<bool()>& pred) {
  auto until = std::chrono::steady_clock::now() + kWait;
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    for (auto& p : peers) p->Poll();
  }
  return true;
}

TEST(RoomCrowd, SilentConnectionsCannotKeepPlayersOut) {
  RoomServerSettings s = Small();
  s.maxClients = 4;
  s.maxSilentClients = 2;
  s.helloTimeoutMs = 60000;  // only the crowd rule at work here
  Server server(s);
  std::vector<std::unique_ptr<RawPeer>> crowd;
  for (int i = 0; i < 4; ++i) {
    crowd.push_back(std::make_unique<RawPeer>());
    ASSERT_TRUE(crowd.back()->Connect(server.Port()));
  }
  // The oldest silent ones made way as the crowd grew; a player still gets in.
  Player honest{"Honest", server.Port()};
  ASSERT_TRUE(ConnectAll({&honest}));
  Player second{"Second", server.Port()};
  ASSERT_TRUE(ConnectAll({&second}));
  EXPECT_TRUE(PollUntil(crowd, [&] {
    size_t gone = 0;
    for (auto& p : crowd) gone += p->disconnected;
    return gone >= 3;
  }));
  EXPECT_GE(server->Stats().silentDropped, 3u);
}

TEST(RoomCrowd, ConnectionWithoutHelloIsDroppedAfterTheHelloTime) {
  RoomServerSettings s = Small();
  s.helloTimeoutMs = 100;
  Server server(s);
  std::vector<std::unique_ptr<RawPeer>> peers;
  peers.push_back(std::make_unique<RawPeer>());
  peers.push_back(std::make_unique<RawPeer>());
  ASSERT_TRUE(peers[0]->Connect(server.Port()));
  ASSERT_TRUE(peers[1]->Hello(server.Port()));
  ASSERT_TRUE(PollUntil(peers, [&] { return peers[0]->disconnected; }));
  RefusedMsg why;
  EXPECT_TRUE(peers[0]->WaitFor(&why));
  EXPECT_EQ(why.message, "No hello in time");
  for (int i = 0; i < 30; ++i) peers[1]->Poll();  // past the hello time too
  EXPECT_FALSE(peers[1]->disconnected);
  EXPECT_EQ(server->Stats().silentDropped, 1u);
}

TEST(RoomCrowd, ConnectionsPerAddressAreLimited) {
  RoomServerSettings s = Small();
  s.maxClientsPerAddress = 2;
  Server server(s);
  RawPeer a, b, c;
  ASSERT_TRUE(a.Hello(server.Port()));
  ASSERT_TRUE(b.Hello(server.Port()));
  ASSERT_TRUE(c.Connect(server.Port()));
  RefusedMsg why;
  ASSERT_TRUE(c.WaitFor(&why));
  EXPECT_EQ(why.code, RoomError::ServerFull);
  EXPECT_EQ(why.message, "Too many connections from 127.0.0.1 (at most 2)");
  // A place that frees up can be taken again (the refused one holds its place until it goes).
  b.conn.Disconnect();
  c.conn.Disconnect();
  RawPeer d;
  EXPECT_TRUE(Pump({}, [&] { return server->Stats().clients == 1; }));
  EXPECT_TRUE(d.Hello(server.Port()));
}

TEST(RoomCrowd, NetworkedObjectsAreCappedPerPlayerAndRoomAndGoWithTheRoom) {
  RoomServerSettings s = Small();
  s.maxObjectsPerClient = 3;
  s.maxObjectsPerRoom = 4;
  Server server(s);
  Player honest{"Honest", server.Port()};
  ASSERT_TRUE(ConnectAll({&honest}));
  ASSERT_TRUE(honest.client.CreateRoom("objects", {4, 0, true, true}));
  ASSERT_TRUE(Pump({&honest}, [&] { return honest.client.InRoom(); }));
  RawPeer raw;
  ASSERT_TRUE(raw.Hello(server.Port()));
  raw.Send(JoinRoomMsg{"objects"});
  ASSERT_TRUE(raw.WaitFor<JoinedRoomMsg>());
  for (int32_t n = 1; n <= 4; ++n) raw.Send(InstantiateMsg{0, 2000 + n, "Crate", 0, 0, 0, {}});
  OperationFailedMsg fail;
  ASSERT_TRUE(raw.WaitFor(&fail));
  EXPECT_EQ(fail.operation, RoomOperation::Instantiate);
  EXPECT_NE(fail.message.find("at most 3 networked objects per player and 4 per room"),
            std::string::npos)
      << fail.message;
  ASSERT_TRUE(Pump({&honest}, [&] { return honest.rec.Count("instantiate") == 3; }));
  // The room's cap: the honest player's first object fits, the second is refused and logged.
  LogCapture log;
  honest.client.Instantiate("OnlinePlayer", 0, 0);
  honest.client.Instantiate("OnlinePlayer", 1, 0);
  ASSERT_TRUE(Pump({&honest}, [&] { return honest.rec.Count("refused") == 1; }));
  EXPECT_TRUE(Pump({&honest}, [&] { return server->Stats().cachedObjects == 4; }));
  bool logged = false;
  for (const std::string& m : log.Messages(LogLevel::Warning))
    logged |= m.rfind("rooms: request refused: View ", 0) == 0;
  EXPECT_TRUE(logged);
  // Everybody leaves: the room closes and its cache goes.
  raw.Send(LeaveRoomMsg{false});
  ASSERT_TRUE(honest.client.LeaveRoom(false));
  EXPECT_TRUE(Pump({&honest}, [&] { return server->Stats().rooms == 0; }));
  EXPECT_EQ(server->Stats().cachedObjects, 0u);
}

}  // namespace
