/*
 * Drives the link client over a real loopback connection, with the test itself playing the host.
 * Bytes sent by the host are received by the client's own loop and turned into object copies only
 * when the runtime steps, so tests send, wait for the batch count, step, and then look at the
 * controller's list. Resetting the runtime ends and joins the client's loops; log lines they write
 * are therefore compared after that. The remaining tests cover the ways a connection can end or
 * never begin.
 */
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "tcplink/Client.h"
#include "tcplink/ClientConnection.h"
#include "tcplink/ClientObjController.h"
#include "tcplink/LinkWire.h"

using linktest::CountLines;
using linktest::StepUntil;
using linktest::WaitUntil;

namespace {

// Every record carries a rotation of 30 degrees and z 0, so a test can check the rotation without
// passing it. The number is set separately and is what the controller matches copies by.
DataGameObject Record(int number, float x, float y, bool active = true,
                      const std::string& prefab = "Copy") {
  DataGameObject d(prefab, active, LinkVector3(x, y, 0), LinkQuaternion::FromDegrees(30));
  d.Indificator = number;
  return d;
}

std::string Envelope(const DataGameObject& d) { return LinkEnvelopeText(InternetAction(d)); }

// A fake host: a plain listener in the test that writes whatever bytes the test wants.
class LinkClient : public linktest::LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    // The template is empty, so whatever a copy needs beyond a bare object has to be added by the
    // controller.
    engine::Templates::Register("Copy", [](engine::GameObject&) {});
    std::string error;
    // Port 0 lets the system choose a free port, which keeps parallel runs from colliding; Build
    // reads the chosen one back from the listener.
    listener = engine::net::TcpListener::Listen("127.0.0.1", 0, error);
    ASSERT_TRUE(listener) << error;
  }
  void TearDown() override {
    // The host's end is shut down first, so a client loop still waiting on the socket sees the
    // connection end. In tests that never connected, host is null.
    if (host) host->Shutdown();
    LinkTest::TearDown();
  }
  // A negative port means the listener's own. A test that has already dropped its listener must
  // pass the port explicitly, as it can no longer be asked.
  void Build(bool connect = true, int port = -1) {
    engine::BuildScope build;
    engine::GameObject* go = engine::NewObject("Client");
    controller = go->AddComponent<ClientObjController>();
    client = go->AddComponent<Client>();
    connection = go->AddComponent<ClientConnection>();
    connection->port = port >= 0 ? port : listener->Port();
    connection->StartLoops = connect;
  }
  // Starts the client's loops and takes its connection on the fake host.
  void Connect() {
    Build();
    // The loops begin in the component's start-up, which runs in this first step, so accepting
    // before it would only wait for a client that has not started.
    engine::Runtime::Get().Step();
    std::string error;
    host = listener->Accept(error, 10000);
    ASSERT_TRUE(host) << error;
  }
  void HostSends(const std::string& utf8) {
    std::string error;
    ASSERT_TRUE(host->SendAll(EncodeLinkText(utf8), error)) << error;
  }
  // Sends the bytes as they are, without encoding, so a test can cut the stream in the middle of a
  // character.
  void HostSendsBytes(std::string_view bytes) {
    std::string error;
    ASSERT_TRUE(host->SendAll(bytes, error)) << error;
  }
  // The count runs from the start of the connection, so a second batch is awaited with 2. Waiting
  // between two sends also keeps TCP from delivering them as one batch.
  void WaitBatches(long long n) {
    ASSERT_TRUE(WaitUntil([&] { return connection->BatchesReceived() >= n; }));
  }

  std::unique_ptr<engine::net::TcpListener> listener;
  std::unique_ptr<engine::net::TcpStream> host;
  ClientObjController* controller = nullptr;
  Client* client = nullptr;
  ClientConnection* connection = nullptr;
};

TEST_F(LinkClient, ThreeEnvelopesInOneBatchBecomeThreeCopies) {
  engine::LogCapture log;
  Connect();
  HostSends(Envelope(Record(0, 1, 1)) + Envelope(Record(1, 2, 2)) + Envelope(Record(2, 3, 3)));
  WaitBatches(1);
  engine::Runtime::Get().Step();
  ASSERT_EQ(controller->ClientObj.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    ClientObj* copy = controller->ClientObj[i].get();
    EXPECT_EQ(copy->Indificator, i);
    EXPECT_EQ(copy->TestLerpPosition, engine::Vector3(i + 1.0f, i + 1.0f, 0));
    EXPECT_NEAR(copy->rotation(), 30, 1e-3);
  }
  engine::Runtime::Get().Reset();
  EXPECT_EQ(CountLines(log, "BufferTCPActions[3]="), 1u);
  EXPECT_EQ(CountLines(log, "Обьект не найден и создан"), 3u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(LinkClient, EnvelopeSplitAcrossBatchesIsLoggedAndDroppedInBothHalves) {
  engine::LogCapture log;
  Connect();
  // Cut at an odd byte inside a Cyrillic template name: the character itself survives the cut.
  std::string text = Envelope(Record(4, 1, 2, true, "Ящик"));
  std::string wire = EncodeLinkText(text);
  // Each of these characters takes two bytes on the wire, so three bytes past the start of the
  // name is the whole first letter plus half of the second. The decoder must keep that odd byte
  // until the next batch.
  size_t name_at = EncodeLinkText(text.substr(0, text.find("Ящик"))).size();
  size_t cut = name_at + 3;
  HostSendsBytes(std::string_view(wire).substr(0, cut));
  WaitBatches(1);
  HostSendsBytes(std::string_view(wire).substr(cut));
  WaitBatches(2);
  engine::Runtime::Get().Step();
  EXPECT_TRUE(controller->ClientObj.empty());
  engine::Runtime::Get().Reset();
  // In UTF-8 the first letter is two bytes long. The half-received second letter belongs entirely
  // to the second message, and the two halves are never joined into one envelope.
  size_t utf8_cut = text.find("Ящик") + 2;  // after "Я"
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"JSON ошибка:" + text.substr(0, utf8_cut),
                                      "JSON ошибка:" + text.substr(utf8_cut)}));
}

TEST_F(LinkClient, TwoEnvelopesForOneNumberApplyInOrder) {
  engine::LogCapture log;
  Connect();
  HostSends(Envelope(Record(9, 1, 1)) + Envelope(Record(9, 8, -8)));
  WaitBatches(1);
  engine::Runtime::Get().Step();
  ASSERT_EQ(controller->ClientObj.size(), 1u);
  EXPECT_EQ(controller->ClientObj[0]->TestLerpPosition, engine::Vector3(8, -8, 0));
  engine::Runtime::Get().Reset();
  std::vector<std::string> order;
  // Keeps only the lines about finding objects and setting positions. The position line appears
  // once, because the first record creates its copy and only the second updates an existing one.
  for (const auto& l : log.Lines())
    if (l.message.rfind("Обьект", 0) == 0 || l.message.rfind("DataGameObject.position=", 0) == 0)
      order.push_back(l.message);
  EXPECT_EQ(order, (std::vector<std::string>{"Обьект не найден и создан", "Обьект найден",
                                             "DataGameObject.position=(8, -8, 0)"}));
}

TEST_F(LinkClient, UnseenNumberMarkedInactiveStillGetsAnInactiveCopy) {
  Connect();
  // Three envelopes in one batch: an inactive record, one with an unregistered template, and one
  // of another type with empty data. Only the first may leave a copy, and the other two must not
  // stop it.
  HostSends(Envelope(Record(5, 2, 3, false)) + Envelope(Record(6, 0, 0, true, "NoSuchTemplate")) +
            "{\"Type\":\"Test\",\"DataJson\":\"{}\"}\xE2\x96\x88");
  WaitBatches(1);
  engine::Runtime::Get().Step();
  ASSERT_EQ(controller->ClientObj.size(), 1u);  // the unknown template is dropped
  ClientObj* copy = controller->ClientObj[0].get();
  EXPECT_EQ(copy->Indificator, 5);
  EXPECT_FALSE(copy->gameObject()->activeSelf());
  EXPECT_EQ(copy->TestLerpPosition, engine::Vector3(2, 3, 0));
  // A later record turns it on, and it glides towards the target without overshooting.
  HostSends(Envelope(Record(5, 2, 3, true)));
  WaitBatches(2);
  engine::Runtime::Get().Step();
  EXPECT_TRUE(copy->gameObject()->activeSelf());
  // Starts far above any real distance so the first comparison passes; from then on the distance
  // may stay equal or shrink, but not grow.
  float last = 1e9f;
  for (int i = 0; i < 60; ++i) {
    engine::Runtime::Get().Step();
    EXPECT_LE(copy->TestDistance, last);
    last = copy->TestDistance;
    EXPECT_LE(copy->position().x, 2.0f);
  }
  EXPECT_LT(copy->TestDistance, 0.01f);
}

TEST_F(LinkClient, PingsTheHostAndStopsCleanly) {
  engine::LogCapture log;
  Connect();
  engine::net::Utf16LeDecoder decoder;
  std::string heard;
  // Two pings in a row show that the loop repeats. They may arrive in pieces, so the decoder and
  // the collected text live outside the polling.
  ASSERT_TRUE(WaitUntil([&] {
    char buf[256];
    auto r = host->Receive(buf, sizeof buf, 10);
    if (r.status == engine::net::IoStatus::Ok) heard += decoder.Feed({buf, r.bytes});
    return heard.find("PingPing") != std::string::npos;
  }));
  engine::Runtime::Get().Reset();  // quitting clears MainTreadActive and joins both loops
  char buf[256];
  // Pings sent before the shutdown may still be queued, so reading goes on until the stream
  // reports its end.
  EXPECT_TRUE(WaitUntil([&] {
    auto r = host->Receive(buf, sizeof buf, 10);
    return r.status == engine::net::IoStatus::Closed;
  }));
  std::string address = "127.0.0.1";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "StartMainClient"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "StartMainClient OK"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, address + " Введите свое имя:"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                           "address=" + address + " port=" + std::to_string(listener->Port())));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Сеанс активен"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Сеанс закрыт"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "MainLoopClientInput"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Сеанс закрыт MainLoopClientInput"));
}

TEST_F(LinkClient, HostGoingAwayEndsBothLoopsWithALogLine) {
  engine::LogCapture log;
  Connect();
  HostSends(Envelope(Record(1, 1, 1)));
  WaitBatches(1);
  host.reset();  // closed: the client's next ping meets a reset
  // Waiting before the reset shows that the loops end by themselves when the host goes, not
  // because the runtime is shutting down.
  ASSERT_TRUE(WaitUntil([&] { return !connection->Running(); }));
  engine::Runtime::Get().Reset();
  EXPECT_TRUE(linktest::HasLineStartingWith(log, "Соединение клиента,ощибка:"));
  // Which loop notices first is up to timing (a reset, or the other loop's shutdown).
  EXPECT_TRUE(linktest::HasLineStartingWith(log, "MainLoopClientInput: connection"));
}

TEST_F(LinkClient, NoHostListeningIsLoggedAndNothingHangs) {
  engine::LogCapture log;
  int port = listener->Port();
  listener.reset();  // nobody listens there any more
  Build(true, port);
  engine::Runtime::Get().Step();
  ASSERT_TRUE(WaitUntil([&] { return !connection->Running(); }));
  engine::Runtime::Get().Reset();
  EXPECT_TRUE(linktest::HasLineStartingWith(log, "Соединение клиента,ощибка:cannot connect"));
}

TEST_F(LinkClient, InTheGameTheLoopsDoNotStart) {
  engine::LogCapture log;
  Build(false);
  for (int i = 0; i < 5; ++i) engine::Runtime::Get().Step();
  std::string error;
  // The accept must time out empty-handed, since no loop was started to connect. The active flag
  // stays true all the same, and the log holds just the two start-up lines.
  EXPECT_FALSE(listener->Accept(error, 50));
  EXPECT_TRUE(connection->MainTreadActive);
  engine::Runtime::Get().Reset();
  EXPECT_EQ(log.Messages(engine::LogLevel::Info),
            (std::vector<std::string>{"StartMainClient", "StartMainClient OK"}));
}

}  // namespace
