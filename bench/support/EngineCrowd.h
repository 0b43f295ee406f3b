#pragma once
// The engine side of the crowd benchmarks: a bordered field, a kinematic player and n "Zombie0"
// template enemies whose navigation agents chase it, stepped through the runtime.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/RawCrowd.h"
#include "combat/CombatTemplates.h"
#include "combat/EnemyTable.h"
#include "foundation/SetupGame.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace enginecrowd {

// n places on rings round `centre`, the first `first` units out, rings and places on a ring
// `spacing` apart: with a spacing above the enemies' width nobody overlaps at the start.
inline std::vector<engine::Vector2> RingPlaces(int n, engine::Vector2 centre, float first = 300,
                                               float spacing = 16) {
  std::vector<engine::Vector2> out;
  out.reserve(static_cast<size_t>(n));
  for (int ring = 0; static_cast<int>(out.size()) < n; ++ring) {
    float r = first + static_cast<float>(ring) * spacing;
    int count = static_cast<int>(std::floor(2 * 3.14159265f * r / spacing));
    float step = 360.0f / static_cast<float>(count);
    float turn = static_cast<float>(ring) * 0.5f * step;  // rings staggered by half a place
    for (int k = 0; k < count && static_cast<int>(out.size()) < n; ++k)
      out.push_back(centre + engine::Vector2(r, 0).Rotated(turn + static_cast<float>(k) * step));
  }
  return out;
}

// A fresh runtime holding the field, the player at `player` and n enemies at spawn(i).
template <class Spawn>
inline void Build(int n, float width, float height, engine::Vector2 player, Spawn spawn) {
  using namespace engine;
  Runtime::Get().Reset();
  NavSystem::Get().Invalidate();
  SetupGame::ResetRoundState();
  CombatTemplates::RegisterAll();
  NewObject("border")->AddComponent<EdgeCollider2D>(
      std::vector<Vector2>{{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}});
  GameObject* hero = NewObject("Player");
  hero->tag = "Player";
  hero->transform()->SetPosition(player);
  hero->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  hero->AddComponent<CircleCollider2D>(8.0f);
  for (int i = 0; i < n; ++i) {
    GameObject* e = Instantiate("Zombie0", spawn(i));
    e->GetComponent<NavAgent>()->destination = hero;
  }
}

// The raw Box2D twin of that field: the same border, player and n movers of the first zombie's
// radius, pushed towards the player at its speed, for the benchmarks' baseline.
template <class Spawn>
inline void RawTwinRun(benchmark::State& state, int n, float width, float height,
                       engine::Vector2 player, int warmup, Spawn spawn) {
  const EnemyTemplate* z = EnemyTable::Find(0);
  const float radius = z ? z->radius : 7, speed = z ? z->Speed : 70;
  rawcrowd::RawCrowd crowd;
  crowd.AddBorder(width, height);
  crowd.AddFixedCircle(player, 8, b2_kinematicBody);
  for (int i = 0; i < n; ++i) crowd.AddMover(spawn(i), radius, 2);
  for (int i = 0; i < warmup; ++i) crowd.Step(player, speed);
  benchreport::TimeSteps(state, [&] { crowd.Step(player, speed); });
  state.counters["enemies"] = n;
}

}  // namespace enginecrowd
