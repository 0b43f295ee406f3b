/*
 * Checks how map text becomes objects in the world: parsing, placing and refusing. One embedded
 * map feeds the first two tests; the first reads the parsed data, the second instantiates it
 * through handlers registered by type. The third feeds malformed input and expects an empty result
 * with a reason. Positions turn from Tiled's y-down pixels, measured from a corner, to y-up units
 * at an object's centre.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/maps/TiledMap.h"

using namespace engine;

namespace {
const char* kMap = R"({
  "width": 40, "height": 30, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal",
  "properties": [{"name": "CompleteAllLevels", "type": "bool", "value": true}],
  "layers": [
    {"type": "tilelayer", "name": "ground", "data": []},
    {"type": "group", "name": "g", "layers": [
      {"type": "objectgroup", "name": "Level", "objects": [
        {"id": 1, "name": "Trigger0", "type": "level trigger", "x": 100, "y": 40, "width": 20,
         "height": 10, "rotation": 0,
         "properties": [{"name": "ForLevel", "type": "int", "value": 0}]},
        {"id": 2, "name": "", "class": "spawn place", "x": 5, "y": 7, "point": true,
         "properties": [{"name": "SpawnForLevel", "type": "int", "value": 3},
                        {"name": "Note", "type": "string", "value": "север"}]},
        {"id": 3, "name": "Wall", "type": "wall", "x": 0, "y": 0, "width": 10, "height": 20,
         "rotation": 90},
        {"id": 4, "name": "Fence", "type": "wall", "x": 10, "y": 10,
         "polyline": [{"x": 0, "y": 0}, {"x": 30, "y": 5}]},
        {"id": 5, "name": "Core", "type": "core", "x": 0, "y": 0, "width": 4, "height": 4,
         "properties": [{"name": "Hp", "type": "float", "value": 2500.5},
                        {"name": "MainCore", "type": "bool", "value": true}]}
      ]}
    ]}
  ]
})";
}  // namespace

TEST(TiledMap, ObjectsComeOutInWorldUnitsWithTheirProperties) {
  std::string error;
  auto map = TiledMap::Parse(kMap, &error);
  ASSERT_TRUE(map) << error;
  // 40 by 30 tiles of 16 units each: 640 by 480.
  EXPECT_EQ(map->WorldSize(), (Vector2{640, 480}));
  ASSERT_EQ(map->layers.size(), 1u) << "the tile layer is art, the group is flattened";
  const auto& objs = map->layers[0].objects;
  ASSERT_EQ(objs.size(), 5u);

  EXPECT_EQ(objs[0].type, "level trigger");
  // 100 + 20/2 = 110 across, and 40 + 10/2 = 45 down, which turns negative with y up.
  EXPECT_EQ(objs[0].position, (Vector2{110, -45})) << "the centre of the rectangle, y up";
  EXPECT_EQ(objs[0].GetInt("ForLevel", -1), 0);

  EXPECT_EQ(objs[1].type, "spawn place") << "Tiled 1.9 writes the type as class";
  EXPECT_EQ(objs[1].shape, MapShape::Point);
  EXPECT_EQ(objs[1].position, (Vector2{5, -7}));
  EXPECT_EQ(objs[1].GetString("Note"), "север");

  // A 10x20 box turned 90 degrees clockwise about its top-left corner.
  EXPECT_NEAR(objs[2].position.x, -10, 1e-4);
  // The centre lies (5, 10) from the corner with y down. A clockwise quarter turn makes that (-10,
  // 5), and flipping y gives (-10, -5).
  EXPECT_NEAR(objs[2].position.y, -5, 1e-4);
  EXPECT_FLOAT_EQ(objs[2].rotation, -90);

  EXPECT_EQ(objs[3].shape, MapShape::Polyline);
  // Points stay relative to the object: its own position of (10, 10) is not added, and only y
  // changes sign.
  EXPECT_EQ(objs[3].points[1], (Vector2{30, -5}));

  EXPECT_FLOAT_EQ(objs[4].GetFloat("Hp"), 2500.5f);
  EXPECT_TRUE(objs[4].GetBool("MainCore"));
  // An absent property gives the caller's fallback.
  EXPECT_EQ(objs[4].GetInt("Missing", 7), 7);
  EXPECT_TRUE(std::get<bool>(map->properties.at("CompleteAllLevels")));
  EXPECT_EQ(map->ObjectsOfType("wall").size(), 2u);
}

TEST(TiledMap, InstantiateRunsTheHandlerOfEachTypeAndKeepsUnknownOnes) {
  // The runtime is shared by the whole process, so objects left by another test would upset the
  // tag count.
  Runtime::Get().Reset();
  auto map = TiledMap::Parse(kMap);
  ASSERT_TRUE(map);
  int walls = 0;
  // Must be registered before Instantiate. The object is already at its place when the handler
  // runs, as the check inside shows.
  TiledMap::RegisterType("wall", [&](GameObject& go, const MapObject& o) {
    ++walls;
    go.tag = "Wall";
    EXPECT_EQ(go.transform()->position2D(), o.position);
  });
  // Has to exist before Instantiate to catch its warnings.
  LogCapture log;
  GameObject* root = map->Instantiate("MapTest");
  EXPECT_EQ(walls, 2);
  EXPECT_EQ(FindGameObjectsWithTag("Wall").size(), 2u);
  ASSERT_NE(root->FindChild("Level/Trigger0"), nullptr);
  // This object has an empty name in the map, so it is found under its type.
  EXPECT_EQ(root->FindChild("Level/spawn place")->transform()->position2D(), (Vector2{5, -7}));
  // The three are level trigger, spawn place and core; their objects are created all the same.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << "one warning per unhandled type";
  Runtime::Get().Reset();
}

TEST(TiledMap, BrokenMapsGiveAReasonNotACrash) {
  for (const char* bad :
       {"", "[]", "{\"layers\": 3}",
        "{\"layers\": [{\"type\": \"objectgroup\", \"objects\": [7]}]}",
        "{\"layers\": [{\"type\": \"objectgroup\", \"objects\": [{\"polygon\": 1}]}]}",
        "{\"layers\": [], \"properties\": [{\"value\": 1}]}"}) {
    // Declared inside the loop so that a reason left by one bad map cannot satisfy the check for
    // the next.
    std::string error;
    EXPECT_FALSE(TiledMap::Parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  std::string error;
  EXPECT_FALSE(TiledMap::Load("/nonexistent/map.tmj", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}
