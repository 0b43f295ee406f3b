#pragma once
// Test driver for the link: moves its object's ServerObj by (0.1, 0.2) every fixed step, so the
// object is queued for the clients on every step.
#include "platform/core/Component.h"

class TestMove : public engine::Component {
 public:
  void FixedUpdate() override;
};
