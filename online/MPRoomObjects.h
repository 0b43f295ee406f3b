#pragma once
// The room's networked objects on the online map: once the map has loaded, each client creates
// its own player through the room (the room keeps the creation and replays it to the other
// client), and every creation that arrives becomes a player object here: the own one with the
// camera, the sticks and the display wired to it, the other's as a copy. A copy goes when its
// owner leaves the room, so the remaining player plays on alone.
#include <functional>
#include <map>

#include "online/RoomListener.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/rooms/RoomClient.h"

class MPPlayer;

class MPRoomObjects : public engine::Component, public RoomListener {
 public:
  // Where each actor's player starts (actor 1 at index 0 ...); more actors reuse the last.
  std::vector<engine::Vector2> Starts;
  engine::Ref<engine::GameObject> PlayersParent;
  // Wires an own player to the scene's camera, sticks and display.
  std::function<void(MPPlayer& own)> OnOwnPlayer;
  // Wires any player (own or copy) to the scene's tag canvas and director.
  std::function<void(MPPlayer& player)> OnAnyPlayer;

  std::map<int32_t, engine::Ref<engine::GameObject>> Objects;  // by view id

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnNetworkInstantiate(const engine::RoomObjectInfo& object) override;
  void OnNetworkDestroy(int32_t viewId) override;
  void OnPlayerLeftRoom(const engine::RoomPlayer& player) override;

  MPPlayer* Own() const;

 private:
  bool created_ = false;
};

// Registers the "MPPlayer" template.
void RegisterMPPlayerTemplate();
