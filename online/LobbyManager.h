#pragma once
// The menu's online lobby: connects to the room service, lists the open rooms, creates and
// joins rooms of two, shows who is in the room and, once the second player arrives, has the
// master close and hide the room and load "MapWaves" for both.
//
// It listens to one RoomClient (the main one unless SetClient gives another, as tests do) and
// never connects anywhere unless its Start runs. Every scene reference may be missing: the
// room-service side of each operation still runs.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "online/PlayerListEntry.h"
#include "online/RoomListEntry.h"
#include "online/RoomListener.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/InputField.h"
#include "platform/render/Text.h"
#include "platform/rooms/RoomClient.h"

class LobbyManager : public engine::Component, public RoomListener {
 public:
  using Panel = engine::Ref<engine::GameObject>;

  static constexpr const char* kUserNameKey = "UserName";
  static constexpr const char* kReadyKey = "IsPlayerReady";
  static constexpr const char* kLoadedLevelKey = "PlayerLoadedLevel";
  static constexpr const char* kOnlineScene = "MapWaves";
  static constexpr int kMaxPlayers = 2;
  static constexpr int32_t kPlayerTtlMs = 10000;
  static constexpr int kOnlinePage = 900;  // the menu's online-mode entry
  // Alone this long (plus up to a second more, by room number) in a room made after a failed
  // random join, the lobby tries the random join again: two players who asked at the same
  // moment both found no room, made one each, and would otherwise wait for ever.
  static constexpr float kQuickRetrySeconds = 3.0f;

  // The six lobby panels; SetActivePanel shows the one whose object name it is given.
  Panel LoginPanel, SelectionPanel, CreateRoomPanel, JoinRandomRoomPanel, RoomListPanel,
      InsideRoomPanel;
  engine::Ref<engine::Text> NameLobby;
  engine::Ref<engine::InputField> PlayerNameInput;
  engine::Ref<engine::InputField> RoomNameInputField;
  engine::Ref<engine::InputField> EnterRoomName;
  Panel RoomListContent;
  // Object templates of the two list rows (empty: no rows are shown).
  std::string RoomListEntryPrefab;
  std::string PlayerListEntryPrefab;
  Panel StartGameButton;

  // Where the room service is; unset: GRIMHOLD_ROOMS, else the default loopback server.
  std::optional<engine::RoomConnectSettings> ConnectSettings;
  // Connect at the first frame (off: only when OnLoginButtonClicked runs, as the menu does when
  // its online page opens).
  bool LoginOnStart = true;
  // Reveals the menu's online-mode entry once connected (the menu's OpenWaveMode).
  std::function<void(int idMenu)> OpenWaveMode;

  std::map<std::string, engine::RoomListEntry> cachedRoomList;
  std::map<std::string, engine::Ref<::RoomListEntry>> roomListEntries;
  std::optional<std::map<int32_t, engine::Ref<PlayerListEntry>>> playerListEntries;
  std::string roomName;

  LobbyManager() = default;
  // SetClient: the client to use instead of the main one; call before the component wakes (or
  // any time: it moves its callback registration along).

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Button operations.
  void OnLoginButtonClicked();
  void OnCreateRoomButtonClicked();
  void BtnCopyText();
  void OnJoinNameRoomButtonClicked();
  void OnJoinRandomRoomButtonClicked();
  void OnRoomListButtonClicked();
  void OnBackButtonClicked();
  void OnLeaveGameButtonClicked();
  void OnStartGameButtonClicked();
  void LocalPlayerPropertiesUpdated();
  void SetActivePanel(const std::string& activePanel);

  bool CheckPlayersReady() const;

  void UpdateCachedRoomList(const std::vector<engine::RoomListEntry>& roomList);
  void UpdateRoomListView();
  void ClearRoomListView();

  // Room-service callbacks.
  void OnConnectedToMaster() override;
  void OnRoomListUpdate(const std::vector<engine::RoomListEntry>& roomList) override;
  void OnLeftLobby() override;
  void OnCreateRoomFailed(engine::RoomError code, const std::string& message) override;
  void OnJoinRoomFailed(engine::RoomError code, const std::string& message) override;
  void OnJoinRandomFailed(engine::RoomError code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const engine::RoomPlayer& newPlayer) override;
  void OnPlayerLeftRoom(const engine::RoomPlayer& otherPlayer) override;
  void OnMasterClientSwitched(const engine::RoomPlayer& newMasterClient) override;
  void OnPlayerPropertiesUpdate(const engine::RoomPlayer& targetPlayer,
                                const engine::RoomProperties& changedProps) override;

 private:
  void RefreshStartButton();
  void StartOnlineMap();
  void RetryQuickGameIfAlone(const std::string& room);
  bool rejoinRandom_ = false;  // the room was left to try the random join again
  PlayerListEntry* MakePlayerEntry(const engine::RoomPlayer& player);
  static void DestroyView(engine::Component* view);
};
