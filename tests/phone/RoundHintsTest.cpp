// The first-round hints after the level pad's: in base defense where towers go and what the
// place colours mean, once a level is under way; in survival how to escape once the exit opens
// and where its zone is. Each shows on a fresh account, holds the layout floors, is saved once
// the player has done what it says, and never shows again.
#include <string>

#include "combat/Player.h"
#include "defense/DefenseBaseScene.h"
#include "defense/LevelController.h"
#include "defense/PlaceSpawnTower.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"
#include "screens/round/RoundHints.h"
#include "screens/round/UIGame.h"
#include "survival/ExitSurvival.h"
#include "survival/MapSurvivalScene.h"
#include "tests/phone/PhoneFixture.h"

using namespace phone_test;

namespace {
class RoundHintsTest : public PhoneFixture {
 protected:
  static RoundHints* Hints() {
    RoundHints* h = engine::FindObjectOfType<RoundHints>();
    EXPECT_NE(h, nullptr);
    return h;
  }
  static bool Shown(const engine::Ref<engine::Text>& t) {
    return t && t->gameObject()->activeInHierarchy();
  }
};
}  // namespace

TEST_F(RoundHintsTest, TheTowerPlaceLineAndItsLegendShowUntilTheFirstTowerStands) {
  RegisterMapDefenseBaseScene();
  Load("MapDefenseBase");
  RoundHints* hints = Hints();
  ASSERT_NE(hints, nullptr);
  // With the pad's line: the tower line and the legend.
  EXPECT_NE(hints->Hint->text.find("pad"), std::string::npos) << hints->Hint->text;
  EXPECT_NE(hints->Hint->text.find("build a tower"), std::string::npos) << hints->Hint->text;
  EXPECT_TRUE(hints->Legend->activeInHierarchy());
  CheckAllShapes("defense display with the pad and tower place hints", [] {});
  auto* levels = engine::FindObjectOfType<LevelController>();
  levels->TriggerLevel(0);
  Frames(2);
  EXPECT_EQ(engine::Prefs::GetInt(RoundHints::kLevelPadKey), 1);
  ASSERT_TRUE(Shown(hints->Hint));
  EXPECT_EQ(hints->Hint->text.find("pad"), std::string::npos) << hints->Hint->text;
  EXPECT_NE(hints->Hint->text.find("build a tower"), std::string::npos) << hints->Hint->text;
  EXPECT_TRUE(hints->Legend->activeInHierarchy());
  EXPECT_TRUE(Shown(hints->Arrow)) << "the nearest free place of the level is pointed at";
  CheckAllShapes("defense display with the tower place hint", [] {});
  EXPECT_EQ(engine::Prefs::GetInt(RoundHints::kTowerPlacesKey), 0);

  // The first tower stands on its place: done, and saved.
  PlaceSpawnTower* place = nullptr;
  for (PlaceSpawnTower* p : engine::FindObjectsOfType<PlaceSpawnTower>())
    if (p->CanPlaceAtLevel == levels->CurrentLevel) place = p;
  ASSERT_NE(place, nullptr);
  engine::NewObject("Tower", place->SpawnPoint());
  Frames(2);
  EXPECT_FALSE(Shown(hints->Hint));
  EXPECT_FALSE(hints->Legend->activeInHierarchy());
  EXPECT_EQ(engine::Prefs::GetInt(RoundHints::kTowerPlacesKey), 1);

  Restart();  // the next program run, the next round: never again
  Load("MapDefenseBase");
  hints = Hints();
  EXPECT_FALSE(Shown(hints->Hint));
  engine::FindObjectOfType<LevelController>()->TriggerLevel(0);
  Frames(2);
  EXPECT_FALSE(Shown(hints->Hint));
  EXPECT_FALSE(hints->Legend->activeInHierarchy());
}

TEST_F(RoundHintsTest, TheExitHintShowsOnceTheExitOpensAndPointsAtTheZoneOffTheScreen) {
  RegisterMapSurvivalScene();
  Load("MapSurvival");
  RoundHints* hints = Hints();
  ASSERT_NE(hints, nullptr);
  EXPECT_FALSE(Shown(hints->Hint)) << "the exit is still locked";
  UIGame::Instance()->UnlockEscape = 0;  // the exit opens
  Frame();
  ASSERT_TRUE(Shown(hints->Hint));
  EXPECT_NE(hints->Hint->text.find("Escape"), std::string::npos) << hints->Hint->text;
  CheckAllShapes("survival display with the exit hint", [] {});
  EXPECT_EQ(engine::Prefs::GetInt(RoundHints::kExitKey), 0);

  auto* exit = engine::FindObjectOfType<ExitSurvival>();
  ASSERT_NE(exit, nullptr);
  exit->StartExit();
  Frame();
  EXPECT_EQ(engine::Prefs::GetInt(RoundHints::kExitKey), 1) << "saved once the exit is started";
  EXPECT_NE(hints->Hint->text.find("dark circle"), std::string::npos) << hints->Hint->text;
  ASSERT_TRUE(Shown(hints->Arrow));
  EXPECT_EQ(hints->Arrow->text, "\u2193") << "over the zone while it is on the screen";
  // The player walks far to the left of the zone: the arrow sits at the right edge, pointing
  // right, on the rest of this round.
  engine::GameObject* hero = engine::FindWithTag("Player");
  ASSERT_NE(hero, nullptr);
  hero->transform()->SetPosition(exit->Space->transform()->position2D() - engine::Vector2{600, 0});
  Frames(3);
  ASSERT_TRUE(Shown(hints->Arrow));
  EXPECT_EQ(hints->Arrow->text, "\u2192");
  engine::Rect r = hints->Arrow->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_GT(r.center().x, engine::Screen::width() * 0.8f);

  Restart();
  Load("MapSurvival");
  hints = Hints();
  UIGame::Instance()->UnlockEscape = 0;
  Frame();
  EXPECT_FALSE(Shown(hints->Hint)) << "never again";
  EXPECT_FALSE(Shown(hints->Arrow));
}
