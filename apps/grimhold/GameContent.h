#pragma once
// Registers every scene, template and command-line flag of the game with the engine.
void RegisterGameContent();
