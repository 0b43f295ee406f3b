#pragma once
// A picture loaded from an SVG or PNG file. SVGs are rasterised at the pixel size they are drawn
// at (a few sizes kept per sprite), so they stay sharp on every screen; PNGs are one texture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Texture;

namespace engine {

class Sprite {
 public:
  // The sprite of a file (relative to the assets folder unless absolute), loaded once and shared.
  // nullptr, with an error line in the log, when the file is missing or unreadable.
  static std::shared_ptr<Sprite> Load(const std::string& path, float pixelsPerUnit = 1);
  static void ClearCache();

  const std::string& path() const { return path_; }
  int width() const { return width_; }  // natural size in pixels
  int height() const { return height_; }
  float pixelsPerUnit() const { return ppu_; }
  // Natural size in world units.
  Vector2 worldSize() const { return {width_ / ppu_, height_ / ppu_}; }
  bool isVector() const { return !svg_.empty(); }

  struct Drawable {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // A texture for drawing at w x h pixels. exact: rasterised at that size (for pictures that
  // keep their size); otherwise at the nearest larger step, so animated sizes reuse textures.
  Drawable TextureFor(int w, int h, bool exact);

  Sprite(std::string path, float ppu) : path_(std::move(path)), ppu_(ppu > 0 ? ppu : 1) {}
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

 private:
  struct Entry {
    int w, h;
    Drawable d;
    uint64_t used;
  };
  bool Read();
  Drawable Rasterise(int w, int h);

  std::string path_;
  float ppu_;
  int width_ = 0, height_ = 0;
  std::string svg_;     // the file's bytes, for rasterising at new sizes
  std::string bitmap_;  // PNG bytes
  std::vector<Entry> entries_;
  uint64_t generation_ = 0;
  uint64_t clock_ = 0;
};

using SpriteRef = std::shared_ptr<Sprite>;

// Remembers the size something was last drawn at: once a size has held for a few frames the
// drawer asks for an exact rasterisation, while a size that keeps changing shares size steps.
class DrawnSizeHistory {
 public:
  bool Stable(int w, int h) {
    if (w == w_ && h == h_) {
      if (frames_ < 2) ++frames_;
    } else {
      w_ = w;
      h_ = h;
      frames_ = 0;
    }
    return frames_ >= 2;
  }

 private:
  int w_ = 0, h_ = 0, frames_ = 0;
};

}  // namespace engine
