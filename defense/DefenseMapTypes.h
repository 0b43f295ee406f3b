#pragma once
// What the objects of a defense map become, by their Tiled type:
//   Wall, Structure     rectangles that block (a structure also stops tower bullets unharmed)
//   Floor, Path         ground pictures
//   OutMap              the boundary polyline (tag "OutMap"), drawn by LineOutMap
//   LevelTrigger        the start pad of level ForLevel
//   SpawnPlace          an enemy hole of level SpawnForLevel
//   Core                a core of level CoreAtLevel with Hp, MainCore
//   TowerPlace          a place for TypeTower during CanPlaceAtLevel, InSpecialSpawnSlot; its
//                       spawn point is its first child
//   Gate                a closed leaf over a door: it slides (SlideX, SlideY) by 80 units to open
//                       during OpenOnLevel; the zone reaches ZoneMargin units out on both sides;
//                       AutoOpenWhenLevelComplete, Speed_open
//   SupplyBox           a box of StoreBox type `type` selling the "HealthPickup"
//   CameraZone          a trigger area carrying SizeCameraMax, triggerOpen, triggerExit
//   Barrel, Crate       the combat props ("Barrel"; a crate's Kind: Pumpkin, Cauldron or Grave)
//   PlayerStart         where the player appears
// Re-registering replaces the handlers, so it is safe to call for every scene load.
#include <string>

#include "platform/render/Color.h"

void RegisterDefenseMapTypes();

// The colour a tower place is marked in: its tower class's, or the guarded places' gold (enemies
// leave a tower there alone).
engine::Color TowerPlaceColor(const std::string& typeTower, bool special);
