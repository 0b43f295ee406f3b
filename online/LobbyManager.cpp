/*
 * Turns the menu's buttons into room-service requests, and the service's callbacks into list rows,
 * the start button and the map load. A login leads to OnConnectedToMaster, which opens the online
 * page; creating or joining a room leads to OnJoinedRoom, which builds the player rows; a second
 * player's arrival leads to StartOnlineMap. Callbacks are listened for while the component is
 * enabled. cachedRoomList holds the known rooms and roomListEntries their rows, while
 * playerListEntries is filled in a room and dropped on leaving it.
 */
#include "online/LobbyManager.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Clipboard.h"
#include "platform/rooms/RoomEndpoint.h"

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "0é" is
// three bytes but counts as two.
size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string FieldText(const engine::Ref<engine::InputField>& field) {
  return field ? field->text() : std::string();
}

// A room name of four digits, no leading zero.
std::string FourDigits() { return std::to_string(engine::Random::RangeInclusive(1000, 9999)); }

// A five-character room code: 0 and four digits.
std::string RoomCode() {
  // The longest text, "09999", takes six bytes with its terminator, so eight are enough.
  char code[8];
  std::snprintf(code, sizeof code, "0%d", engine::Random::RangeInclusive(1000, 9999));
  return code;
}

}  // namespace

void LobbyManager::Awake() {
  // A scene the master loads for the room is loaded by every client of it.
  Client().SetAutomaticallySyncScene(true);
}

void LobbyManager::OnEnable() { Listen(true); }
void LobbyManager::OnDisable() { Listen(false); }
void LobbyManager::OnDestroy() { Listen(false); }

void LobbyManager::Start() {
  if (PlayerNameInput) PlayerNameInput->SetText(engine::Prefs::GetString(kUserNameKey));
  if (LoginOnStart) OnLoginButtonClicked();
}

// ---- buttons ------------------------------------------------------------------------------

void LobbyManager::OnLoginButtonClicked() {
  // The name comes from the prefs, not from PlayerNameInput, so a typed name counts only once it
  // is stored under this key.
  std::string playerName = engine::Prefs::GetString(kUserNameKey);
  if (playerName.empty()) {
    engine::Log::Error("Player Name is invalid.");
    return;
  }
  engine::RoomClient& net = Client();
  // Back in the menu after a round the client is still connected: no new connection comes,
  // so reveal the online entry now.
  if (net.GetState() == engine::RoomClient::State::ConnectedToMaster) {
    OnConnectedToMaster();
    return;
  }
  // Connecting already, or in or on the way to a room: nothing to start.
  if (net.GetState() != engine::RoomClient::State::Disconnected) return;
  // Rates, version and nickname are set before Connect so that they already hold when the
  // connection is made.
  net.SetSendRate(20);
  net.SetSerializationRate(11);
  net.SetGameVersion("1");
  net.SetNickName(playerName);
  engine::RoomConnectSettings settings;
  // Explicit settings win over the environment, which replaces only host and port; the other
  // settings keep their defaults.
  if (ConnectSettings) {
    settings = *ConnectSettings;
  } else if (auto endpoint = engine::RoomEndpointFromEnvironment()) {
    settings.host = endpoint->host;
    settings.port = endpoint->port;
  }
  net.Connect(settings);
}

void LobbyManager::OnCreateRoomButtonClicked() {
  // Kept in the member because BtnCopyText later copies it for the partner.
  roomName = FieldText(RoomNameInputField);
  if (roomName.empty()) roomName = RoomCode();
  Client().CreateRoom(roomName, engine::RoomOptions{kMaxPlayers, kPlayerTtlMs});
  if (NameLobby) NameLobby->text = "Room#" + roomName;
}

void LobbyManager::BtnCopyText() { engine::Clipboard::SetText(roomName); }

void LobbyManager::OnJoinNameRoomButtonClicked() {
  std::string code = FieldText(EnterRoomName);
  // Only the length is checked, in characters rather than bytes. Any other length sends no request
  // and shows the hint instead.
  if (CharacterCount(code) == 5) {
    Client().JoinRoom(code);
    return;
  }
  if (EnterRoomName) {
    EnterRoomName->SetText("");
    EnterRoomName->SetPlaceholderText("Code example - 0####");
  }
}

void LobbyManager::OnJoinRandomRoomButtonClicked() { Client().JoinRandomRoom(); }

void LobbyManager::OnRoomListButtonClicked() {
  if (!Client().InLobby()) Client().JoinLobby();
}

void LobbyManager::OnBackButtonClicked() {
  if (Client().InLobby()) Client().LeaveLobby();
}

void LobbyManager::OnLeaveGameButtonClicked() { Client().LeaveRoom(true); }

void LobbyManager::OnStartGameButtonClicked() { StartOnlineMap(); }

void LobbyManager::LocalPlayerPropertiesUpdated() { RefreshStartButton(); }

void LobbyManager::SetActivePanel(const std::string& activePanel) {
  // Panels are matched by object name, so a name that fits none of them hides them all.
  for (const Panel* p : {&LoginPanel, &SelectionPanel, &CreateRoomPanel, &JoinRandomRoomPanel,
                         &RoomListPanel, &InsideRoomPanel}) {
    if (*p) (*p)->SetActive((*p)->name == activePanel);
  }
}

// True only on the master. A player who has not yet published the ready property counts as not
// ready.
bool LobbyManager::CheckPlayersReady() const {
  const engine::RoomClient& net = Client();
  if (!net.IsMasterClient()) return false;
  for (const engine::RoomPlayer& p : net.PlayerList()) {
    const bool* ready = engine::FindRoomProperty<bool>(p.customProperties, kReadyKey);
    if (!ready || !*ready) return false;
  }
  return true;
}

// ---- room list ----------------------------------------------------------------------------

void LobbyManager::UpdateCachedRoomList(const std::vector<engine::RoomListEntry>& roomList) {
  // The list is merged as a set of changes: a room it does not mention stays cached, one that is
  // closed, hidden or removed is erased, and any other is added or overwritten.
  for (const engine::RoomListEntry& info : roomList) {
    if (!info.isOpen || !info.isVisible || info.removed) {
      cachedRoomList.erase(info.name);
      continue;
    }
    cachedRoomList[info.name] = info;
  }
}

void LobbyManager::UpdateRoomListView() {
  if (RoomListEntryPrefab.empty()) return;
  // Expects roomListEntries to be cleared first, because storing a row under an existing name
  // would lose track of the old row without destroying it.
  for (const auto& [name, info] : cachedRoomList) {
    engine::GameObject* go = engine::Instantiate(RoomListEntryPrefab, {}, 0, RoomListContent.get());
    if (!go) return;  // unknown template: already logged
    go->transform()->SetLocalScale({1, 1});
    auto* entry = go->GetComponent<::RoomListEntry>();
    if (!entry) continue;
    // The row gets the lobby's own client, which need not be the main one.
    entry->Client = &Client();
    entry->Initialize(info.name, info.playerCount, info.maxPlayers);
    roomListEntries[name] = entry;
  }
}

void LobbyManager::ClearRoomListView() {
  for (auto& [name, entry] : roomListEntries) DestroyView(entry.get());
  roomListEntries.clear();
}

// Destroys the whole row object, not just the component on it.
void LobbyManager::DestroyView(engine::Component* view) {
  if (view && view->gameObject()) engine::Destroy(view->gameObject());
}

// ---- players ------------------------------------------------------------------------------

PlayerListEntry* LobbyManager::MakePlayerEntry(const engine::RoomPlayer& player) {
  // Null means no row: the template is unset, cannot be made or lacks the component. Callers then
  // carry on without one.
  if (PlayerListEntryPrefab.empty()) return nullptr;
  engine::GameObject* go = engine::Instantiate(PlayerListEntryPrefab, {}, 0, InsideRoomPanel.get());
  if (!go) return nullptr;
  go->transform()->SetLocalScale({1, 1});
  auto* entry = go->GetComponent<PlayerListEntry>();
  if (!entry) return nullptr;
  entry->Client = &Client();
  engine::Ref<LobbyManager> self(this);
  // The callback holds a Ref, so a row that outlives the lobby calls nothing.
  entry->OnReadyToggled = [self] {
    if (self) self->LocalPlayerPropertiesUpdated();
  };
  entry->Initialize(player.actorNumber, player.nickname);
  return entry;
}

void LobbyManager::RefreshStartButton() {
  if (StartGameButton) StartGameButton->SetActive(CheckPlayersReady());
}

void LobbyManager::StartOnlineMap() {
  engine::RoomClient& net = Client();
  // Only the master can close the room and load the map for everybody; anyone else would
  // only load it for itself and leave the partner behind.
  if (!net.IsMasterClient()) return;
  // The room is closed and hidden before the load so that nobody enters once the round is
  // starting; other lobbies drop it in UpdateCachedRoomList.
  net.SetRoomOpen(false);
  net.SetRoomVisible(false);
  net.LoadLevel(kOnlineScene);
}

// ---- callbacks ----------------------------------------------------------------------------

void LobbyManager::OnConnectedToMaster() {
  if (OpenWaveMode) OpenWaveMode(kOnlinePage);
}

void LobbyManager::OnRoomListUpdate(const std::vector<engine::RoomListEntry>& roomList) {
  // The old rows go first, then the cache takes the changes, then the rows are rebuilt from the
  // whole cache.
  ClearRoomListView();
  UpdateCachedRoomList(roomList);
  UpdateRoomListView();
}

void LobbyManager::OnLeftLobby() {
  cachedRoomList.clear();
  ClearRoomListView();
}

void LobbyManager::OnCreateRoomFailed(engine::RoomError, const std::string&) {}

void LobbyManager::OnJoinRoomFailed(engine::RoomError, const std::string& message) {
  if (EnterRoomName) {
    // The field is emptied because a placeholder shows only while there is no text.
    EnterRoomName->SetText("");
    EnterRoomName->SetPlaceholderText("Room not found...");
  }
  engine::Log::Info("Комнаты не найдено=" + message);
}

void LobbyManager::OnJoinRandomFailed(engine::RoomError, const std::string&) {
  const std::string name = FourDigits();
  Client().CreateRoom(name, engine::RoomOptions{kMaxPlayers});
  // Rooms of different numbers wait different times, so of two such rooms one is left first
  // and its player joins the other.
  const float wait = kQuickRetrySeconds + static_cast<float>(std::stoi(name) % 1000) / 1000.0f;
  // Room "4250" waits 3 + 0.25 = 3.25 seconds. The name is captured so that the retry can tell
  // whether the player is still in that same room.
  engine::Scheduler::Get().After(this, wait, [self = engine::Ref<LobbyManager>(this), name] {
    if (LobbyManager* lobby = self.get()) lobby->RetryQuickGameIfAlone(name);
  });
}

void LobbyManager::RetryQuickGameIfAlone(const std::string& room) {
  engine::RoomClient& net = Client();
  const engine::RoomInfo* info = net.CurrentRoom();
  // Does nothing if the player has left, is in another room by now, or has been joined by a
  // partner.
  if (!net.InRoom() || !info || info->name != room || info->playerCount > 1) return;
  // The new join must wait until the room is really left, so this only sets the flag for
  // OnLeftRoom, and only if LeaveRoom reports success.
  rejoinRandom_ = net.LeaveRoom(false);
}

void LobbyManager::OnJoinedRoom() {
  engine::RoomClient& net = Client();
  if (!playerListEntries) playerListEntries.emplace();
  for (const engine::RoomPlayer& p : net.PlayerList()) {
    PlayerListEntry* entry = MakePlayerEntry(p);
    if (!entry) continue;
    // A player who was here earlier may already be ready, so the row takes the published value at
    // once.
    if (const bool* ready = engine::FindRoomProperty<bool>(p.customProperties, kReadyKey))
      entry->SetPlayerReady(*ready);
    (*playerListEntries)[p.actorNumber] = entry;
  }
  RefreshStartButton();
  // Resets the flag on every join, so a value from an earlier round does not carry over.
  net.SetLocalPlayerProperties({{kLoadedLevelKey, false}});
}

void LobbyManager::OnLeftRoom() {
  if (playerListEntries) {
    for (auto& [actor, entry] : *playerListEntries) DestroyView(entry.get());
  }
  playerListEntries.reset();
  if (rejoinRandom_) {
    // Cleared before the request, so that a later ordinary leave does not trigger another random
    // join.
    rejoinRandom_ = false;
    Client().JoinRandomRoom();
  }
}

void LobbyManager::OnPlayerEnteredRoom(const engine::RoomPlayer& newPlayer) {
  if (!playerListEntries) playerListEntries.emplace();
  if (PlayerListEntry* entry = MakePlayerEntry(newPlayer)) {
    // A player coming back into its kept slot replaces its old row.
    auto old = playerListEntries->find(newPlayer.actorNumber);
    if (old != playerListEntries->end()) DestroyView(old->second.get());
    (*playerListEntries)[newPlayer.actorNumber] = entry;
  }
  RefreshStartButton();
  engine::Log::Info("Enter room");
  const engine::RoomInfo* room = Client().CurrentRoom();
  // The ready flags are not asked here: a count of two is enough. Every client reaches this call,
  // but StartOnlineMap returns at once on all but the master.
  if (room && room->playerCount > 1) StartOnlineMap();
}

void LobbyManager::OnPlayerLeftRoom(const engine::RoomPlayer& otherPlayer) {
  if (playerListEntries) {
    auto it = playerListEntries->find(otherPlayer.actorNumber);
    if (it != playerListEntries->end()) {
      DestroyView(it->second.get());
      playerListEntries->erase(it);
    }
  }
  RefreshStartButton();
}

void LobbyManager::OnMasterClientSwitched(const engine::RoomPlayer& newMasterClient) {
  // Only the new master's answer from CheckPlayersReady can turn true, so the other clients have
  // nothing to refresh.
  if (newMasterClient.actorNumber == Client().LocalPlayer().actorNumber) RefreshStartButton();
}

void LobbyManager::OnPlayerPropertiesUpdate(const engine::RoomPlayer& targetPlayer,
                                            const engine::RoomProperties& changedProps) {
  if (!playerListEntries) playerListEntries.emplace();
  auto it = playerListEntries->find(targetPlayer.actorNumber);
  if (it != playerListEntries->end() && it->second) {
    // A change that does not include the ready property leaves the row as it is.
    if (const bool* ready = engine::FindRoomProperty<bool>(changedProps, kReadyKey))
      it->second->SetPlayerReady(*ready);
  }
  RefreshStartButton();
}
