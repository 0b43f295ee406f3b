/*
 * Turns the typed objects of a survival map into game objects. RegisterSurvivalMapTypes ties each
 * type name to a handler, which receives the new object and its map data and adds colliders,
 * pictures and controllers from the object's size and properties.
 */
#include "survival/SurvivalMapTypes.h"

#include "combat/TriggerPlayer.h"
#include "defense/DefenseMapTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/maps/TiledMap.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "survival/ChestSurvival.h"
#include "survival/RoofHouseController.h"

namespace {

using engine::GameObject;
using engine::MapObject;
using engine::TiledMap;

constexpr int kLayerChests = 4;
constexpr int kLayerRoofs = 9;  // over the player and the enemies

// The file name is relative to sprites/survival/, and the size is set explicitly, so a roof
// stretches to its map rectangle.
engine::SpriteRenderer* Picture(GameObject& go, const char* file, engine::Vector2 size, int layer) {
  auto* sr = go.AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Load(std::string("sprites/survival/") + file);
  sr->size = size;
  sr->sortingLayer = layer;
  return sr;
}

void Area(GameObject& go, const MapObject& o) {
  go.tag = o.GetString("Tag", "Untagged");
  go.AddComponent<engine::BoxCollider2D>(o.size)->SetTrigger(true);
}

void Chest(GameObject& go, const MapObject& o) {
  auto* chest = go.AddComponent<ChestSurvival>();
  // The member's first letter is a Cyrillic С, while the map property uses a Latin C; typing the
  // member with a Latin letter names something else.
  chest->СhanceSpawn = o.GetFloat("ChanceSpawn", 50);
  chest->GiveLootMin = o.GetInt("GiveLootMin", 1);
  chest->GiveLootMax = o.GetInt("GiveLootMax", 3);
  go.AddComponent<engine::CircleCollider2D>(14.0f)->SetTrigger(true);
  Picture(go, "chest.svg", {24, 24}, kLayerChests);
}

// The roof picture on the house's object, and an inside area the player's presence hides it by.
void Roof(GameObject& go, const MapObject& o) {
  Picture(go, "roof.svg", o.size, kLayerRoofs);
  // The trigger sits on a child of its own, centred on the house, so the house object carries only
  // the picture and the controller.
  GameObject* inside = engine::NewObject("Inside", &go);
  inside->transform()->SetPosition(go.transform()->position2D());
  inside->AddComponent<engine::BoxCollider2D>(o.size)->SetTrigger(true);
  inside->AddComponent<TriggerPlayer>();
  go.AddComponent<RoofHouseController>()->Roof = &go;
}

}  // namespace

void RegisterSurvivalMapTypes() {
  // Comes first, so a type name registered in both places ends up with the survival handler.
  RegisterDefenseMapTypes();  // walls, ground, the boundary, camera zones, barrels and crates
  TiledMap::RegisterType("Area", Area);
  // Spawn markers need no components, so their handlers are empty.
  TiledMap::RegisterType("SurvivalSpawn", [](GameObject&, const MapObject&) {});
  TiledMap::RegisterType("PlayerSpawn", [](GameObject&, const MapObject&) {});
  TiledMap::RegisterType("Chest", Chest);
  TiledMap::RegisterType("Roof", Roof);
}
