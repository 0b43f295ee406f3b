#pragma once
// Registers the object templates of combat that are built from data: the twelve enemies of
// assets/data/enemies.json, the props of assets/data/props.json ("Barrel", the crates
// "Cauldron", "Grave" and "Pumpkin", "HealthPickup", candies) and the fight effects ("Blood",
// "Explosion"). Safe to call again: templates are re-registered with the current data.
//
// Drawing layers: ground props 5, loot 6, effects under actors 8, enemies 9, blasts 12.
class CombatTemplates {
 public:
  static constexpr int kLayerProps = 5;
  static constexpr int kLayerLoot = 6;
  static constexpr int kLayerGroundEffects = 8;
  static constexpr int kLayerEnemies = 9;
  static constexpr int kLayerBlasts = 12;

  static void RegisterEnemies();
  static void RegisterEffects();
  static void RegisterProps();
  static void RegisterAll();
};
