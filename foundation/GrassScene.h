#pragma once
// "Grass": the free test ground, reachable from the menu and from the command line.
//
// Layers above foundation add their content when the ground is built (the fight brings the
// hero, the enemies and the fight's display). Without any, the ground shows a stand-in hero
// driven by its own sticks, and a list panel where the fight's controls would sit.
#include <functional>

#include "platform/core/Math.h"

namespace engine {
class Camera;
}

struct GrassGround {
  engine::Camera* camera = nullptr;
  engine::Vector2 fieldMin, fieldMax;  // the playing field's edge
};

void RegisterGrassScene();
// Content built into every later "Grass", in the order added.
void AddGrassContent(std::function<void(const GrassGround&)> add);
