#pragma once
#include <string>
#include <vector>

// The whole program behind `grimhold`: tools (prefs, analytics) and the game loop.
int GrimholdMain(const std::vector<std::string>& args);
