/*
 * Collects magnetisable objects in range each fixed step, then pulls the collected ones closer
 * until a collision ends the pull. The started flag keeps an object from being listed twice; the
 * complete flag makes the next step drop it.
 */
#include "combat/GrabberLoot.h"

#include "combat/ILoot.h"
#include "combat/IMagnetize.h"
#include "foundation/Lib.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

using engine::Vector2;

void GrabberLoot::FixedUpdate() {
  auto found = Lib::FindInRadius(transform()->position2D(), RadiusMagnitize);
  // Cleared first so that a search without a result leaves no raw pointers from the step before.
  NearGo.clear();
  if (found) NearGo = std::move(*found);
  for (engine::GameObject* o : NearGo) {
    auto* m = o->GetComponent<IMagnetize>();
    if (!m || m->StartedMagnetize()) continue;
    GrabbingGo.emplace_back(o);
    m->SetStartedMagnetize(true);
  }
  Vector2 to = transform()->position2D();
  for (size_t i = 0; i < GrabbingGo.size();) {
    engine::GameObject* o = GrabbingGo[i].get();
    IMagnetize* m = o && !o->IsDestroying() ? o->GetComponent<IMagnetize>() : nullptr;
    // Taken (or gone another way): out of the list, and the walk goes on with the next one.
    if (!m || m->MagnetizeComplete()) {
      GrabbingGo.erase(GrabbingGo.begin() + static_cast<long>(i));
      continue;
    }
    m->SetMagnetizeSpeed(m->MagnetizeSpeed() + m->MagnetizeAcceleration());
    Vector2 p = o->transform()->position2D();
    Vector2 d = to - p;
    float dist = d.Length(), step = m->MagnetizeSpeed();
    // The last step lands exactly on the target instead of passing it: at speed 3, an object 12
    // away covers a quarter of the gap, one 2 away arrives.
    Vector2 next = dist <= step ? to : p + d * (step / dist);
    o->transform()->SetPosition(engine::Vector3(next, 0));
    ++i;
  }
}

void GrabberLoot::OnCollisionEnter2D(engine::Collision2D& collision) {
  engine::GameObject* o = collision.gameObject;
  if (!o) return;
  if (auto* loot = o->GetComponent<ILoot>()) loot->GetLoot(GameLoot.get());
  if (auto* m = o->GetComponent<IMagnetize>()) {
    m->SetMagnetizeComplete(true);
    o->SetActive(false);
  }
}
