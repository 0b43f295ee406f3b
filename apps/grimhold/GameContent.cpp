#include "apps/grimhold/GameContent.h"

#include "foundation/GrassScene.h"

void RegisterGameContent() { RegisterGrassScene(); }
