#pragma once
// Scene holder of the loot set-up; no behaviour of its own.
#include "platform/core/Component.h"

class LootController : public engine::Component {};
