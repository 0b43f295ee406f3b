#pragma once
// The battle page's online waves part: the online loadout page (GameMode3) with the state of the
// connection, and the online panels the lobby drives (choose, play with a friend, the room made,
// join by code, quick game). The lobby connects when the loadout page opens, never on a mere
// visit of the menu; a connection that gets no answer gives up after a few seconds with a line
// that says so and a retry button.
#include <chrono>
#include <string>

#include "online/LobbyManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/rooms/RoomClient.h"

class UIMenu;
namespace engine {
class Text;
}

class OnlineWavesStatus : public engine::Component, public engine::IRoomCallbacks {
 public:
  float ConnectTimeout = 6;  // seconds on the wall clock

  engine::Ref<LobbyManager> Lobby;
  engine::Ref<UIMenu> Menu;
  engine::Ref<engine::Text> StatusText;
  engine::Ref<engine::GameObject> RetryButton;

  ~OnlineWavesStatus() override;
  // The loadout page has opened: connect (or reveal at once when connected already).
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Connect();
  void SetStatus(const std::string& line, bool retry);

  void OnConnectedToMaster() override;
  void OnDisconnected(engine::RoomError code, const std::string& message) override;
  void OnCreateRoomFailed(engine::RoomError code, const std::string& message) override;
  void OnJoinRandomFailed(engine::RoomError code, const std::string& message) override;
  void OnJoinedRoom() override;

 private:
  void Listen(bool on);
  bool listening_ = false;
  bool waiting_ = false;
  bool timedOut_ = false;
  std::chrono::steady_clock::time_point deadline_{};
};

// Builds GameMode3's contents and the online panels under the battle page, and the lobby.
void BuildOnlineWaves(UIMenu& menu, engine::GameObject* battle, engine::GameObject* gameMode3);
