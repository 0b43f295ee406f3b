/*
 * Opens a URL through SDL and logs any failure; a headless run only logs the URL and reports
 * success.
 */
#include "platform/render/OpenURL.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace engine {

bool OpenURL(const std::string& url) {
  if (Application::Options().headless) {
    Log::Info("Open URL: " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("Open URL: " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
