/*
 * Opens and closes the one SDL drawing device, either a window or a surface in memory, and turns
 * surfaces and font files into things that can be drawn. OpenWindow and OpenOffscreen both close
 * the old device first and end in FinishOpen, which starts SDL_ttf and passes the output size to
 * Screen. Present and SaveScreenshot tell the two modes apart by whether window_ or surface_ is
 * set. Close raises generation_ when it destroys a renderer, so holders of textures can tell that
 * theirs are gone. Fonts sit in a cache of their own that outlasts the device.
 */
#include "platform/render/Graphics.h"

#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/files/AssetFile.h"
#include "platform/render/Screen.h"

namespace engine {

Graphics& Graphics::Get() {
  // Never destroyed: sprites and texts cached in other statics may still ask for it at exit.
  static Graphics* g = new Graphics();
  return *g;
}

std::string Graphics::AssetPath(const std::string& relative) { return AssetFile::Path(relative); }

bool Graphics::OpenWindow(const std::string& title, int w, int h, bool fullscreen,
                          std::string& error) {
  // The old device goes first, so its textures are gone even if the open below fails.
  Close();
#if defined(__linux__) && !defined(__ANDROID__)
  // With no X or Wayland display the only real screen is the console (KMS); probing the others
  // would only print their complaints.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
#endif
  // SDL can start its video system and still find no display, so both are checked.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SDL_GetNumVideoDisplays() < 1) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // SDL falls back to drivers that show nothing; only take them when asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  // The match must be exact: "dummy" picked by SDL itself fails here, while "dummy" set in
  // SDL_VIDEODRIVER goes on.
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
      !(wanted && driver == wanted)) {
    error = "no display to open a window on";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // Asks for linear filtering. SDL reads this hint when a texture is created, so it must be set
  // before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (Screen::vSync() ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  // Without a usable accelerated driver the software renderer still gives a picture.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    // Here window_ is set and renderer_ is null, so Close drops the window and the video subsystem
    // but leaves generation_ alone.
    Close();
    return false;
  }
  return FinishOpen(error);
}

bool Graphics::OpenOffscreen(int w, int h, std::string& error) {
  Close();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error = std::string("cannot make an offscreen frame: ") + SDL_GetError();
    return false;
  }
  // The renderer draws straight into surface_, so the surface has to outlive it.
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error = std::string("cannot create the software renderer: ") + SDL_GetError();
    Close();
    return false;
  }
  return FinishOpen(error);
}

bool Graphics::FinishOpen(std::string& error) {
  // SDL_ttf may be running already, since Font can start it before any device is open.
  if (!ttf_ready_ && !TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start the font engine: ") + TTF_GetError();
    Close();
    return false;
  }
  ttf_ready_ = true;
  // Without this, filled shapes would ignore their alpha. Textures have a blend mode of their own,
  // set in MakeTexture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  RefreshSize();
  return true;
}

// Works on a closed or half-open device, because each handle is checked and then nulled. The
// renderer goes before the surface or window it draws on.
void Graphics::Close() {
  if (renderer_) {
    SDL_DestroyRenderer(renderer_);  // frees every texture made on it
    renderer_ = nullptr;
    ++generation_;
  }
  if (surface_) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void Graphics::RefreshSize() {
  if (!renderer_) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) Screen::SetSize(w, h);
}

void Graphics::ApplyVSync(bool on) {
  // Only a window has a display to wait for; offscreen the setting does nothing.
  if (renderer_ && window_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

void Graphics::Present() {
  if (!renderer_) return;
  if (window_) {
    SDL_RenderPresent(renderer_);
  } else {
    // SDL queues draw calls. Offscreen there is nothing to show, so running the queue is enough to
    // bring the pixels into surface_.
    SDL_RenderFlush(renderer_);
  }
}

// Offscreen the pixels are already in surface_; for a window they are read back from the renderer.
// With a window, call it before Present, since SDL does not keep the back buffer's contents after
// presenting.
bool Graphics::SaveScreenshot(const std::string& path, std::string& error) {
  if (!renderer_) {
    error = "nothing is drawn (no renderer)";
    return false;
  }
  SDL_RenderFlush(renderer_);
  SDL_Surface* shot = surface_;
  if (!surface_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) != 0) {
      error = std::string("cannot read the frame: ") + SDL_GetError();
      if (shot) SDL_FreeSurface(shot);
      return false;
    }
  }
  // PNGs keep the frame opaque: the window has no transparency either.
  SDL_Surface* opaque = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  bool ok = opaque && IMG_SavePNG(opaque, path.c_str()) == 0;
  if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
  if (opaque) SDL_FreeSurface(opaque);
  // Offscreen, shot is surface_ itself and still belongs to the device; only a copy made above is
  // freed.
  if (shot != surface_) SDL_FreeSurface(shot);
  return ok;
}

bool Graphics::ReadPixel(int x, int y, Color32& out) {
  if (!renderer_) return false;
  SDL_RenderFlush(renderer_);
  Uint32 px = 0;
  SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return false;
  // ARGB8888 has alpha in the top byte: 0x80FF4020 gives red 0xFF, green 0x40, blue 0x20 and alpha
  // 0x80. Each cast keeps the lowest byte of the shifted value.
  out = {static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 8), static_cast<uint8_t>(px),
         static_cast<uint8_t>(px >> 24)};
  return true;
}

TTF_Font* Graphics::Font(const std::string& path, int pixelSize) {
  // Clamped before the key is built, so sizes below 1 share the entry for 1.
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_pair(path, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Nothing is cached on this path, so a later call tries to start SDL_ttf again.
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  ttf_ready_ = true;
  TTF_Font* f = TTF_OpenFont(AssetPath(path).c_str(), pixelSize);
  if (!f) Log::Error("Text: cannot open font " + path + ": " + TTF_GetError());
  fonts_[key] = f;  // a failure is remembered too, so it is reported once
  return f;
}

SDL_Texture* Graphics::MakeTexture(SDL_Surface* surface) {
  if (!renderer_ || !surface) return nullptr;
  // SDL copies the pixels, so the surface stays the caller's to free, while the texture lives
  // until the renderer is destroyed.
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace engine
