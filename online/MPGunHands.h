#pragma once
// The online fists (Fists). The owner swings them; each swing is the remote call Shoot through
// the fists' view, which arms the swinging hand on every client. The swing state streams from the
// owner to the copies.
#include "combat/Fists.h"
#include "online/MPWeapon.h"

class MPGunHands : public Fists, public MPWeapon {
 public:
  void FixedUpdate() override;
  void OnDestroy() override { ReleaseView(); }

  void Shoot();
  void DrawAmmoInfo();

 protected:
  void Swing() override;
};
