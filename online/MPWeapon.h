#pragma once
// What an online weapon keeps of its player: the slot logic that made it, the weapon's own view
// (registered with the player's client by the slot logic) and the owner its calls go through.
#include "platform/core/Object.h"
#include "platform/rooms/RoomClient.h"

class MPGameSlots;
class MPPlayer;

class MPWeapon {
 public:
  engine::Ref<::MPGameSlots> MPGameSlots;
  engine::RoomView View{0};

 protected:
  ~MPWeapon() = default;
  // The player carrying the weapon, or null.
  ::MPPlayer* Owner() const;
  // The weapon's player is this client's own.
  bool Mine() const;
  // `call` to every client through the weapon's view (this one carries it out at once).
  void CallAll(const char* call);
  // The view leaves the client, as the weapon goes.
  void ReleaseView();
};
