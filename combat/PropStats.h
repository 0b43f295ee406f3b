#pragma once
// The values of the fight props' templates, as kept in assets/data/props.json: the barrel, the
// three seasonal crates and the pickups (health kit, candies).
#include <string>
#include <vector>

#include "platform/core/Records.h"

struct BarrelStats {
  float hpBarrel = 0;
  float explosionRadius = 0;
  float explosionForce = 0;
  float radius = 0;  // body circle, world units
  float size = 0;    // picture, world units
  std::string sprite;
};
GH_RECORD(BarrelStats, hpBarrel, explosionRadius, explosionForce, radius, size, sprite)

struct CrateStats {
  std::string Name;         // template name: "Cauldron", "Grave", "Pumpkin"
  int type = 0;             // TypeItem
  float ChanceSpawn = 100;  // percent
  float size = 0;
  std::string sprite;
  std::vector<std::string> crash;  // burst pictures (a pumpkin picks one at random)
  std::string hitEffect;           // effect template shown on each hit
};
GH_RECORD(CrateStats, Name, type, ChanceSpawn, size, sprite, crash, hitEffect)

struct PickupStats {
  std::string Name;  // template name
  int type = 0;      // PickupType
  float radius = 0;
  float size = 0;
  std::string sprite;
};
GH_RECORD(PickupStats, Name, type, radius, size, sprite)

struct PropsFile {
  BarrelStats Barrel;
  std::vector<CrateStats> Crates;
  std::vector<PickupStats> Pickups;
  std::vector<std::string> CandyTemplates;  // what crates burst into
};
GH_RECORD(PropsFile, Barrel, Crates, Pickups, CandyTemplates)
