#pragma once
// "MapSurvival": the open survival map with its spawner, chests and bag, houses, the player
// placed in a start zone, the round display (area name, escape button and its lock, the bag)
// and the round-end screen with the exit, relive and payout.

void BuildMapSurvivalScene();
void RegisterMapSurvivalScene();
