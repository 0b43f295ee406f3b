#pragma once
// "Grass": the free test ground, reachable from the menu and from the command line.

void RegisterGrassScene();
