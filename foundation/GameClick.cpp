/*
 * Turns presses on a touch zone into held flags. Start picks the scene kind, Target resolves it to
 * four flag pointers at every press and release, and the handlers write through them according to
 * the zone's roles.
 */
#include "foundation/GameClick.h"

#include "platform/core/SceneManager.h"
#include "platform/render/PointerEventData.h"

GameClick* GameClick::AddTo(engine::GameObject* element, bool move, bool rotate, bool fire) {
  auto* z = element->AddComponent<GameClick>();
  z->Move = move;
  z->Rotate = rotate;
  z->Fire = fire;
  return z;
}

void GameClick::Start() {
  if (engine::SceneManager::ActiveSceneName() == "MapWaves") {
    MPScene = true;
    engine::GameObject* parent = gameObject()->parent();
    engine::GameObject* grand = parent ? parent->parent() : nullptr;
    MPPlayers = grand ? grand->GetChild(0) : nullptr;
  } else {
    NormalScene = true;
  }
}

// Returns false, leaving out untouched, before Start has run or while the online player has no
// IHeldInput; the handlers then ignore the event.
bool GameClick::Target(Flags& out) const {
  if (MPScene) {
    IHeldInput* p = MPPlayers ? MPPlayers->GetComponent<IHeldInput>() : nullptr;
    if (!p) return false;
    out = {&p->HeldMove(), &p->HeldShoot(), &p->HeldShootWindow(), &p->HeldFireFirst()};
    return true;
  }
  if (!NormalScene) return false;
  out = {&PlayerHeldInput::hasMove, &PlayerHeldInput::hasShoot, &PlayerHeldInput::hasShootWindow,
         &PlayerHeldInput::bFireFirst};
  return true;
}

void GameClick::OnPointerDown(engine::PointerEventData&) {
  Flags f;
  if (!Target(f)) return;
  if (Rotate) *f.shoot = true;
  if (Move) {
    *f.move = true;
    // fireFirst remembers which hold began first: fire then move leaves it true, move then fire
    // leaves it false. A zone with both roles sets move first, so it counts as move first.
    if (!*f.shootWindow) *f.fireFirst = false;
  }
  if (Fire) {
    *f.shootWindow = true;
    if (!*f.move) *f.fireFirst = true;
  }
}

void GameClick::OnPointerUp(engine::PointerEventData&) {
  Flags f;
  if (!Target(f)) return;
  if (Rotate) *f.shoot = false;
  if (Move) *f.move = false;
  if (Fire) *f.shootWindow = false;
}
