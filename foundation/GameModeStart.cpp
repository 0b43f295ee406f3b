/*
 * Maps each mode button to the scene name it loads, with an event of value 1 logged beforehand for
 * the two Map scenes.
 */
#include "foundation/GameModeStart.h"

#include "platform/core/SceneManager.h"
#include "platform/prefs/Analytics.h"

void GameModeStart::GameSurvival() {
  engine::Analytics::LogEvent("event_Survival_play", 1);
  engine::SceneManager::LoadScene("MapSurvival");
}

void GameModeStart::GameBaseDefense() {
  engine::Analytics::LogEvent("event_DefenseBase_play", 1);
  engine::SceneManager::LoadScene("MapDefenseBase");
}

void GameModeStart::GameWave() { engine::SceneManager::LoadScene("Grass"); }
