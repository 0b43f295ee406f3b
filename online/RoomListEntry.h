#pragma once
// One row of the lobby's room list: the room's name and "players / maximum"; its join button
// asks the room service to join that room.
//
// Every reference may be missing; the row then only keeps its data.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/Text.h"
#include "platform/rooms/RoomClient.h"

class RoomListEntry : public engine::Component {
 public:
  engine::Ref<engine::Text> RoomNameText;
  engine::Ref<engine::Text> RoomPlayersText;
  engine::Ref<engine::Button> JoinRoomButton;

  // The client the join goes through; the lobby sets it before Initialize (null: the main one).
  engine::RoomClient* Client = nullptr;

  void Awake() override;
  void Initialize(const std::string& name, int currentPlayers, int maxPlayers);
  void OnJoinRoomButtonClicked();

  const std::string& RoomName() const { return roomName_; }
  int CurrentPlayers() const { return currentPlayers_; }
  int MaxPlayers() const { return maxPlayers_; }

 private:
  std::string roomName_;
  int currentPlayers_ = 0;
  int maxPlayers_ = 0;
  bool wired_ = false;
};
