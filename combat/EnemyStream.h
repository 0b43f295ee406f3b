#pragma once
// The free test ground's endless fight: every SpawnPause seconds, while fewer than MaxAlive
// enemies live, one more enemy comes out of a ring around the player, the twelve kinds in turn
// (zombies, fast ones, tanks, bosses), built by the factory with the numbers of the enemy table
// and sent after the player. Stops with the round like every other round handler.
#include "combat/FactoryEnemy.h"
#include "foundation/TimerManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class EnemyStream : public engine::Component {
 public:
  int MaxAlive = 6;
  float SpawnPause = 2.5f;  // s
  float RingMin = 170;      // distance from the player, world units
  float RingMax = 230;
  int NextKind = 0;  // the template number of the next enemy, 0..11
  // When set, enemies come out only inside this rectangle (the playing field).
  bool HasArea = false;
  engine::Vector2 AreaMin, AreaMax;
  engine::Ref<::FactoryEnemy> FactoryEnemy;
  ::TimerManager TimerManager;

  void Awake() override;
  void FixedUpdate() override;

  int Alive() const;
  // One enemy of NextKind near the player now; null when there is no player or no template.
  engine::GameObject* SpawnNext();

 private:
  engine::Ref<engine::GameObject> spawnPoint_;
  bool held_ = false;  // the agents were stopped for a frozen round
};
