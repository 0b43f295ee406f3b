/*
 * Measures a text and draws it from a cached texture. DrawUI compares what the texture was made
 * from with the current fields, rasterises again on a difference, then places the result by
 * alignment. PreferredSize works apart from that cache and asks the font directly. Both round the
 * font size to whole pixels at the canvas scale, so they use the same font size when given the
 * same scale.
 */
#include "platform/render/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphics.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderView.h"
#include "platform/render/UIDrawContext.h"

namespace engine {
namespace {
// Column and Row rely on the order of TextAnchor, three per row: MiddleRight is 5, so column 2 and
// row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

Text::~Text() { Release(); }

void Text::Release() {
  // A texture from an earlier generation went with its device, so only the pointer is cleared.
  if (texture_ && Graphics::Get().IsOpen() && generation_ == Graphics::Get().generation())
    SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

std::string Text::FontPath() const {
  if (!font.empty()) return font;
  return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
}

Vector2 Text::PreferredSize() const {
  Canvas* c = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
  float scale = c ? c->scaleFactor() : 1;
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  TTF_Font* f = Graphics::Get().Font(FontPath(), px);
  if (!f || text.empty()) return {0, f ? TTF_FontHeight(f) / scale : 0};
  int w = 0, h = 0, lines = 0;
  size_t start = 0;
  // Only line feeds break lines here; wrap is not considered. The <= lets a trailing one count, so
  // "a\n" is two lines high.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    int lw = 0, lh = 0;
    if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &lw, &lh);
    w = std::max(w, lw);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  h = lines * TTF_FontLineSkip(f);
  return {w / scale, h / scale};
}

void Text::DrawUI(const UIDrawContext& ctx, const Rect& screen, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (text.empty() || c.a <= 0) return;
  int px = std::max(1, static_cast<int>(std::lround(fontSize * ctx.canvasScale)));
  int wrap_px = wrap ? std::max(1, static_cast<int>(std::lround(screen.width))) : 0;
  int align = Column(alignment);
  std::string path = FontPath();
  Graphics& g = Graphics::Get();
  // Colour and row are left out because they are applied while drawing. After a failure texture_
  // stays null, so the next draw tries again.
  bool stale = !texture_ || generation_ != g.generation() || px != cached_px_ ||
               wrap_px != cached_wrap_ || align != cached_align_ || text != cached_text_ ||
               path != cached_font_;
  if (stale) {
    // Has to come before generation_ is overwritten, as Release compares it to tell whether the
    // old texture can still be destroyed.
    Release();
    cached_px_ = px;
    cached_wrap_ = wrap_px;
    cached_align_ = align;
    cached_text_ = text;
    cached_font_ = path;
    generation_ = g.generation();
    TTF_Font* f = g.Font(path, px);
    if (!f) return;
    // The alignment is state of the font object, so it is set right before rendering.
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
    // White, so the colour is applied when drawing and never needs a new texture.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrap_px));
    if (!s) return;
    texture_ = g.MakeTexture(s);
    tex_w_ = s->w;
    tex_h_ = s->h;
    SDL_FreeSurface(s);
    ++raster_count_;
  }
  if (!texture_) return;
  float x = screen.x, top = screen.yMax();
  if (align == 1) x = screen.x + (screen.width - tex_w_) * 0.5f;
  if (align == 2) x = screen.xMax() - tex_w_;
  int row = Row(alignment);
  // With y = 100, height 60 and a 20 px texture, middle gives a top of 140 and lower 120; the
  // frame's y is then screenHeight minus that.
  if (row == 1) top = screen.yMax() - (screen.height - tex_h_) * 0.5f;
  if (row == 2) top = screen.y + tex_h_;
  SDL_FRect dst{std::round(x), std::round(ctx.screenHeight - top), static_cast<float>(tex_w_),
                static_cast<float>(tex_h_)};
  SDL_Color col = UIDrawContext::Sdl(c);
  SetTextureTint(texture_, col.r, col.g, col.b, col.a);
  SDL_RenderCopyF(ctx.renderer, texture_, nullptr, &dst);
}

}  // namespace engine
