#pragma once
// The game's read-only files (maps, data tables, sprites, fonts, sounds), read through SDL's
// file layer, so the same code reads plain files on the desktop and the APK's assets on Android.
#include <string>

namespace engine {

class AssetFile {
 public:
  // Where an asset is: $GRIMHOLD_ASSETS_DIR/relative, else the tree's assets folder; on Android
  // the relative path itself, which SDL resolves inside the APK. Absolute paths stay as they are.
  static std::string Path(const std::string& relative);
  // The whole file at `path` (as Path gives it, or any file). False when it cannot be read.
  static bool Read(const std::string& path, std::string& out);
  // Whether `path` can be opened for reading.
  static bool Exists(const std::string& path);
};

}  // namespace engine
