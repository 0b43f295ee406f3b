#pragma once
#include <string>

// The advertisements and remote settings in the game's scenes: every scene gets an Ads object
// (the first one started serves the whole run); "Menu" gets the 50-Zoded offer in the shop's
// market, the version line and the update notice; "MapSurvival" gets the relive and
// double-coins offers of its round-end screen. Also fills in the house advertisements' cards.
// Safe to call more than once.
void RegisterAdsContent();

// What the hook adds to one scene just built (for tests that build scenes by hand).
void AddAdsToScene(const std::string& scene);
