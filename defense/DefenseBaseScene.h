#pragma once
// "MapDefenseBase": the base defense round. The world comes from assets/maps/MapDefenseBase.tmj
// (GRIMHOLD_ASSETS_DIR moves the assets folder); the scene adds the round state, the player with
// the account, the enemy factory, the controllers on the object tagged "CoreController"
// (sequencer with CompleteAllLevels set, spawner, cores, tower spawner, ammunition pool), the
// world tap routing, the in-round display with its sticks, weapon bar, chain panel and tower
// choice window, and the round-end screen.

namespace engine {
class GameObject;
}

void RegisterMapDefenseBaseScene();
// Builds the scene into the runtime now (what the registered builder runs).
void BuildMapDefenseBaseScene();
