#pragma once
// Gives the scene's enemies a handle on the player actor; assigned when the scene is built.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class LM : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Player;
};
