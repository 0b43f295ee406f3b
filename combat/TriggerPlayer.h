#pragma once
// A trigger zone that tells its listener when the player (or one of the player's parts, tagged
// "PlayerChild") enters or leaves it. The listener assigns itself at run time; a listener that is
// gone is simply not told.
#include <type_traits>

#include "combat/ISignal.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Collider2D;
}

class TriggerPlayer : public engine::Component {
 public:
  bool PlayerInTrigger = false;

  // The listener, a component implementing ISignal.
  template <class T>
  void SetPlayerColision(T* listener) {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<ISignal, T>);
    owner_ = listener;
    signal_ = listener;
  }
  ISignal* PlayerColision() const { return owner_ ? signal_ : nullptr; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  static bool IsPlayer(const engine::Collider2D& other);
  engine::Ref<engine::Component> owner_;
  ISignal* signal_ = nullptr;
};
