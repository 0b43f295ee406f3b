/*
 * Turns the objects of a Tiled map into game objects. RegisterDefenseMapTypes binds each type name
 * to a builder, which receives an object and the map's data for it, then adds what the type needs,
 * such as colliders, game components and a picture. Properties missing from the map fall back to
 * the defaults in the builders. The registrations must be in place before the map is loaded, and
 * Prop also needs its templates registered by then.
 */
#include "defense/DefenseMapTypes.h"

#include <algorithm>
#include <cmath>

#include "combat/CameraSizeUP.h"
#include "combat/Gate.h"
#include "combat/LineOutMap.h"
#include "combat/Structure.h"
#include "defense/Core.h"
#include "defense/DefenseTemplates.h"
#include "defense/LevelNextTrigger.h"
#include "defense/LevelPad.h"
#include "defense/PlaceSpawnTower.h"
#include "defense/SpawnEnemyPlace.h"
#include "defense/StoreBox.h"
#include "defense/TowerPlaceMarker.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/maps/TiledMap.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Color.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::MapObject;
using engine::TiledMap;
using engine::Vector2;

namespace {

// Drawing layers of the map, under combat's props (5) and actors.
constexpr int kLayerGround = 0;
constexpr int kLayerPath = 1;
constexpr int kLayerMarks = 2;
constexpr int kLayerWalls = 3;
// Above the combat props at 5, so cores and supply boxes are drawn over them.
constexpr int kLayerCores = 6;

const char* kArt = "sprites/defense/";

engine::SpriteRenderer* Picture(GameObject& go, const std::string& file, Vector2 size, int layer,
                                Color color = Color::White()) {
  auto* sr = go.AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Load(std::string(kArt) + file);
  sr->size = size;
  sr->sortingLayer = layer;
  sr->color = color;
  return sr;
}

void Wall(GameObject& go, const MapObject& o) {
  go.AddComponent<engine::BoxCollider2D>(o.size);
  Picture(go, "wall.svg", o.size, kLayerWalls);
}

void StructureObject(GameObject& go, const MapObject& o) {
  go.AddComponent<engine::BoxCollider2D>(o.size);
  go.AddComponent<Structure>()->NameStructure = o.GetString("NameStructure", "Structure");
  Picture(go, "sandbags.svg", o.size, kLayerWalls);
}

void OutMap(GameObject& go, const MapObject& o) {
  go.tag = "OutMap";
  auto* edge = go.AddComponent<engine::EdgeCollider2D>(o.points);
  auto* line = go.AddComponent<engine::LineRenderer>();
  // The line uses the object's own space, as the collider's points do, so the two stay together.
  line->useWorldSpace = false;
  line->SetWidth(3);
  line->SetColor(Color::Hex(0x3e2914));
  line->sortingOrder = 1;
  line->sortingLayer = kLayerWalls;
  auto* drawer = go.AddComponent<LineOutMap>();
  drawer->edgeCollider = edge;
  drawer->lineRenderer = line;
}

void Trigger(GameObject& go, const MapObject& o) {
  // An ellipse becomes a circle over its longer side: 60 by 40 gives radius 30. A rectangle keeps
  // its own size as the trigger, but its picture is still a square with the longer side.
  float d = std::max(o.size.x, o.size.y);
  if (o.shape == engine::MapShape::Ellipse)
    go.AddComponent<engine::CircleCollider2D>(d / 2)->SetTrigger(true);
  else
    go.AddComponent<engine::BoxCollider2D>(o.size)->SetTrigger(true);
  go.AddComponent<LevelNextTrigger>()->ForLevel = o.GetInt("ForLevel", 0);
  Picture(go, "trigger_pad.svg", {d, d}, kLayerMarks);
  go.AddComponent<LevelPad>();
}

void Spawn(GameObject& go, const MapObject& o) {
  go.AddComponent<SpawnEnemyPlace>()->SpawnForLevel = o.GetInt("SpawnForLevel", 0);
  Picture(go, "spawn_hole.svg", {26, 20}, kLayerMarks);
}

void CoreObject(GameObject& go, const MapObject& o) {
  go.tag = "Core";
  auto* core = go.AddComponent<Core>();
  // Core::Awake copies Hp into MaxHp, so these values must be in place before it runs; otherwise
  // health percentages are taken against the default 1000.
  core->CoreAtLevel = o.GetInt("CoreAtLevel", 0);
  core->Hp = o.GetFloat("Hp", 1000);
  core->MainCore = o.GetBool("MainCore", false);
  // Radius 16 under a picture 38 wide and 13 under one 30 wide, so the collider ends slightly
  // inside the picture's edge.
  go.AddComponent<engine::CircleCollider2D>(core->MainCore ? 16.0f : 13.0f);
  go.AddComponent<engine::AudioSource>();
  float size = core->MainCore ? 38 : 30;
  Picture(go, core->MainCore ? "core_main.svg" : "core.svg", {size, size}, kLayerCores);
}

void TowerPlace(GameObject& go, const MapObject& o) {
  auto* place = go.AddComponent<PlaceSpawnTower>();
  place->TypeTower = o.GetString("TypeTower");
  place->CanPlaceAtLevel = o.GetInt("CanPlaceAtLevel", 0);
  place->InSpecialSpawnSlot = o.GetBool("InSpecialSpawnSlot", false);
  engine::NewObject("SpawnPoint", &go);  // first child: the built tower's parent
  go.AddComponent<engine::BoxCollider2D>(Vector2(26, 26))->SetTrigger(true);
  Picture(go, "tower_place.svg", {26, 26}, DefenseTemplates::kLayerPlaces,
          TowerPlaceColor(place->TypeTower, place->InSpecialSpawnSlot));
  go.AddComponent<TowerPlaceMarker>()->usable =
      TowerPlaceColor(place->TypeTower, place->InSpecialSpawnSlot);
}

void GateObject(GameObject& go, const MapObject& o) {
  Vector2 slide(o.GetFloat("SlideX", 1), o.GetFloat("SlideY", 0));
  // A length of 1 makes kClosedDistance below the real distance to the cover, whatever numbers the
  // map holds.
  slide = slide.Normalized();
  // With both slide values 0 there is no direction to keep, so the gate takes +x.
  if (slide == Vector2()) slide = {1, 0};
  // Tiled's y runs down.
  slide.y = -slide.y;
  float length = std::max(o.size.x, o.size.y), thickness = std::min(o.size.x, o.size.y);
  float margin = o.GetFloat("ZoneMargin", 40);
  // The zone grows only across the door, by the margin on both sides: with margin 40, a door of 80
  // by 20 gets a zone of 80 by 100, and one of 20 by 80 gets 100 by 80. A square door counts as
  // lying along x.
  bool alongX = o.size.x >= o.size.y;
  Vector2 zone =
      alongX ? Vector2(o.size.x, o.size.y + 2 * margin) : Vector2(o.size.x + 2 * margin, o.size.y);
  go.AddComponent<engine::BoxCollider2D>(zone)->SetTrigger(true);
  auto* gate = go.AddComponent<Gate>();
  gate->OpenOnLevel = o.GetInt("OpenOnLevel", 0);
  gate->AutoOpenWhenLevelComplete = o.GetBool("AutoOpenWhenLevelComplete", false);
  gate->Speed_open = o.GetFloat("Speed_open", 1);
  gate->ZoneTrigger = &go;

  GameObject* cover = engine::NewObject("GateCover", &go);
  cover->transform()->SetPosition(go.transform()->position2D() + slide * Gate::kClosedDistance);
  GameObject* leaf = engine::NewObject("GateMove", &go);
  leaf->transform()->SetPosition(go.transform()->position2D());
  // The leaf has its length along its own y, and this turn points that y along the slide: slide
  // (1, 0) gives 0 - 90 = -90 degrees. The map's slide must therefore run along the door's longer
  // side; a door of 20 by 80 needs SlideX 0 and SlideY 1 or -1, or its leaf lies across the
  // opening.
  leaf->transform()->SetRotation(engine::Atan2(slide.y, slide.x) * engine::kRad2Deg - 90);
  leaf->AddComponent<engine::BoxCollider2D>(Vector2(thickness, length));
  // Under the walls: an open leaf slides into the wall beside its door.
  Picture(*leaf, "gate_leaf.svg", {thickness, length}, kLayerMarks);
  gate->GateCover = cover;
  gate->GateMove = leaf;
}

void SupplyBox(GameObject& go, const MapObject& o) {
  auto* box = go.AddComponent<StoreBox>();
  // The clamp keeps the cast within 0 to 2: a map value of 7 becomes 2 and -3 becomes 0.
  box->type = static_cast<StoreBox::StoreType>(std::clamp(o.GetInt("type", 0), 0, 2));
  box->pickups = {"HealthPickup"};
  go.AddComponent<engine::BoxCollider2D>(Vector2(20, 20));
  Picture(go, "supply_box.svg", {22, 22}, kLayerCores);
}

void CameraZone(GameObject& go, const MapObject& o) {
  go.AddComponent<engine::BoxCollider2D>(o.size)->SetTrigger(true);
  auto* zone = go.AddComponent<CameraSizeUP>();
  // The component's own value is the fallback here, so a map without the property changes nothing.
  zone->SizeCameraMax = o.GetInt("SizeCameraMax", zone->SizeCameraMax);
  zone->triggerOpen = o.GetBool("triggerOpen", false);
  zone->triggerExit = o.GetBool("triggerExit", false);
}

void Prop(GameObject& go, const std::string& templateName) {
  // An unknown name leaves the map object without its prop and writes a log line instead of
  // stopping the load.
  if (!engine::Templates::Has(templateName)) {
    engine::Log::Error("Map prop template \"" + templateName + "\" is not registered");
    return;
  }
  engine::Instantiate(templateName, go.transform()->position2D(), go.transform()->rotation(), &go);
}

void Ground(GameObject& go, const MapObject& o, const char* file, int layer) {
  Picture(go, file, o.size, layer);
}

}  // namespace

Color TowerPlaceColor(const std::string& type, bool special) {
  // Tested first, so a special place has this colour whatever its type; a type not listed below
  // ends up white.
  if (special) return Color::Hex(0xffd166);
  if (type == "LowTower") return Color::Hex(0x9be7a0);
  if (type == "MiddleTower") return Color::Hex(0x9fd3ff);
  if (type == "RangeTower") return Color::Hex(0xd9a8ff);
  return Color::White();
}

void RegisterDefenseMapTypes() {
  TiledMap::RegisterType("Wall", Wall);
  TiledMap::RegisterType("Structure", StructureObject);
  TiledMap::RegisterType("OutMap", OutMap);
  TiledMap::RegisterType("Floor", [](GameObject& go, const MapObject& o) {
    Ground(go, o, "floor.svg", kLayerGround);
  });
  TiledMap::RegisterType(
      "Path", [](GameObject& go, const MapObject& o) { Ground(go, o, "path.svg", kLayerPath); });
  TiledMap::RegisterType("LevelTrigger", Trigger);
  TiledMap::RegisterType("SpawnPlace", Spawn);
  TiledMap::RegisterType("Core", CoreObject);
  TiledMap::RegisterType("TowerPlace", TowerPlace);
  TiledMap::RegisterType("Gate", GateObject);
  TiledMap::RegisterType("SupplyBox", SupplyBox);
  TiledMap::RegisterType("CameraZone", CameraZone);
  TiledMap::RegisterType("Barrel", [](GameObject& go, const MapObject&) { Prop(go, "Barrel"); });
  // Kind names the template to create, Pumpkin when the map gives none.
  TiledMap::RegisterType("Crate", [](GameObject& go, const MapObject& o) {
    Prop(go, o.GetString("Kind", "Pumpkin"));
  });
  // Builds nothing: the scene passes this name to LoadRoundMap and takes the start position from
  // the result.
  TiledMap::RegisterType("PlayerStart", [](GameObject&, const MapObject&) {});
}
