#pragma once
// A UI text in DejaVu Sans (Latin, Cyrillic, "∞", "—", "█" ...). It is rasterised once per
// change of text, size or wrap width and then drawn from its texture; colour changes are free.
// Texts do not catch presses unless raycastTarget is set, so a button's label never hides it.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Graphic.h"

struct SDL_Texture;

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  ~Text() override;

  std::string text;
  float fontSize = 36;  // layout units (of 1080 screen height)
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // break lines at the element's width
  // A TTF under the assets folder; empty for DejaVu Sans (regular or bold).
  std::string font;

  // The width and height the text needs on one line (wrapped lines: the widest), layout units.
  Vector2 PreferredSize() const;
  // How many times the texture was rebuilt: for tests and benchmarks of the cache.
  uint64_t rasterCount() const { return raster_count_; }

  void DrawUI(const UIDrawContext& ctx, const Rect& screen, float groupAlpha) override;

 private:
  std::string FontPath() const;
  void Release();
  SDL_Texture* texture_ = nullptr;
  int tex_w_ = 0, tex_h_ = 0;
  uint64_t generation_ = 0;
  std::string cached_text_, cached_font_;
  int cached_px_ = 0, cached_wrap_ = 0, cached_align_ = -1;
  uint64_t raster_count_ = 0;
};

}  // namespace engine
