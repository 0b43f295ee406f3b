/*
 * Steps the swing on the owner's client only and sends each blow as a call; Shoot then arms the
 * hand, under the owner's user id if there is one.
 */
#include "online/MPGunHands.h"

#include "online/MPGameSlots.h"
#include "online/MPPlayer.h"
#include "online/WaveProtocol.h"

void MPGunHands::DrawAmmoInfo() {
  if (::MPGameSlots* s = MPGameSlots.get()) s->SetDataCurrentMainWeapon(0, 0, 0, true);
}

void MPGunHands::FixedUpdate() {
  if (Mine()) StepSwing([p = Owner()] { return p->FireHeld(); });
}

void MPGunHands::Swing() { CallAll(wire::Shoot); }

void MPGunHands::Shoot() {
  if (MPPlayer* p = Owner())
    ArmHand(p->OwnerUserId);
  else
    ArmHand();
}
