/*
 * Writes text to a buffer of this process first, then to the system clipboard when SDL's video is
 * running; reading prefers the system's text. The mutex guards the buffer alone, not the SDL
 * calls.
 */
#include "platform/render/Clipboard.h"

#include <SDL.h>

#include <mutex>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::mutex g_mutex;
std::string g_local;

// SDL's clipboard needs its video subsystem, which only a window starts.
bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool Clipboard::SetText(const std::string& text) {
  {
    std::lock_guard lock(g_mutex);
    g_local = text;
  }
  if (!SystemClipboard()) return true;
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::Warning(std::string("clipboard: the system refused the text: ") + SDL_GetError());
  return false;
}

std::string Clipboard::Text() {
  if (SystemClipboard()) {
    if (char* text = SDL_GetClipboardText()) {
      std::string out = text;
      SDL_free(text);
      // An empty system clipboard falls through to the buffer.
      if (!out.empty()) return out;
    }
  }
  std::lock_guard lock(g_mutex);
  return g_local;
}

}  // namespace engine
