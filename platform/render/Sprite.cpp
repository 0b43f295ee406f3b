/*
 * Decodes picture files with SDL_image and makes textures from them on demand. Load shares sprites
 * through a cache; Read decodes once to learn the natural size and keeps the file's bytes.
 * TextureFor settles on a pixel size, looks for it among the kept entries and calls Rasterise on a
 * miss. Textures belong to one generation of the graphics device, so entries from an older one are
 * dropped without being destroyed.
 */
#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/files/AssetFile.h"
#include "platform/render/Graphics.h"

namespace engine {
namespace {
constexpr size_t kMaxSizesPerSprite = 12;

std::map<std::pair<std::string, float>, SpriteRef>& Cache() {
  static std::map<std::pair<std::string, float>, SpriteRef> c;
  return c;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// Steps of about 1.19x: a pulsing sprite moves through a handful of textures, not hundreds.
int StepUp(int v) {
  // Runs 8, 10, 12, 15, 18, 22 and so on, so 16 gives 18 and anything up to 8 gives 8.
  int s = 8;
  while (s < v) s = std::max(s + 1, static_cast<int>(std::ceil(s * 1.19f)));
  return s;
}
}  // namespace

SpriteRef Sprite::Load(const std::string& path, float pixelsPerUnit) {
  auto key = std::make_pair(path, pixelsPerUnit);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  auto s = std::make_shared<Sprite>(path, pixelsPerUnit);
  if (!s->Read()) return nullptr;  // not cached: a file written later can still load
  Cache()[key] = s;
  return s;
}

// Sprites still held elsewhere live on, but a later Load of the same file makes a second object.
void Sprite::ClearCache() { Cache().clear(); }

Sprite::~Sprite() {
  if (!Graphics::Get().IsOpen() || generation_ != Graphics::Get().generation()) return;
  for (Entry& e : entries_)
    if (e.d.texture) SDL_DestroyTexture(e.d.texture);
}

bool Sprite::Read() {
  std::string full = Graphics::AssetPath(path_);
  std::string bytes;
  if (!AssetFile::Read(full, bytes)) {
    Log::Error("Sprite: cannot open " + full);
    return false;
  }
  // Reads straight from bytes without a copy, so it has to be closed before the bytes are moved
  // into a member. The 0 passed to the loaders leaves that closing to this method, on success and
  // failure alike.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  bool svg = EndsWith(path_, ".svg");
  SDL_Surface* surf = svg ? IMG_LoadSizedSVG_RW(rw, 0, 0) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!surf) {
    Log::Error("Sprite: cannot read " + full + ": " + IMG_GetError());
    return false;
  }
  width_ = surf->w;
  height_ = surf->h;
  SDL_FreeSurface(surf);
  if (svg) {
    svg_ = std::move(bytes);
  } else {
    bitmap_ = std::move(bytes);
  }
  return true;
}

Sprite::Drawable Sprite::Rasterise(int w, int h) {
  SDL_RWops* rw = isVector() ? SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()))
                             : SDL_RWFromConstMem(bitmap_.data(), static_cast<int>(bitmap_.size()));
  SDL_Surface* surf = isVector() ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  Drawable d;
  if (!surf) return d;
  d.texture = Graphics::Get().MakeTexture(surf);
  d.width = surf->w;
  d.height = surf->h;
  SDL_FreeSurface(surf);
  return d;
}

Sprite::Drawable Sprite::TextureFor(int w, int h, bool exact) {
  Graphics& g = Graphics::Get();
  if (!g.IsOpen()) return {};
  if (generation_ != g.generation()) {
    entries_.clear();  // the textures went with the old device
    generation_ = g.generation();
  }
  ++clock_;
  if (!isVector()) {
    w = width_;  // one texture, scaled when drawn
    h = height_;
  } else if (!exact) {
    // Keep the aspect: step the longer side and derive the other.
    float aspect = static_cast<float>(width_) / static_cast<float>(std::max(1, height_));
    // The requested shape is ignored in favour of the sprite's own: a 200 x 100 picture asked for
    // at 90 x 45 gets 100 x 50.
    if (w >= h) {
      w = StepUp(w);
      h = std::max(1, static_cast<int>(std::lround(w / aspect)));
    } else {
      h = StepUp(h);
      w = std::max(1, static_cast<int>(std::lround(h * aspect)));
    }
  }
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  for (Entry& e : entries_) {
    if (e.w == w && e.h == h) {
      e.used = clock_;
      return e.d;
    }
  }
  if (entries_.size() >= kMaxSizesPerSprite) {
    // clock_ rises with each call, so the smallest used is the entry idle the longest. Its texture
    // dies here, so a Drawable should be used at once and not stored.
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.used < b.used; });
    if (oldest->d.texture) SDL_DestroyTexture(oldest->d.texture);
    entries_.erase(oldest);
  }
  Drawable d = Rasterise(w, h);
  // A failed result is kept too, with a null texture, so the same size is not decoded again on
  // each draw.
  entries_.push_back({w, h, d, clock_});
  return d;
}

}  // namespace engine
