#pragma once
// What the objects of a survival map become, by their Tiled type (on top of the walls, ground,
// camera zones and props the defense map types give):
//   Area           a named zone: a trigger whose tag (property Tag, e.g. "Area_Easy") the
//                  player's area reporter reads
//   SurvivalSpawn  an enemy spawn point of group Group (SoEasy, Easy, Normal, Medium, Hard,
//                  VeryHard)
//   PlayerSpawn    a start place of zone Zone (Easy, Normal, Hard)
//   Chest          a chest with ChanceSpawn (percent), GiveLootMin, GiveLootMax
//   Roof           a house's roof over its rectangle, fading out while the player is inside
// Re-registering replaces the handlers, so it is safe to call for every scene load.
void RegisterSurvivalMapTypes();
