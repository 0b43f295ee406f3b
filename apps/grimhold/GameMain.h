#pragma once
#include <string>
#include <vector>

// The whole program behind `grimhold`: tools (prefs, analytics) and the game loop.
int GrimholdMain(std::vector<std::string> args);
