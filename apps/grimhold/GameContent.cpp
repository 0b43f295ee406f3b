/*
 * Registers the game's scenes and content in one call, which GrimholdMain makes before
 * Application::Run so that the default "Menu" scene is known by then.
 */
#include "apps/grimhold/GameContent.h"

#include "ads/AdsScenes.h"
#include "bots/Bots.h"
#include "combat/FightGround.h"
#include "defense/DefenseBaseScene.h"
#include "foundation/GrassScene.h"
#include "online/MapWavesScene.h"
#include "online/OnlineSession.h"
#include "platform/render/Button.h"
#include "screens/MenuScreen.h"
#include "survival/MapSurvivalScene.h"

void RegisterGameContent() {
  engine::Button::clickSound = "ui_click";
  RegisterGrassScene();
  RegisterFightGroundTemplates();
  // The grass scene hands its camera and field bounds to this callback, which passes them on to
  // the fight ground.
  AddGrassContent([](const GrassGround& g) { AddFightGround(g.camera, g.fieldMin, g.fieldMax); });
  RegisterBots();
  RegisterMenuScreen();
  RegisterMapDefenseBaseScene();
  RegisterMapSurvivalScene();
  RegisterMapWavesScene();
  online::InstallSession();  // the room client is serviced every frame, in every scene
  RegisterAdsContent();
}
