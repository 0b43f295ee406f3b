#pragma once
// Registers the object templates of the defense round built from data: the 18 towers of
// assets/data/defense/towers.json (by NameTower) and the 7 tower bullets of tower_bullets.json
// (by the ammunition type they are fired for). Safe to call again.
//
// Towers stand on the physics layer "Tower" and their bullets fly on "TowerProjectile"; the two
// never meet, so a bullet leaving its gun does not hit its own tower, and bullets do not meet
// each other.
//
// Drawing layers (between combat's): tower places and pads 4, tower bases 7, tower heads 11.
class DefenseTemplates {
 public:
  static constexpr int kLayerPlaces = 4;
  static constexpr int kLayerTowerBase = 7;
  static constexpr int kLayerTowerHead = 11;

  static void RegisterTowers();
  static void RegisterBullets();
  static void RegisterAll();

  static int TowerLayer();
  static int TowerProjectileLayer();
  // The meeting rules of the two layers (again after the rules were reset).
  static void MeetRules();
};
