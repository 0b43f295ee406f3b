/*
 * Turns one draw into a start zone, shows the matching notice for a limited time and moves the
 * player to a random place of that zone. Awake does this when bSpawnPlayer is set, and SpawnPlayer
 * can be called again later. SpawnPlayerWith takes the draw as an argument, so a given zone can be
 * forced.
 */
#include "survival/SpawnPlayer_Survival.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/render/Animation.h"
#include "platform/render/Text.h"

using engine::GameObject;
using engine::Log;

int SpawnPlayer_Survival::ZoneFor(int Rand) {
  // Of the 101 possible draws, 0 to 82 give Easy (83), 83 to 94 Normal (12) and 95 to 100 Hard
  // (6).
  if (Rand <= 82) return 0;
  if (Rand <= 94) return 1;
  return 2;
}

std::string SpawnPlayer_Survival::NoticeFor(int Rand) {
  switch (ZoneFor(Rand)) {
    case 0:
      return "You spawn in \"Easy\" zone";
    case 1:
      return "You spawn in \"Normal\" zone, be careful";
    default:
      return "You spawn in \"HARD\" zone, RUUuuuun...";
  }
}

std::vector<engine::Ref<GameObject>>& SpawnPlayer_Survival::Places(int zone) {
  if (zone == 0) return Spawn_Easy;
  if (zone == 1) return Spawn_Normal;
  return Spawn_Hard;
}

void SpawnPlayer_Survival::Awake() {
  if (bSpawnPlayer) SpawnPlayer();
}

void SpawnPlayer_Survival::SpawnPlayer() {
  SpawnPlayerWith(engine::Random::RangeInclusive(0, 100));
}

void SpawnPlayer_Survival::SpawnPlayerWith(int Rand) {
  RandSpawn = Rand;
  if (engine::Text* notice = UITextSpawnInArea.get()) {
    notice->gameObject()->SetActive(true);
    if (auto* anim = notice->gameObject()->GetComponent<engine::Animation>()) anim->Play();
    notice->text = NoticeFor(Rand);
    // A new notice gets its full time: the hide of an earlier one is dropped.
    if (hide_) engine::Scheduler::Get().Cancel(hide_);
    hide_ = engine::Scheduler::Get().After(this, kNoticeTime, [this] {
      // Cleared first, so the next notice does not try to cancel a task that has already run.
      hide_ = 0;
      DisableUISpawn();
    });
  }

  std::vector<GameObject*> places;
  // Empty references are dropped before the draw, so the index can only land on a live place.
  for (const auto& p : Places(ZoneFor(Rand)))
    if (p) places.push_back(p.get());
  if (!Player) {
    Log::Error("SpawnPlayer_Survival: no player to place");
    return;
  }
  if (places.empty()) {
    // The player stays where the scene put it rather than at a made-up place.
    Log::Error("SpawnPlayer_Survival: no spawn place in zone " + std::to_string(ZoneFor(Rand)));
    return;
  }
  GameObject* place = places[static_cast<size_t>(
      engine::Random::RangeExclusive(0, static_cast<int>(places.size())))];
  Player->transform()->SetPosition(place->transform()->position2D());
}

void SpawnPlayer_Survival::DisableUISpawn() {
  if (UITextSpawnInArea) UITextSpawnInArea->gameObject()->SetActive(false);
}
