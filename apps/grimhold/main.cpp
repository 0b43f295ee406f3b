// Entry point: main on the desktop, SDL_main in Android's libmain.so (SDL_main.h renames it);
// everything else lives in the game library.
#include <string>
#include <vector>

#include "apps/grimhold/GameMain.h"

#ifdef __ANDROID__
#include <SDL_main.h>
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return GrimholdMain(args);
}
