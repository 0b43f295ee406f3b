/*
 * Looks up the weapon's player through its slot logic on each use, so a weapon without one counts
 * as not own, sends nothing and unregisters no view.
 */
#include "online/MPWeapon.h"

#include "online/MPGameSlots.h"
#include "online/MPPlayer.h"

::MPPlayer* MPWeapon::Owner() const {
  ::MPGameSlots* s = MPGameSlots.get();
  return s ? s->MPPlayer.get() : nullptr;
}

bool MPWeapon::Mine() const {
  ::MPPlayer* p = Owner();
  return p && p->MyPlayer;
}

void MPWeapon::CallAll(const char* call) {
  if (::MPPlayer* p = Owner()) p->Client().Rpc(View.viewId, call, engine::RoomTarget::All);
}

void MPWeapon::ReleaseView() {
  if (View.viewId)
    if (::MPPlayer* p = Owner()) p->Client().UnregisterView(View);
}
