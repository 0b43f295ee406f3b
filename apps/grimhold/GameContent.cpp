#include "apps/grimhold/GameContent.h"

#include "economy/MenuScene.h"
#include "foundation/GrassScene.h"

void RegisterGameContent() {
  RegisterGrassScene();
  RegisterMenuScene();
}
