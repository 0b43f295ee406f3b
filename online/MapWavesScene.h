#pragma once
// "MapWaves": the online waves arena. Both clients of a room load it (the master's load takes
// the other along); each builds the map, the wave director on the room's scene view, the enemy
// factory, its own player's controls and display, and creates its own player through the room.

void BuildMapWavesScene();
void RegisterMapWavesScene();
