/*
 * Binds template names to builder functions that assemble an object from components when one is
 * instantiated. Registration itself creates no objects: each data row is copied into its builder,
 * which fills in the component fields later. Changed data therefore reaches new objects after the
 * templates are registered again, and objects already built keep their numbers.
 */
#include "combat/CombatTemplates.h"

#include "combat/Barrel.h"
#include "combat/Enemy.h"
#include "combat/EnemyTable.h"
#include "combat/ItemCrash.h"
#include "combat/ItemSpawn.h"
#include "combat/Loot.h"
#include "combat/Pickup.h"
#include "combat/PropTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using engine::GameObject;

namespace {

// Draws the sprite as a square of side size, in world units apart from the collider, whose radius
// or corners the builders set separately.
engine::SpriteRenderer* Picture(GameObject& go, const std::string& path, float size, int layer) {
  auto* sr = go.AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Load(path);
  sr->size = {size, size};
  sr->sortingLayer = layer;
  return sr;
}

}  // namespace

void CombatTemplates::RegisterEnemies() {
  for (const EnemyTemplate& row : EnemyTable::All()) {
    // The builder runs long after this loop, so it holds its own copy of the row instead of a
    // reference into the table.
    EnemyTemplate t = row;
    engine::Templates::Register(t.Name, [t](GameObject& go) {
      go.tag = "Enemy";
      auto* rb = go.AddComponent<engine::Rigidbody2D>();
      rb->SetMass(t.mass);
      rb->SetLinearDamping(t.linearDamping);
      rb->SetFixedRotation(true);  // facing is the Enemy's business, not the contacts'
      go.AddComponent<engine::CircleCollider2D>(t.radius);
      // Enemy::Awake looks for a NavAgent on the same object, so the agent is added before the
      // Enemy.
      auto* agent = go.AddComponent<engine::NavAgent>();
      agent->maxSpeed = t.Speed;
      // Room for two bodies side by side plus one unit: a radius of 6 gives 13.
      agent->separationRadius = t.radius * 2 + 1;
      agent->crowdRadius = t.radius;  // enemies make way for each other, not Box2D
      agent->stoppingDistance = t.stoppingDistance;
      go.AddComponent<engine::AudioSource>();
      Picture(go, t.sprite, t.size, kLayerEnemies);
      auto* e = go.AddComponent<Enemy>();
      // Both are set together so that an enemy starts at full health.
      e->curHp = e->maxHp = t.Hp;
      e->Speed = t.Speed;
      e->Damage.Value = t.Damage;
      e->AttackDist = t.AttackDistance;
      e->AttackRate = t.AttackRate;
      // 1 marks a boss and any other number an ordinary enemy; Enemy::Die chooses the reward by
      // this.
      e->BoolEnemy = t.BoolEnemy == 1 ? TypeEnemy::Boss : TypeEnemy::Enemy;
      e->blood = t.blood;
      e->hitSound = t.hitSound;
    });
  }
}

// Neither template limits its own life: whoever creates the effect sets that, as
// CombatEffects::Spawn does with its lifetime.
void CombatTemplates::RegisterEffects() {
  engine::Templates::Register("Blood", [](GameObject& go) {
    Picture(go, "sprites/combat/blood.svg", 14, kLayerGroundEffects);
  });
  engine::Templates::Register("Explosion", [](GameObject& go) {
    Picture(go, "sprites/combat/explosion.svg", 60, kLayerBlasts);
  });
}

void CombatTemplates::RegisterProps() {
  const PropsFile& props = PropTable::Get();
  if (PropTable::HasBarrel()) {
    BarrelStats b = props.Barrel;
    engine::Templates::Register("Barrel", [b](GameObject& go) {
      go.tag = "Barrel";
      go.AddComponent<engine::CircleCollider2D>(b.radius);
      go.AddComponent<engine::AudioSource>();
      Picture(go, b.sprite, b.size, kLayerProps);
      // Health, radius and force come from the data; the two damage records, the effect and the
      // sounds keep the defaults of the Barrel class.
      auto* barrel = go.AddComponent<Barrel>();
      barrel->hpBarrel = b.hpBarrel;
      barrel->explosionRadius = b.explosionRadius;
      barrel->explosionForce = b.explosionForce;
    });
  }
  for (const CrateStats& row : props.Crates) {
    CrateStats c = row;
    std::vector<std::string> candy = props.CandyTemplates;
    engine::Templates::Register(c.Name, [c, candy](GameObject& go) {
      go.tag = "EventItem";
      // Half the side of the square collider, which covers 80% of the picture's width: a size of
      // 20 gives h = 8 and a box 16 wide.
      float h = c.size * 0.4f;
      go.AddComponent<engine::PolygonCollider2D>(
          std::vector<engine::Vector2>{{-h, -h}, {h, -h}, {h, h}, {-h, h}});
      go.AddComponent<engine::AudioSource>();
      Picture(go, c.sprite, c.size, kLayerProps);
      auto* crate = go.AddComponent<ItemCrash>();
      crate->type = static_cast<TypeItem>(c.type);
      crate->Candy = candy;
      // Graves and cauldrons take a single crash entry, the first; pumpkins take the whole list.
      // The test for an empty list is needed because front() on one is undefined.
      std::string crash = c.crash.empty() ? "" : c.crash.front();
      switch (crate->type) {
        case TypeItem::Pumpkin:
          crate->CrashPumpkin = c.crash;
          crate->EffectHit_Pumpkin = c.hitEffect;
          break;
        case TypeItem::Grave:
          crate->CrashGrave = crash;
          crate->EffectHit_Grave = c.hitEffect;
          break;
        case TypeItem::Cauldron:
          crate->CrashCauldron = crash;
          crate->EffectHit_Cauldron = c.hitEffect;
          break;
      }
      go.AddComponent<ItemSpawn>()->СhanceSpawn = c.ChanceSpawn;
    });
  }
  for (const PickupStats& row : props.Pickups) {
    PickupStats p = row;
    engine::Templates::Register(p.Name, [p](GameObject& go) {
      go.tag = "Pickup";
      auto type = static_cast<PickupType>(p.type);
      // Other pickups get neither a body nor Loot, just the collider, picture and Pickup added
      // below.
      if (type == PickupType::Candy) {
        // Candy scatters from crates and is pulled in by the loot grabber.
        auto* rb = go.AddComponent<engine::Rigidbody2D>();
        rb->SetLinearDamping(4);
        rb->SetMass(0.1f);
        go.AddComponent<Loot>();
      }
      go.AddComponent<engine::CircleCollider2D>(p.radius);
      Picture(go, p.sprite, p.size, kLayerLoot);
      go.AddComponent<Pickup>()->type = type;
    });
  }
}

// The order is free: enemies and barrels name their effects by string, and the name is looked up
// when the effect is spawned.
void CombatTemplates::RegisterAll() {
  RegisterEffects();
  RegisterEnemies();
  RegisterProps();
}
