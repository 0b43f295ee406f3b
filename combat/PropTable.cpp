/*
 * Parses the fight props' JSON into one static state and hands out references and pointers into
 * it. The getters load the default file on first use, the two lookups by going through Get. A
 * failed load also counts as loaded, so it leaves empty lists and is not tried again on the next
 * call. A later load replaces the lists, so pointers to crates and pickups must not be kept across
 * one.
 */
#include "combat/PropTable.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/files/AssetFile.h"

namespace {
struct State {
  bool loaded = false;
  bool barrel = false;
  PropsFile file;
};
State& S() {
  static State s;
  return s;
}
void EnsureLoaded() {
  if (!S().loaded) PropTable::LoadFromFile(PropTable::DefaultPath());
}
// The finite check is there for infinity, which would pass the comparison; NaN fails both.
bool Positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

std::string PropTable::DefaultPath() { return engine::AssetFile::Path("data/props.json"); }

bool PropTable::LoadFromText(const std::string& text) {
  State& s = S();
  s.loaded = true;
  s.file = PropsFile{};
  s.barrel = false;
  std::string why;
  auto file = engine::FromJson<PropsFile>(text, &why);
  if (!file) {
    engine::Log::Error("props.json: " + why);
    return false;
  }
  const BarrelStats& b = file->Barrel;
  // The force may be 0, the other four must be above it. The values are stored even when this
  // fails, so HasBarrel has to be asked before they are used.
  s.barrel = Positive(b.hpBarrel) && Positive(b.explosionRadius) &&
             std::isfinite(b.explosionForce) && b.explosionForce >= 0 && Positive(b.radius) &&
             Positive(b.size);
  if (!s.barrel) engine::Log::Error("props.json: the barrel left out: its values cannot work");
  s.file.Barrel = b;
  for (const CrateStats& c : file->Crates) {
    if (c.Name.empty() || c.type < 0 || c.type > 2 || !Positive(c.size) ||
        !std::isfinite(c.ChanceSpawn)) {
      engine::Log::Error("props.json: crate " + c.Name + " left out: its values cannot work");
      continue;
    }
    s.file.Crates.push_back(c);
  }
  for (const PickupStats& p : file->Pickups) {
    if (p.Name.empty() || p.type < 0 || p.type > 3 || !Positive(p.radius) || !Positive(p.size)) {
      engine::Log::Error("props.json: pickup " + p.Name + " left out: its values cannot work");
      continue;
    }
    s.file.Pickups.push_back(p);
  }
  s.file.CandyTemplates = file->CandyTemplates;
  return true;
}

bool PropTable::LoadFromFile(const std::string& path) {
  std::string text;
  if (!engine::AssetFile::Read(path, text)) {
    S().loaded = true;
    S().file = PropsFile{};
    S().barrel = false;
    engine::Log::Error("props.json: cannot open " + path);
    return false;
  }
  return LoadFromText(text);
}

const PropsFile& PropTable::Get() {
  EnsureLoaded();
  return S().file;
}

bool PropTable::HasBarrel() {
  EnsureLoaded();
  return S().barrel;
}

const CrateStats* PropTable::FindCrate(const std::string& Name) {
  // Loading does not refuse repeated names; the first row in file order is the one found.
  for (const CrateStats& c : Get().Crates)
    if (c.Name == Name) return &c;
  return nullptr;
}

const PickupStats* PropTable::FindPickup(const std::string& Name) {
  for (const PickupStats& p : Get().Pickups)
    if (p.Name == Name) return &p;
  return nullptr;
}
