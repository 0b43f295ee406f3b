#pragma once
// One row of the room's player list: the player's name and ready state. Only the local
// player's row shows its ready button; pressing it flips the "IsPlayerReady" property of the
// local player and tells the lobby (OnReadyToggled) so the master can refresh its start button.
//
// Every reference may be missing; the row then only keeps its data.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/Text.h"
#include "platform/rooms/RoomClient.h"

class PlayerListEntry : public engine::Component {
 public:
  static constexpr const char* kReadyKey = "IsPlayerReady";

  engine::Ref<engine::Text> PlayerNameText;
  engine::Ref<engine::Button> PlayerReadyButton;
  engine::Ref<engine::Text> PlayerReadyText;         // the button's label
  engine::Ref<engine::GameObject> PlayerReadyImage;  // shown while the player is ready

  // The lobby sets these before Initialize (null client: the main one).
  engine::RoomClient* Client = nullptr;
  std::function<void()> OnReadyToggled;

  void Awake() override;
  void Initialize(int32_t playerId, const std::string& playerName);
  void SetPlayerReady(bool playerReady);
  void OnPlayerReadyButtonClicked();

  int32_t PlayerId() const { return ownerId_; }
  const std::string& PlayerName() const { return playerName_; }
  bool IsPlayerReady() const { return isPlayerReady_; }
  bool IsLocal() const;

 private:
  engine::RoomClient& Net() const { return Client ? *Client : engine::RoomClient::Main(); }

  int32_t ownerId_ = 0;
  std::string playerName_;
  bool isPlayerReady_ = false;
  bool wired_ = false;
};
