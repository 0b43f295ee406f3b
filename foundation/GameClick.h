#pragma once
// An on-screen touch zone of the round display (move stick, aim stick, fire window, or several
// of these roles at once) that keeps the local player's held flags up to date: the single-player
// flags in a normal scene, the online player's own in "MapWaves".
#include "foundation/PlayerHeldInput.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class GameClick : public engine::Component {
 public:
  bool Move = false;
  bool Rotate = false;
  bool Fire = false;
  bool NormalScene = false;
  bool MPScene = false;
  engine::Ref<engine::GameObject> MPPlayers;  // the online player's object

  // Makes an element a touch zone with these roles.
  static GameClick* AddTo(engine::GameObject* element, bool move, bool rotate, bool fire);

  void Start() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  // The flags written: the online player's, or the single-player ones.
  struct Flags {
    bool* move;
    bool* shoot;
    bool* shootWindow;
    bool* fireFirst;
  };
  bool Target(Flags& out) const;
};
