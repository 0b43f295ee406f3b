/*
 * Fills one room row and asks the client to join the stored room when its button is pressed. Awake
 * connects the button once, guarded by wired_.
 */
#include "online/RoomListEntry.h"

void RoomListEntry::Awake() {
  if (JoinRoomButton && !wired_) {
    wired_ = true;
    // The button may outlive the row for a frame: check the row is still there.
    engine::Ref<RoomListEntry> self(this);
    JoinRoomButton->onClick.AddListener([self] {
      if (self) self->OnJoinRoomButtonClicked();
    });
  }
}

void RoomListEntry::Initialize(const std::string& name, int currentPlayers, int maxPlayers) {
  roomName_ = name;
  currentPlayers_ = currentPlayers;
  maxPlayers_ = maxPlayers;
  if (RoomNameText) RoomNameText->text = name;
  if (RoomPlayersText)
    RoomPlayersText->text = std::to_string(currentPlayers) + " / " + std::to_string(maxPlayers);
}

void RoomListEntry::OnJoinRoomButtonClicked() {
  // Before Initialize the row has no room name, so a press does nothing.
  if (roomName_.empty()) return;
  engine::RoomClient& client = Client ? *Client : engine::RoomClient::Main();
  client.JoinRoom(roomName_);
}
