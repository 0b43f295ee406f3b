#pragma once
// The drawing device behind every renderer: a window with SDL's renderer, or an offscreen surface
// drawn by SDL's software renderer for headless runs, tests and benchmarks. Engine-internal:
// game code uses the components (SpriteRenderer, Image, Text, ...) and never this header.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/render/Color.h"

namespace engine {

class Graphics {
 public:
  static Graphics& Get();

  // A resizable window of w x h (or the desktop when fullscreen). False with the reason.
  bool OpenWindow(const std::string& title, int w, int h, bool fullscreen, std::string& error);
  // A w x h offscreen frame; needs no display.
  bool OpenOffscreen(int w, int h, std::string& error);
  // Frees every texture made on the device; what cached them sees a new generation.
  void Close();

  bool IsOpen() const { return renderer_ != nullptr; }
  bool offscreen() const { return surface_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  // Bumped by every Close: a texture cached under an older generation no longer exists.
  uint64_t generation() const { return generation_; }

  // Reads the output size again (after a resize) into Screen.
  void RefreshSize();
  void ApplyVSync(bool on);
  void Present();

  // Writes the frame drawn so far as a PNG. False with the reason.
  bool SaveScreenshot(const std::string& path, std::string& error);
  // One pixel of the frame drawn so far, (0, 0) at the top left as in the PNG.
  bool ReadPixel(int x, int y, Color32& out);

  // A font at a pixel size, opened once (works without a device too). nullptr if unreadable.
  TTF_Font* Font(const std::string& path, int pixelSize);

  // A path under the assets folder unless already absolute.
  static std::string AssetPath(const std::string& relative);
  // The SVG/PNG texture made from a surface, with alpha blending on; nullptr when closed.
  SDL_Texture* MakeTexture(SDL_Surface* surface);

 private:
  Graphics() = default;
  bool FinishOpen(std::string& error);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  uint64_t generation_ = 1;
  bool ttf_ready_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace engine
