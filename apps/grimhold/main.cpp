// Desktop entry point; everything else lives in the game library.
#include <string>
#include <vector>

#include "apps/grimhold/GameMain.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return GrimholdMain(args);
}
