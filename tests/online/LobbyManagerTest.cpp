// The online lobby against a real room server on loopback: each lobby has its own RoomClient,
// so two or three players meet in one test process.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "online/LobbyManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Button.h"
#include "platform/render/Clipboard.h"
#include "platform/render/InputField.h"
#include "platform/render/Text.h"
#include "platform/rooms/RoomServer.h"
#include "tests/support/ScratchPrefs.h"

namespace {

using namespace std::chrono_literals;
using engine::LogLevel;

// AddLobby hands these same two names to the lobby as its row prefabs, so a name registered here
// and the name set there must match.
constexpr const char* kRoomRow = "TestRoomRow";
constexpr const char* kPlayerRow = "TestPlayerRow";

// Builds the two list rows in code instead of loading them from a scene: each template adds the
// row component, then creates child objects for its widgets and stores them in the component's
// fields.
void RegisterRows() {
  engine::Templates::Register(kRoomRow, [](engine::GameObject& go) {
    auto* row = go.AddComponent<RoomListEntry>();
    row->RoomNameText = engine::NewObject("Name", &go)->AddComponent<engine::Text>();
  });
  engine::Templates::Register(kPlayerRow, [](engine::GameObject& go) {
    auto* row = go.AddComponent<PlayerListEntry>();
    row->PlayerNameText = engine::NewObject("Name", &go)->AddComponent<engine::Text>();
    row->PlayerReadyButton = engine::NewObject("Ready", &go)->AddComponent<engine::Button>();
  });
}

// The placeholder is a child text of the field's own object. It has to exist because several tests
// read the lobby's hints and errors back through placeholderText().
engine::InputField* MakeField(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = engine::NewObject(name, parent);
  auto* field = go->AddComponent<engine::InputField>();
  field->placeholder = engine::NewObject("Placeholder", go)->AddComponent<engine::Text>();
  return field;
}

// One player's menu: its own client and a lobby component listening to it.
struct Player {
  // The lobby and the scene loader keep pointers into this struct, so a Player must stay at one
  // address for as long as they live.
  engine::RoomClient client;
  // Not owned: the component belongs to the engine's world, so this pointer dangles once Runtime
  // is reset.
  LobbyManager* lobby = nullptr;
  std::vector<int> pagesOpened;     // what the lobby asked the menu to show
  std::vector<std::string> scenes;  // room-wide scene loads that reached this client
};

// Each test gets a fresh world, its own scratch preferences and its own server. Join and Host add
// players, and Pump moves the network traffic of all of them on the test's single thread.
class LobbyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(prefs_.Open("gh_online_lobby_"));
    engine::Runtime::Get().Reset();
    // A fixed seed makes the engine's random draws repeat from run to run.
    engine::Random::Seed(77);
    RegisterRows();
    engine::RoomServerSettings settings;
    settings.bindAddress = "127.0.0.1";
    // Port 0 lets the system pick a free port, so parallel runs do not collide; AddLobby reads the
    // real one back from server_->Port().
    settings.port = 0;
    settings.shutdownGraceMs = 200;
    server_ = std::make_unique<engine::RoomServer>(settings);
    ASSERT_TRUE(server_->Start()) << server_->LastError();
  }
  void TearDown() override {
    // Lobbies go first: they unhook themselves from their clients.
    engine::Runtime::Get().Reset();
    // The clients are destroyed while the server is still running; only then is it stopped, and
    // the preferences close last.
    players_.clear();
    server_->Stop();
    prefs_.Close();
  }

  // A lobby whose Start has run with the stored name `name`; withScene gives it the inputs,
  // labels, panels and row templates a menu scene has.
  Player& Join(const std::string& name, bool withScene = true) {
    // Allocated on the heap because the loader below captures the raw pointer and the lobby keeps
    // the address of pagesOpened. When players_ grows, only the unique_ptr moves, so references
    // returned by earlier Join calls stay valid.
    auto p = std::make_unique<Player>();
    Player* raw = p.get();
    // There is no scene to load in a test, so the loader notes the name and sets the message queue
    // running itself, as if loading had finished at once.
    raw->client.SetSceneLoader([raw](const std::string& scene) {
      raw->scenes.push_back(scene);
      raw->client.SetMessageQueueRunning(true);
    });
    raw->lobby = AddLobby(raw->client, withScene, &raw->pagesOpened);
    // Must be stored before the Step below, in which the lobby's Start reads it. The key is shared
    // by all players, so each Join overwrites the name of the one before, whose lobby has already
    // had its first frame.
    engine::Prefs::SetString("UserName", name);
    engine::Runtime::Get().Step();  // first frame: fill the name field and connect
    // From here on Pump services this client too; the Step above ran before it was in the list.
    players_.push_back(std::move(p));
    return *raw;
  }

  // Creates the lobby without stepping a frame, so Start has not run when this returns. Join steps
  // right after it, while the room list test leaves the lobby unstarted on purpose.
  LobbyManager* AddLobby(engine::RoomClient& client, bool withScene, std::vector<int>* pages) {
    engine::GameObject* go = engine::NewObject("Lobby");
    // The scope lasts until the function returns, so the client, the settings and all the widgets
    // are assigned within it.
    engine::BuildScope build;
    auto* lobby = go->AddComponent<LobbyManager>();
    lobby->SetClient(client);
    lobby->ConnectSettings = engine::RoomConnectSettings{"127.0.0.1", server_->Port(), "grimhold"};
    // Only the pointer is captured, so the vector must outlive the lobby; TearDown keeps to this
    // by resetting the world before it clears players_.
    lobby->OpenWaveMode = [pages](int id) { pages->push_back(id); };
    // With withScene false all of these references stay unset, which is how the quick game tests
    // check that the lobby copes without a menu.
    if (withScene) {
      lobby->PlayerNameInput = MakeField("PlayerName", go);
      lobby->RoomNameInputField = MakeField("RoomName", go);
      lobby->EnterRoomName = MakeField("EnterRoomName", go);
      lobby->NameLobby = engine::NewObject("NameLobby", go)->AddComponent<engine::Text>();
      lobby->RoomListContent = engine::NewObject("RoomListContent", go);
      lobby->InsideRoomPanel = engine::NewObject("InsideRoomPanel", go);
      lobby->StartGameButton = engine::NewObject("StartGameButton", go);
      lobby->RoomListEntryPrefab = kRoomRow;
      lobby->PlayerListEntryPrefab = kPlayerRow;
    }
    return lobby;
  }

  // Services every client until pred holds; false after 3 s.
  bool Pump(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 3000ms) {
    // The condition is tested after servicing and before the deadline, so it is checked at least
    // once even with a zero timeout. Pump never steps Runtime: anything a lobby does per frame
    // needs its own Step calls. The condition must not add players, as that would change players_
    // between rounds.
    auto until = std::chrono::steady_clock::now() + timeout;
    while (true) {
      for (auto& p : players_) p->client.Service();
      if (pred()) return true;
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(1ms);
    }
  }

  bool Connected(Player& p) {
    return Pump(
        [&] { return p.client.GetState() == engine::RoomClient::State::ConnectedToMaster; });
  }

  bool InRoom(Player& p) {
    return Pump([&] { return p.client.InRoom(); });
  }

  // A player in a room of its own, made with the create button and a typed name.
  Player& Host(const std::string& name, const std::string& room) {
    // The checks in this helper are EXPECT, not ASSERT, because a failed ASSERT returns without a
    // value and this function has to return a reference.
    Player& p = Join(name);
    EXPECT_TRUE(Connected(p));
    p.lobby->RoomNameInputField->SetText(room);
    p.lobby->OnCreateRoomButtonClicked();
    EXPECT_TRUE(InRoom(p));
    return p;
  }

  testsupport::ScratchPrefs prefs_;
  std::unique_ptr<engine::RoomServer> server_;
  std::vector<std::unique_ptr<Player>> players_;
};

TEST_F(LobbyManagerTest, EmptyStoredNameLogsTheErrorAndNeverConnects) {
  engine::LogCapture log;
  // The capture has to exist before Join, since the first error is logged during the frame that
  // Join steps.
  Player& p = Join("");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Player Name is invalid."));
  EXPECT_EQ(p.client.GetState(), engine::RoomClient::State::Disconnected);
  p.lobby->OnLoginButtonClicked();  // the login button says the same
  // One error from Start and one from the button make two.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_EQ(p.client.GetState(), engine::RoomClient::State::Disconnected);
  EXPECT_TRUE(p.pagesOpened.empty());
}

TEST_F(LobbyManagerTest, ConnectingRevealsTheOnlineEntryWithTheWireSettings) {
  engine::LogCapture log;
  // Join has stepped one frame but nothing has pumped the client yet, so the click below lands in
  // the middle of connecting. The warning count of zero is the check that it was ignored.
  Player& p = Join("Player#4242");
  p.lobby->OnLoginButtonClicked();  // pressed again while connecting: no second attempt
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_EQ(p.lobby->PlayerNameInput->text(), "Player#4242");
  EXPECT_TRUE(p.client.AutomaticallySyncScene());
  ASSERT_TRUE(Pump([&] { return !p.pagesOpened.empty(); }));
  EXPECT_EQ(p.pagesOpened, std::vector<int>{900});
  EXPECT_EQ(p.client.NickName(), "Player#4242");
  EXPECT_EQ(p.client.GameVersion(), "1");
  EXPECT_EQ(p.client.SendRate(), 20);
  EXPECT_EQ(p.client.SerializationRate(), 11);

  // The menu entered again with the client still connected: the new lobby reveals at once.
  p.pagesOpened.clear();
  // AddLobby is used instead of Join because Join would bring a new client. The old lobby still
  // exists and writes to the same vector, so a single entry also shows that it did not report a
  // second time.
  AddLobby(p.client, false, &p.pagesOpened);
  // One frame without any pumping is enough, because the client is already connected and there is
  // no server reply to wait for.
  engine::Runtime::Get().Step();
  EXPECT_EQ(p.pagesOpened, std::vector<int>{900});
  EXPECT_EQ(p.client.GetState(), engine::RoomClient::State::ConnectedToMaster);
}

TEST_F(LobbyManagerTest, CreateWithoutANameMakesAFiveCharacterCode) {
  Player& p = Join("Alice");
  ASSERT_TRUE(Connected(p));
  p.lobby->OnCreateRoomButtonClicked();
  // A zero, a digit from 1 to 9, then three more digits: 01234 matches, 00123 and 1234 do not. The
  // name is read before any pumping, so the lobby picks it itself without waiting for the server.
  EXPECT_TRUE(std::regex_match(p.lobby->roomName, std::regex("0[1-9][0-9]{3}")))
      << p.lobby->roomName;
  EXPECT_EQ(p.lobby->NameLobby->text, "Room#" + p.lobby->roomName);
  p.lobby->BtnCopyText();
  EXPECT_EQ(engine::Clipboard::Text(), p.lobby->roomName);

  ASSERT_TRUE(InRoom(p));
  const engine::RoomInfo* room = p.client.CurrentRoom();
  EXPECT_EQ(room->name, p.lobby->roomName);
  EXPECT_EQ(room->maxPlayers, 2);
  // A room made with the button expects 10000 here, while one made by the random join expects 0.
  EXPECT_EQ(room->playerTtlMs, 10000);
  // Own row in the player list, and the loaded-level flag set to false on joining.
  ASSERT_TRUE(p.lobby->playerListEntries.has_value());
  ASSERT_EQ(p.lobby->playerListEntries->size(), 1u);
  EXPECT_EQ(p.lobby->playerListEntries->begin()->second->PlayerName(), "Alice");
  // The lookup gives null while the property is absent. Waiting for it to appear first lets the
  // next check tell a flag set to false from one that was never set.
  ASSERT_TRUE(Pump([&] {
    return engine::FindRoomProperty<bool>(p.client.LocalPlayer().customProperties,
                                          "PlayerLoadedLevel") != nullptr;
  }));
  EXPECT_FALSE(*engine::FindRoomProperty<bool>(p.client.LocalPlayer().customProperties,
                                               "PlayerLoadedLevel"));
  EXPECT_FALSE(p.lobby->StartGameButton->activeSelf());  // not ready: the button hides

  // Leaving clears the player list and sets it absent.
  p.lobby->OnLeaveGameButtonClicked();
  ASSERT_TRUE(Pump([&] { return !p.lobby->playerListEntries.has_value(); }));
}

TEST_F(LobbyManagerTest, JoinByCodeStartsTheMapForBothAndTheRoomLeavesTheList) {
  // The watcher enters the lobby before the room exists, so it sees the room arrive and later
  // vanish through list updates.
  Player& watcher = Join("Watcher");
  ASSERT_TRUE(Connected(watcher));
  watcher.lobby->OnRoomListButtonClicked();
  ASSERT_TRUE(Pump([&] { return watcher.client.InLobby(); }));

  engine::LogCapture log;
  Player& host = Host("Host", "01234");
  // This wait must come before the guest joins: the second player fills the room, which is then
  // closed and hidden, and the watcher could miss it altogether.
  ASSERT_TRUE(Pump([&] { return watcher.lobby->roomListEntries.count("01234") == 1; }));
  EXPECT_EQ(watcher.lobby->cachedRoomList.at("01234").maxPlayers, 2);
  EXPECT_EQ(watcher.lobby->roomListEntries.at("01234")->CurrentPlayers(), 1);

  Player& guest = Join("Guest");
  ASSERT_TRUE(Connected(guest));
  // One character short, one too long, and nothing at all.
  for (const char* wrong : {"0123", "012345", ""}) {
    guest.lobby->EnterRoomName->SetText(wrong);
    guest.lobby->OnJoinNameRoomButtonClicked();
    // Checked straight after the click with no pumping in between, so the code was turned down
    // locally and no join was started.
    EXPECT_EQ(guest.client.GetState(), engine::RoomClient::State::ConnectedToMaster) << wrong;
    EXPECT_EQ(guest.lobby->EnterRoomName->text(), "");
    EXPECT_EQ(guest.lobby->EnterRoomName->placeholderText(), "Code example - 0####");
  }

  guest.lobby->EnterRoomName->SetText("01234");
  guest.lobby->OnJoinNameRoomButtonClicked();
  ASSERT_TRUE(Pump([&] { return !host.scenes.empty() && !guest.scenes.empty(); }));
  // Comparing the whole vector also proves that the scene was loaded exactly once.
  EXPECT_EQ(host.scenes, std::vector<std::string>{"MapWaves"});
  EXPECT_EQ(guest.scenes, std::vector<std::string>{"MapWaves"});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Enter room"));
  EXPECT_TRUE(host.client.IsMasterClient());
  EXPECT_FALSE(host.client.CurrentRoom()->isOpen);
  EXPECT_FALSE(host.client.CurrentRoom()->isVisible);
  EXPECT_EQ(host.lobby->playerListEntries->size(), 2u);
  EXPECT_EQ(guest.lobby->playerListEntries->size(), 2u);
  // The started room is closed and hidden: it vanishes from the watcher's list.
  ASSERT_TRUE(Pump([&] { return watcher.lobby->cachedRoomList.count("01234") == 0; }));
  EXPECT_EQ(watcher.lobby->roomListEntries.count("01234"), 0u);

  // Leaving the lobby clears the cache.
  watcher.lobby->OnBackButtonClicked();
  ASSERT_TRUE(Pump([&] { return !watcher.client.InLobby(); }));
  EXPECT_TRUE(watcher.lobby->cachedRoomList.empty());
}

TEST_F(LobbyManagerTest, JoiningAMissingCodeShowsRoomNotFound) {
  engine::LogCapture log;
  Player& p = Join("Bob");
  ASSERT_TRUE(Connected(p));
  // Five characters with a leading zero pass the lobby's own check, so the refusal has to come
  // from the server.
  p.lobby->EnterRoomName->SetText("09999");
  p.lobby->OnJoinNameRoomButtonClicked();
  ASSERT_TRUE(
      Pump([&] { return p.lobby->EnterRoomName->placeholderText() == "Room not found..."; }));
  EXPECT_EQ(p.lobby->EnterRoomName->text(), "");
  bool logged = false;
  // The prefix takes 35 bytes in UTF-8: 16 Cyrillic letters at two bytes each, two spaces and the
  // equals sign. A size above 35 therefore means that some detail follows it.
  for (const std::string& m : log.Messages(LogLevel::Info))
    logged |= m.rfind("Комнаты не найдено=", 0) == 0 && m.size() > 35;
  EXPECT_TRUE(logged);
  EXPECT_FALSE(p.client.InRoom());
}

TEST_F(LobbyManagerTest, RandomJoinWithoutRoomsCreatesAFourDigitRoomThatTheNextOneJoins) {
  // No scene references at all: every operation still works.
  Player& first = Join("First", false);
  Player& second = Join("Second", false);
  ASSERT_TRUE(Connected(first));
  ASSERT_TRUE(Connected(second));
  first.lobby->OnJoinRandomRoomButtonClicked();
  ASSERT_TRUE(InRoom(first));
  const engine::RoomInfo* room = first.client.CurrentRoom();
  // Four digits without a leading zero, 1000 to 9999, so such a name can never equal a
  // five-character code from the create button.
  EXPECT_TRUE(std::regex_match(room->name, std::regex("[1-9][0-9]{3}"))) << room->name;
  EXPECT_EQ(room->maxPlayers, 2);
  EXPECT_EQ(room->playerTtlMs, 0);
  EXPECT_TRUE(first.lobby->playerListEntries.has_value());  // present, no rows to show

  second.lobby->OnJoinRandomRoomButtonClicked();
  ASSERT_TRUE(Pump([&] { return !first.scenes.empty() && !second.scenes.empty(); }));
  EXPECT_EQ(second.client.CurrentRoom()->name, first.client.CurrentRoom()->name);
  EXPECT_EQ(second.scenes, std::vector<std::string>{"MapWaves"});
}

// The failure callback is called directly on both lobbies with no pumping in between, so neither
// can find the other's room first. This reproduces the race without depending on timing.
TEST_F(LobbyManagerTest, TwoQuickGamesThatBothFoundNoRoomEndInOne) {
  Player& first = Join("First", false);
  Player& second = Join("Second", false);
  ASSERT_TRUE(Connected(first));
  ASSERT_TRUE(Connected(second));
  // Both asked at the same moment, both found no room, and each made one.
  first.lobby->OnJoinRandomFailed(engine::RoomError{}, "");
  second.lobby->OnJoinRandomFailed(engine::RoomError{}, "");
  ASSERT_TRUE(Pump([&] { return first.client.InRoom() && second.client.InRoom(); }));
  // The two rooms must really differ, or there would be nothing left to bring together.
  ASSERT_NE(first.client.CurrentRoom()->name, second.client.CurrentRoom()->name);

  // Time passes in the menu: the room left first sends its player into the other.
  auto until = std::chrono::steady_clock::now() + 10s;
  // Pump would not do here: leaving a room after a while depends on the lobby's frames, so each
  // round steps Runtime as well as servicing both clients. If the deadline passes, the scene
  // checks below fail.
  while ((first.scenes.empty() || second.scenes.empty()) &&
         std::chrono::steady_clock::now() < until) {
    engine::Runtime::Get().Step();
    for (auto& p : {&first, &second}) p->client.Service();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(first.scenes, std::vector<std::string>{"MapWaves"});
  EXPECT_EQ(second.scenes, std::vector<std::string>{"MapWaves"});
  ASSERT_TRUE(first.client.InRoom() && second.client.InRoom());
  EXPECT_EQ(first.client.CurrentRoom()->name, second.client.CurrentRoom()->name);
}

TEST_F(LobbyManagerTest, OnlyTheMasterWithEveryoneReadySeesTheStartButton) {
  Player& host = Host("Host", "05555");
  EXPECT_FALSE(host.lobby->CheckPlayersReady());  // no flag yet
  Player& guest = Join("Guest");
  ASSERT_TRUE(Connected(guest));
  guest.lobby->EnterRoomName->SetText("05555");
  guest.lobby->OnJoinNameRoomButtonClicked();
  // Both sides are awaited because the host's list must hold the guest's row, and the guest must
  // know its own actor number, before the rows are looked up.
  ASSERT_TRUE(Pump([&] { return host.client.PlayerList().size() == 2 && guest.client.InRoom(); }));

  // Sets the flag through the client directly, without going through the guest's row and its
  // button.
  auto ready = [](Player& p, bool on) {
    p.client.SetLocalPlayerProperties({{"IsPlayerReady", on}});
  };
  // Reads the flag as the seer's client currently knows it. Null means that the player or the
  // property has not arrived yet, which differs from a pointer to false.
  auto flagOf = [](Player& seer, Player& of) {
    const engine::RoomPlayer* pl = seer.client.GetPlayer(of.client.LocalPlayer().actorNumber);
    return pl ? engine::FindRoomProperty<bool>(pl->customProperties, "IsPlayerReady") : nullptr;
  };

  // The host toggles ready through its own row.
  PlayerListEntry* own = host.lobby->playerListEntries->at(host.client.LocalPlayer().actorNumber);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->PlayerReadyButton->gameObject()->activeSelf());
  PlayerListEntry* other =
      host.lobby->playerListEntries->at(guest.client.LocalPlayer().actorNumber);
  // The ready button shows only on a player's own row, so the host cannot toggle the guest.
  EXPECT_FALSE(other->PlayerReadyButton->gameObject()->activeSelf());
  own->OnPlayerReadyButtonClicked();
  ASSERT_TRUE(Pump([&] { return flagOf(host, host) && flagOf(guest, host); }));
  EXPECT_FALSE(host.lobby->CheckPlayersReady());  // the guest has no flag
  EXPECT_FALSE(host.lobby->StartGameButton->activeSelf());

  // A flag that is present but false must count as not ready, just like the missing flag checked
  // above.
  ready(guest, false);
  ASSERT_TRUE(Pump([&] { return flagOf(host, guest) != nullptr; }));
  EXPECT_FALSE(host.lobby->CheckPlayersReady());
  EXPECT_FALSE(other->IsPlayerReady());

  ready(guest, true);
  // Waits for the guest's own copy as well as the host's. Otherwise the guest's refusal below
  // could come from a flag still on its way instead of from not being the master.
  ASSERT_TRUE(Pump([&] {
    const bool* f = flagOf(host, guest);
    return f && *f && flagOf(guest, guest) && *flagOf(guest, guest);
  }));
  EXPECT_TRUE(host.lobby->CheckPlayersReady());
  EXPECT_TRUE(host.lobby->StartGameButton->activeSelf());
  EXPECT_TRUE(other->IsPlayerReady());
  EXPECT_FALSE(guest.lobby->CheckPlayersReady());  // not the master, whatever the flags say
  EXPECT_FALSE(guest.lobby->StartGameButton->activeSelf());
}

TEST_F(LobbyManagerTest, RoomListKeepsOnlyOpenVisibleRoomsAndRebuildsItsRows) {
  // Never started, so never connected: the list logic needs no server.
  players_.push_back(std::make_unique<Player>());
  Player& p = *players_.back();
  LobbyManager* lobby = AddLobby(p.client, true, &p.pagesOpened);
  using Entry = engine::RoomListEntry;
  // Of the five rooms, d is closed and e is hidden, so a, b and c remain.
  lobby->OnRoomListUpdate({Entry{"a", true, true, false, 1, 2}, Entry{"b", true, true, false, 1, 2},
                           Entry{"c", true, true, false, 1, 2},
                           Entry{"d", false, true, false, 1, 2},
                           Entry{"e", true, false, false, 1, 2}});
  EXPECT_EQ(lobby->cachedRoomList.size(), 3u);
  EXPECT_EQ(lobby->roomListEntries.size(), 3u);
  // Kept so that the next update can show that the row was replaced, not edited in place.
  engine::GameObject* oldRow = lobby->roomListEntries.at("a")->gameObject();
  EXPECT_EQ(oldRow->parent(), lobby->RoomListContent.get());

  // Later changes: one fuller, one closed, one hidden, one gone.
  lobby->OnRoomListUpdate({Entry{"a", true, true, false, 2, 2},
                           Entry{"b", false, true, false, 2, 2},
                           Entry{"c", true, false, false, 1, 2}, Entry{"x", true, true, true, 0, 2},
                           Entry{"f", true, true, false, 1, 2}});
  // From a, b and c: b is now closed and c hidden, so both drop out, x is reported gone and was
  // never cached, and f is new. That leaves a and f.
  EXPECT_EQ(lobby->cachedRoomList.size(), 2u);
  EXPECT_EQ(lobby->cachedRoomList.at("a").playerCount, 2);
  EXPECT_EQ(lobby->cachedRoomList.count("f"), 1u);
  EXPECT_EQ(lobby->roomListEntries.size(), 2u);
  EXPECT_EQ(lobby->roomListEntries.at("a")->CurrentPlayers(), 2);
  // No frame has been stepped since the update, so the old object is marked for destruction but
  // can still be asked.
  EXPECT_TRUE(oldRow->IsDestroying());  // every old row goes, new ones are made
  // The room is still flagged open and visible here; being reported as gone is enough to remove
  // it.
  lobby->OnRoomListUpdate({Entry{"a", true, true, true, 0, 2}});
  EXPECT_EQ(lobby->cachedRoomList.count("a"), 0u);

  lobby->OnLeftLobby();
  EXPECT_TRUE(lobby->cachedRoomList.empty());
  EXPECT_TRUE(lobby->roomListEntries.empty());

  // The panels: exactly the named one shows.
  lobby->LoginPanel = engine::NewObject("LoginPanel");
  lobby->RoomListPanel = engine::NewObject("RoomListPanel");
  // AddLobby made only InsideRoomPanel, so the other two are created above; the call must show one
  // and hide both others.
  lobby->SetActivePanel("RoomListPanel");
  EXPECT_FALSE(lobby->LoginPanel->activeSelf());
  EXPECT_TRUE(lobby->RoomListPanel->activeSelf());
  EXPECT_FALSE(lobby->InsideRoomPanel->activeSelf());
}

}  // namespace
