#pragma once
// Places the player at the start of a survival round: a draw of 0-100 picks the easy (0-82),
// normal (83-94) or hard (95-100) zone, the player moves to a random spawn place of that zone and
// a notice says which zone it was; the notice hides itself 8 s later.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"

namespace engine {
class Text;
}

class SpawnPlayer_Survival : public engine::Component {
 public:
  static constexpr float kNoticeTime = 8.0f;

  std::vector<engine::Ref<engine::GameObject>> Spawn_Easy, Spawn_Normal, Spawn_Hard;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::Text> UITextSpawnInArea;  // the notice; an Animation beside it plays
  int RandSpawn = 0;
  bool bSpawnPlayer = true;

  void Awake() override;

  // Draws the zone and places the player there.
  void SpawnPlayer();
  // The same for a given draw.
  void SpawnPlayerWith(int Rand);
  void DisableUISpawn();

  // The zone (0 easy, 1 normal, 2 hard) and the notice of a draw.
  static int ZoneFor(int Rand);
  static std::string NoticeFor(int Rand);

 private:
  std::vector<engine::Ref<engine::GameObject>>& Places(int zone);
  engine::Scheduler::Id hide_ = 0;  // the pending hide of the notice
};
