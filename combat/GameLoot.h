#pragma once
// Receiver of the loot that touched objects hand over; no behaviour of its own.
#include "platform/core/Component.h"

class GameLoot : public engine::Component {};
