/*
 * Keeps one player's ready state in step with the row's widgets. A press by the local player goes
 * through SetPlayerReady first, then the room property, then the lobby's hook.
 */
#include "online/PlayerListEntry.h"

void PlayerListEntry::Awake() {
  if (PlayerReadyButton && !wired_) {
    wired_ = true;
    // The listener tests its Ref, so a press that comes after the row is gone does nothing.
    engine::Ref<PlayerListEntry> self(this);
    PlayerReadyButton->onClick.AddListener([self] {
      if (self) self->OnPlayerReadyButtonClicked();
    });
  }
}

bool PlayerListEntry::IsLocal() const {
  const engine::RoomClient& net = Net();
  return net.InRoom() && ownerId_ != 0 && net.LocalPlayer().actorNumber == ownerId_;
}

void PlayerListEntry::Initialize(int32_t playerId, const std::string& playerName) {
  ownerId_ = playerId;
  playerName_ = playerName;
  if (PlayerNameText) PlayerNameText->text = playerName;
  // Only the local player can declare itself ready.
  if (PlayerReadyButton && PlayerReadyButton->gameObject())
    PlayerReadyButton->gameObject()->SetActive(IsLocal());
  // Draws the label and image from the state already held, which a SetPlayerReady call before
  // Initialize may have set.
  SetPlayerReady(isPlayerReady_);
}

void PlayerListEntry::SetPlayerReady(bool playerReady) {
  isPlayerReady_ = playerReady;
  if (PlayerReadyText) PlayerReadyText->text = playerReady ? "Ready!" : "Ready?";
  if (PlayerReadyImage) PlayerReadyImage->SetActive(playerReady);
}

void PlayerListEntry::OnPlayerReadyButtonClicked() {
  if (!IsLocal()) return;
  SetPlayerReady(!isPlayerReady_);
  // Sends the value just flipped, so it must follow SetPlayerReady.
  Net().SetLocalPlayerProperties({{kReadyKey, isPlayerReady_}});
  if (OnReadyToggled) OnReadyToggled();
}
