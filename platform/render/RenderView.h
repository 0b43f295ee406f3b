#pragma once
// Engine-internal: the camera's mapping from world units to the pixels of the frame being drawn.
#include <SDL.h>

#include "platform/core/Math.h"

namespace engine {

struct RenderView {
  SDL_Renderer* renderer = nullptr;
  Vector2 camera;               // world point at the centre of the frame
  float pixelsPerUnit = 1;      // frame pixels per world unit
  float width = 0, height = 0;  // frame size in pixels

  // SDL's frame coordinates: origin top left, y down.
  SDL_FPoint ToFrame(Vector2 world) const {
    return {(world.x - camera.x) * pixelsPerUnit + width * 0.5f,
            height * 0.5f - (world.y - camera.y) * pixelsPerUnit};
  }
};

// Sets a texture's colour and alpha modulation, skipping the calls when nothing changes (most
// sprites are drawn untinted frame after frame).
inline void SetTextureTint(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
  SDL_GetTextureColorMod(t, &cr, &cg, &cb);
  if (cr != r || cg != g || cb != b) SDL_SetTextureColorMod(t, r, g, b);
  SDL_GetTextureAlphaMod(t, &ca);
  if (ca != a) SDL_SetTextureAlphaMod(t, a);
}

}  // namespace engine
