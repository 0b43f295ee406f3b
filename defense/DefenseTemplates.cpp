/*
 * Turns each table row into a builder registered under the row's name; the builder later fits out
 * the GameObject it is handed. Towers become a base with a collider, a head child and gun children
 * under the head, while bullets are a single object. Both builders set their physics layer and
 * renew the collision rules, so objects built after a rules reset still follow them.
 */
#include "defense/DefenseTemplates.h"

#include "combat/TowerBullet.h"
#include "defense/DefenseTable.h"
#include "defense/Tower.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using engine::GameObject;

namespace {

engine::SpriteRenderer* Picture(GameObject& go, const std::string& path, float size, int layer,
                                unsigned tint = 0xffffff) {
  auto* sr = go.AddComponent<engine::SpriteRenderer>();
  // An empty path leaves the renderer without a sprite instead of asking for a load.
  sr->sprite = path.empty() ? nullptr : engine::Sprite::Load(path);
  sr->size = {size, size};
  sr->sortingLayer = layer;
  sr->color = engine::Color::Hex(tint);
  return sr;
}

void BuildTower(GameObject& go, const TowerTemplate& t) {
  go.layer = DefenseTemplates::TowerLayer();
  DefenseTemplates::MeetRules();
  // The collider is a little smaller than the picture: a Size of 24 gives a radius of 10.08
  // against a half width of 12.
  go.AddComponent<engine::CircleCollider2D>(t.Size * 0.42f);
  Picture(go, t.BaseSprite, t.Size, DefenseTemplates::kLayerTowerBase);
  auto* tower = go.AddComponent<Tower>();
  tower->TypeTower = t.TypeTower;
  tower->AttackSpeed = t.AttackSpeed;
  tower->HpCurrent = tower->HpMax = t.Hp;
  tower->RangeVision = t.RangeVision;
  tower->MuzzleFlash = t.MuzzleFlash;

  // The guns hang under the head, so turning it carries the muzzles along while the base picture
  // stays put.
  GameObject* head = engine::NewObject("Head", &go);
  head->layer = go.layer;
  Picture(*head, t.HeadSprite, t.Size * 0.9f, DefenseTemplates::kLayerTowerHead,
          DefenseTable::ParseTint(t.HeadTint));
  tower->Head = head;
  // Barrels side by side at the head's front edge.
  const float spacing = t.Size * 0.22f;
  for (int i = 0; i < t.Guns; ++i) {
    GameObject* gun = engine::NewObject("Gun" + std::to_string(i), head);
    // Centres the row of guns on the head. With Size 24 the spacing is 5.28: one gun stands at 0,
    // two at -2.64 and 2.64, three at -5.28, 0 and 5.28, all 12 units forward.
    float x = (static_cast<float>(i) - static_cast<float>(t.Guns - 1) / 2) * spacing;
    gun->transform()->SetLocalPosition(engine::Vector3(x, t.Size * 0.5f));
    tower->Guns.emplace_back(gun);
  }
}

void BuildBullet(GameObject& go, const TowerBulletTemplate& b) {
  go.layer = DefenseTemplates::TowerProjectileLayer();
  DefenseTemplates::MeetRules();
  // Moved by its own fixed step; a kinematic body lets its trigger meet static things too.
  go.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  // The hit radius comes from the row, apart from the picture's Size: the defaults give a radius
  // of 2 under a picture 6 wide.
  go.AddComponent<engine::CircleCollider2D>(b.Radius)->SetTrigger(true);
  Picture(go, b.Sprite, b.Size, DefenseTemplates::kLayerTowerHead, DefenseTable::ParseTint(b.Tint));
  auto* bullet = go.AddComponent<Bullet>();
  bullet->Speed = b.Speed;
  bullet->MaxLifeTime = b.MaxLifeTime;
  bullet->Damage.Value = b.Damage;
  bullet->BulletBuff = BulletBuff(b.NameBuff, b.ValueBuff);
}

}  // namespace

// The cached number is trusted only while it still carries the name "Tower"; after the layer names
// change it is looked up or claimed again. TowerProjectileLayer() works the same way.
int DefenseTemplates::TowerLayer() {
  static int layer = -1;
  if (layer < 0 || engine::LayerMask::LayerToName(layer) != "Tower")
    layer = engine::LayerMask::NameToLayerOrClaim("Tower", 14);
  return layer;
}

int DefenseTemplates::TowerProjectileLayer() {
  static int layer = -1;
  if (layer < 0 || engine::LayerMask::LayerToName(layer) != "TowerProjectile")
    layer = engine::LayerMask::NameToLayerOrClaim("TowerProjectile", 15);
  return layer;
}

void DefenseTemplates::MeetRules() {
  int tower = TowerLayer(), shot = TowerProjectileLayer();
  engine::Physics2D::IgnoreLayerCollision(tower, shot);
  engine::Physics2D::IgnoreLayerCollision(shot, shot);
}

void DefenseTemplates::RegisterTowers() {
  for (const TowerTemplate& row : DefenseTable::Towers()) {
    // The builder holds its own copy of the row, so a later table reload neither changes it nor
    // leaves it pointing at freed rows.
    TowerTemplate t = row;
    engine::Templates::Register(t.NameTower, [t](GameObject& go) { BuildTower(go, t); });
  }
}

void DefenseTemplates::RegisterBullets() {
  for (const TowerBulletTemplate& row : DefenseTable::Bullets()) {
    TowerBulletTemplate b = row;
    engine::Templates::Register(b.NameType, [b](GameObject& go) { BuildBullet(go, b); });
  }
}

void DefenseTemplates::RegisterAll() {
  RegisterTowers();
  RegisterBullets();
}
