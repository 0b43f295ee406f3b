// The menu's online entry: it connects only when its page opens, and a room server that never
// answers gives a readable line and a retry button after the timeout instead of a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/LobbyManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Text.h"
#include "screens/OnlineWavesScreen.h"
#include "tests/support/ScratchPrefs.h"
#include "tests/support/SilentUdpPort.h"

namespace {

using testsupport::SilentUdpPort;

TEST(OnlineEntry, ConnectsWhenThePageOpensAndGivesUpOnASilentServerWithARetry) {
  engine::Log::SetStderr(false);
  testsupport::ScratchPrefs prefs;
  ASSERT_TRUE(prefs.Open("gh_online_entry_"));
  engine::Runtime::Get().Reset();
  engine::Prefs::SetString("UserName", "Player#1");
  SilentUdpPort silent;
  engine::RoomClient client;

  engine::GameObject* page = engine::NewObject("WaveStart");
  page->SetActive(false);  // the menu starts with the page closed
  LobbyManager* lobby = nullptr;
  OnlineWavesStatus* status = nullptr;
  {
    engine::BuildScope build;
    lobby = page->AddComponent<LobbyManager>();
    lobby->SetClient(client);
    lobby->LoginOnStart = false;
    lobby->ConnectSettings = engine::RoomConnectSettings{"127.0.0.1", silent.port, "grimhold"};
    status = page->AddComponent<OnlineWavesStatus>();
    status->Lobby = lobby;
    status->ConnectTimeout = 0.3f;
    status->StatusText = engine::NewObject("Status", page)->AddComponent<engine::Text>();
    status->RetryButton = engine::NewObject("Retry", page);
  }
  engine::Runtime::Get().Step();
  EXPECT_EQ(client.GetState(), engine::RoomClient::State::Disconnected);  // a visit only

  page->SetActive(true);  // the player opens the online page
  engine::Runtime::Get().Step();
  EXPECT_EQ(client.GetState(), engine::RoomClient::State::Connecting);
  EXPECT_EQ(status->StatusText->text, "Connecting to the room server...");
  EXPECT_FALSE(status->RetryButton->activeSelf());
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (status->StatusText->text != "The room server does not answer." &&
         std::chrono::steady_clock::now() < until) {
    client.Service();
    engine::Runtime::Get().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (int i = 0; i < 5; ++i) {  // the disconnect is reported by the next services
    client.Service();
    engine::Runtime::Get().Step();
  }
  EXPECT_EQ(status->StatusText->text, "The room server does not answer.");
  EXPECT_TRUE(status->RetryButton->activeSelf());
  EXPECT_EQ(client.GetState(), engine::RoomClient::State::Disconnected);

  status->Connect();  // the retry button
  EXPECT_EQ(client.GetState(), engine::RoomClient::State::Connecting);
  EXPECT_FALSE(status->RetryButton->activeSelf());
  engine::Runtime::Get().Reset();
  prefs.Close();
}

}  // namespace
