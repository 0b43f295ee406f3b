/*
 * Gives a crate a random number of hits by kind, wears it down one point per hit and bursts it on
 * the last. TakeDamage drives the rest: it shows the hit through HitFeedback, lowers curHp and
 * calls Burst once, with DieItem as the latch. Burst branches on the kind, swaps the picture,
 * throws out candy made by MakeCandy and reports the event; the grave branch also asks the scene's
 * FactoryEnemy for an enemy.
 */
#include "combat/ItemCrash.h"

#include "combat/CombatEffects.h"
#include "combat/FactoryEnemy.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Analytics.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using engine::Random;
using engine::Vector2;

// TakeDamage counts down from this draw; until it is made curHp is 0, and at 0 a first hit would
// already burst the crate.
void ItemCrash::Start() {
  switch (type) {
    case TypeItem::Grave:
      curHp = static_cast<float>(Random::RangeInclusive(25, 45));
      break;
    case TypeItem::Cauldron:
      curHp = static_cast<float>(Random::RangeInclusive(13, 22));
      break;
    case TypeItem::Pumpkin:
      curHp = static_cast<float>(Random::RangeInclusive(3, 7));
      break;
  }
}

void ItemCrash::HitFeedback() {
  const std::string* sound = &hitSound_Pumpkin;
  const std::string* effect = &EffectHit_Pumpkin;
  if (type == TypeItem::Grave) {
    sound = &hitSound_Grave;
    effect = &EffectHit_Grave;
  } else if (type == TypeItem::Cauldron) {
    sound = &hitSound_Cauldron;
    effect = &EffectHit_Cauldron;
  }
  CombatEffects::PlayClip(gameObject(), *sound);
  CombatEffects::Spawn(*effect, transform()->position2D(), transform()->rotation(), kHitEffectLife);
}

// The damage value is ignored. A pumpkin that drew 3 goes 3, 2, 1, 0 and bursts on the third hit;
// later hits still play the feedback, but curHp stays at 0 and DieItem blocks a second burst.
void ItemCrash::TakeDamage(const Damage&) {
  if (!Activate) {
    if (type == TypeItem::Pumpkin) HitFeedback();
    return;
  }
  HitFeedback();
  if (curHp > 0) curHp -= 1;
  if (curHp <= 0 && !DieItem) {
    DieItem = true;
    Burst();
  }
}

// The two modes are tested separately, so with neither set nothing is logged.
void ItemCrash::ModeEvent(const std::string& what) {
  if (SetupGame::ModeSurvival) engine::Analytics::LogEvent("event_Survival_" + what, 1);
  if (SetupGame::ModeDefense) engine::Analytics::LogEvent("event_DefenseBase_" + what, 1);
}

// An empty path or a picture that does not load leaves the present sprite in place.
void ItemCrash::ShowPicture(const std::string& path) {
  auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!sr || path.empty()) return;
  if (auto sprite = engine::Sprite::Load(path)) sr->sprite = sprite;
}

// RangeExclusive leaves out the list's size, so the index stays inside it. An empty list gives
// null, which callers must check before using the candy.
engine::GameObject* ItemCrash::MakeCandy(Vector2 at) {
  if (Candy.empty()) return nullptr;
  const std::string& name =
      Candy[static_cast<size_t>(Random::RangeExclusive(0, static_cast<int>(Candy.size())))];
  return engine::Instantiate(name, at, transform()->rotation());
}

void ItemCrash::Burst() {
  Vector2 here = transform()->position2D();
  if (type == TypeItem::Pumpkin) {
    if (!CrashPumpkin.empty())
      ShowPicture(CrashPumpkin[static_cast<size_t>(
          Random::RangeExclusive(0, static_cast<int>(CrashPumpkin.size())))]);
    MakeCandy(here);
    ModeEvent("destroy_Pumpkin");
    return;
  }
  if (type == TypeItem::Grave) {
    Vector2 off(static_cast<float>(Random::RangeInclusive(-80, 79)),
                static_cast<float>(Random::RangeInclusive(-80, 79)));
    int id = Random::RangeInclusive(8, 11);
    if (auto* factory = engine::FindObjectOfType<FactoryEnemy>())
      factory->SpawnEnemy(engine::Vector3(here + off, 0), id, 3000, 80, 20, 25, 1, 600);
    else
      engine::Log::Error("ItemCrash: no FactoryEnemy in the scene for the grave's enemy");
    ShowPicture(CrashGrave);
    // The limit is drawn again on each pass: the loop cannot end before 20 or go past 29, and
    // counts near 29 are rare. For a fixed limit, draw it before the loop.
    for (int made = 0; made < Random::RangeInclusive(20, 29); ++made) {
      Vector2 at = here + Vector2(static_cast<float>(Random::RangeInclusive(-30, 29)),
                                  static_cast<float>(Random::RangeInclusive(-50, 49)));
      Vector2 push(static_cast<float>(Random::RangeInclusive(-30, 29)),
                   static_cast<float>(Random::RangeInclusive(-50, 49)));
      if (engine::GameObject* c = MakeCandy(at))
        if (auto* rb = c->GetComponent<engine::Rigidbody2D>()) rb->AddImpulse(push * 2);
    }
    // The open grave has another outline: a fresh collider around the new picture.
    if (auto* old = gameObject()->GetComponent<engine::PolygonCollider2D>()) {
      // The new box is built from half the sprite's size, measured from its centre; without a
      // renderer it is 16 by 16. A grave that had no polygon collider gets none.
      engine::Destroy(old);
      Vector2 h{8, 8};
      if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) h = sr->size * 0.5f;
      gameObject()->AddComponent<engine::PolygonCollider2D>(
          std::vector<Vector2>{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    }
    ModeEvent("destroy_Grare");
    return;
  }
  // Pumpkins and graves have returned by now, so the rest is for cauldrons.
  ShowPicture(CrashCauldron);
  for (int made = 0; made < Random::RangeInclusive(3, 7); ++made) {
    Vector2 at = here + Vector2(Random::Range(-25, 25), Random::Range(-25, 25));
    Vector2 push(Random::Range(-10, 10), Random::Range(-10, 10));
    if (engine::GameObject* c = MakeCandy(at))
      if (auto* rb = c->GetComponent<engine::Rigidbody2D>()) rb->AddImpulse(push * 2);
  }
  ModeEvent("destroy_Cauldron");
}
