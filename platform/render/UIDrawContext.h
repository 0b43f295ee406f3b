#pragma once
// Engine-internal: what a UI graphic needs to draw itself into the frame.
#include <SDL.h>

#include "platform/render/Color.h"
#include "platform/render/Rect.h"

namespace engine {

struct UIDrawContext {
  SDL_Renderer* renderer = nullptr;
  float screenHeight = 0;
  float canvasScale = 1;  // pixels per layout unit, for font sizes

  // SDL's frame rectangle (origin top left) of a screen rectangle (origin bottom left).
  SDL_FRect ToFrame(const Rect& r) const {
    return {r.x, screenHeight - r.yMax(), r.width, r.height};
  }
  SDL_FPoint ToFrame(Vector2 p) const { return {p.x, screenHeight - p.y}; }
  static SDL_Color Sdl(Color c) {
    return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)};
  }
};

}  // namespace engine
