#include "online/MPGunHands.h"

#include "combat/RoundDisplay.h"
#include "foundation/SetupGame.h"
#include "online/MPBullet.h"
#include "online/MPGameSlots.h"
#include "online/MPPlayer.h"
#include "online/WaveProtocol.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Input.h"

namespace {
MPPlayer* OwnerOf(const engine::Ref<MPGameSlots>& slots) {
  MPGameSlots* s = slots.get();
  return s ? s->MPPlayer.get() : nullptr;
}
void SetHitBox(engine::GameObject* hand, bool on) {
  if (!hand) return;
  if (auto* c = hand->GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}
}  // namespace

bool MPGunHands::Mine() const {
  MPPlayer* p = OwnerOf(MPGameSlots);
  return p && p->MyPlayer;
}

void MPGunHands::OnDestroy() {
  if (View.viewId)
    if (MPPlayer* p = OwnerOf(MPGameSlots)) p->Client().UnregisterView(View);
}

void MPGunHands::DrawAmmoInfo() {
  if (::MPGameSlots* s = MPGameSlots.get()) s->SetDataCurrentMainWeapon(0, 0, 0, true);
}

void MPGunHands::FixedUpdate() {
  if (!Mine() || SetupGame::Frozen()) return;
  if (handAttack) {
    timeWaitShoot += engine::Time::fixedDeltaTime;
    if (timeWaitShoot >= kSwingTime) {
      SetHitBox(lHands.get(), false);
      SetHitBox(rHands.get(), false);
      timeWaitShoot = 0;
      handAttack = false;
    }
  }
  const MPPlayer* p = OwnerOf(MPGameSlots);
  if (p->move_PC && engine::Input::GetMouseButton(0)) GunFire();
  if (p->move_Android && p->hasShoot) GunFire();
  if (p->move_Android2 && p->hasShootWindow) GunFire();
}

void MPGunHands::GunFire() {
  if (!handAttack) {
    if (MPPlayer* p = OwnerOf(MPGameSlots))
      p->Client().Rpc(View.viewId, wire::Shoot, engine::RoomTarget::All);
    handSwitch = !handSwitch;
  }
  handAttack = true;
}

void MPGunHands::Shoot() {
  engine::GameObject* hand = handSwitch ? lHands.get() : rHands.get();
  if (!hand) return;
  SetHitBox(hand, true);
  if (auto* b = hand->GetComponent<MPBullet>()) {
    b->Damage.Value = kDamage;
    if (MPPlayer* p = OwnerOf(MPGameSlots)) b->Damage.Author = p->OwnerUserId;
  }
  if (auto* anim = hand->GetComponent<engine::Animation>()) anim->Play();
}
