#include "combat/CombatTemplates.h"

#include "combat/Enemy.h"
#include "combat/EnemyTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using engine::GameObject;

namespace {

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
    EnemyTemplate t = row;
    engine::Templates::Register(t.Name, [t](GameObject& go) {
      go.tag = "Enemy";
      auto* rb = go.AddComponent<engine::Rigidbody2D>();
      rb->SetMass(t.mass);
      rb->SetLinearDamping(t.linearDamping);
      rb->SetFixedRotation(true);  // facing is the Enemy's business, not the contacts'
      go.AddComponent<engine::CircleCollider2D>(t.radius);
      auto* agent = go.AddComponent<engine::NavAgent>();
      agent->maxSpeed = t.Speed;
      agent->separationRadius = t.radius * 2 + 1;
      go.AddComponent<engine::AudioSource>();
      Picture(go, t.sprite, t.size, kLayerEnemies);
      auto* e = go.AddComponent<Enemy>();
      e->curHp = e->maxHp = t.Hp;
      e->Speed = t.Speed;
      e->Damage.Value = t.Damage;
      e->AttackDist = t.AttackDistance;
      e->AttackRate = t.AttackRate;
      e->BoolEnemy = t.BoolEnemy == 1 ? TypeEnemy::Boss : TypeEnemy::Enemy;
      e->blood = t.blood;
      e->hitSound = t.hitSound;
    });
  }
}

void CombatTemplates::RegisterEffects() {
  engine::Templates::Register("Blood", [](GameObject& go) {
    Picture(go, "sprites/combat/blood.svg", 14, kLayerGroundEffects);
  });
  engine::Templates::Register("Explosion", [](GameObject& go) {
    Picture(go, "sprites/combat/explosion.svg", 60, kLayerBlasts);
  });
}

void CombatTemplates::RegisterAll() {
  RegisterEffects();
  RegisterEnemies();
}
