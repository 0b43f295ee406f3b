#include "platform/files/AssetFile.h"

#include <SDL_rwops.h>

#include <cstdlib>

namespace engine {

std::string AssetFile::Path(const std::string& relative) {
  if (relative.empty() || relative[0] == '/') return relative;
  if (const char* env = std::getenv("GRIMHOLD_ASSETS_DIR"); env && *env)
    return std::string(env) + "/" + relative;
#ifdef __ANDROID__
  return relative;  // the APK's assets folder is the root of relative paths
#else
  return std::string(GRIMHOLD_ASSETS_DIR) + "/" + relative;
#endif
}

bool AssetFile::Read(const std::string& path, std::string& out) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  const Sint64 size = SDL_RWsize(rw);
  std::string bytes;
  char buf[16384];
  while (size_t n = SDL_RWread(rw, buf, 1, sizeof buf)) bytes.append(buf, n);
  SDL_RWclose(rw);
  // SDL_RWread ends with 0 on errors too (a directory, a failing disk): a short read is one.
  if (size >= 0 && static_cast<Sint64>(bytes.size()) != size) return false;
  out = std::move(bytes);
  return true;
}

bool AssetFile::Exists(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

}  // namespace engine
