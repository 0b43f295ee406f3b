/*
 * Each frame hides the sprite of a taken place and sets its alpha: full while the current level
 * equals the place's own, idleAlpha otherwise or without a level controller.
 */
#include "defense/TowerPlaceMarker.h"

#include "defense/LevelController.h"
#include "defense/PlaceSpawnTower.h"
#include "platform/render/SpriteRenderer.h"

void TowerPlaceMarker::Update() {
  auto* place = gameObject()->GetComponent<PlaceSpawnTower>();
  auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!place || !sprite) return;
  bool now =
      place->LevelController && place->LevelController->CurrentLevel == place->CanPlaceAtLevel;
  bool taken = place->Taken();
  sprite->SetEnabled(!taken);
  sprite->color = usable.WithAlpha(now ? 1.0f : idleAlpha);
}
