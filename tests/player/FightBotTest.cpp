/*
 * Plays the arena fight inside the test process, with and without the bot, and checks the summary
 * line, the display and the enemy stream. EnterFight wipes the engine, the save and the random
 * state, then loads a scene whose builder fills the ground that the tests read. BotRun adds the
 * bot and steps frame by frame, so two runs with one seed can be compared as text. Much of the
 * round's state is static, which is why a run has to begin with that wipe.
 */
#include <set>
#include <string>

#include "PlayerFixture.h"
#include "bots/Bots.h"
#include "bots/FightBot.h"
#include "combat/Enemy.h"
#include "combat/EnemyStream.h"
#include "combat/FightGround.h"
#include "combat/FightHud.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace {

class FightGroundTest : public PlayerFixture {
 protected:
  // The test ground's fight in a scene of its own, on a fresh save.
  void EnterFight(uint64_t seed, bool withBot = false) {
    // Clean destroys the previous run's objects and seeds the random generator with 1234, so the
    // bot and the real seed have to come after it.
    Clean();
    if (withBot) {
      engine::GameObject* botObj = engine::NewObject("FightBot");
      // The bot is made before the scene is loaded and has to outlive that load.
      engine::DontDestroyOnLoad(botObj);
      bot = botObj->AddComponent<FightBot>();
      bot->seed = seed;
    }
    // The store is closed before its directory is deleted, then reopened empty at the same path.
    // Progress saved by one run would otherwise change the next run of the same seed.
    engine::Prefs::Close();
    std::filesystem::remove_all(prefs_.dir());
    ASSERT_TRUE(engine::Prefs::Open(prefs_.dir().string()));
    RegisterFightGroundTemplates();
    engine::Random::Seed(seed);
    engine::SceneManager::Register("Arena", [this] {
      engine::GameObject* camObj = engine::NewObject("Main Camera");
      camObj->tag = "MainCamera";
      auto* cam = camObj->AddComponent<engine::Camera>();
      ground = AddFightGround(cam, {-420, -280}, {420, 280});
    });
    // The builder runs inside this call, so ground is filled by the time hero and slots are copied
    // from it.
    engine::SceneManager::LoadSceneNow("Arena");
    hero = ground.round.hero;
    slots = ground.round.slots;
  }
  // The bot's run: seed, steps, summary line.
  std::string BotRun(uint64_t seed, int steps) {
    EnterFight(seed, true);
    for (int i = 0; i < steps; ++i) Frame();
    return BotSummaryLine("Arena", engine::Time::fixedStepCount, seed);
  }
  FightGround ground;
  // Stays null unless EnterFight is asked for a bot; each such call replaces it.
  FightBot* bot = nullptr;
};

}  // namespace

TEST_F(FightGroundTest, BotFightsThroughThePlayersInputAndRepeatsItselfForASeed) {
  std::string first = BotRun(3, 2500);
  EXPECT_GT(SetupGame::Killed, 0) << first;
  EXPECT_EQ(bot->steps(), 2500);
  EXPECT_TRUE(Player::move_PC) << "the bot plays with keys and pointer";
  EXPECT_NE(first.find("{\"scene\":\"Arena\",\"steps\":2500,\"seed\":3,"), std::string::npos)
      << first;
  // The line includes the engine's step count, so equality also needs that count to restart at
  // zero for the second run.
  std::string again = BotRun(3, 2500);
  EXPECT_EQ(first, again);
  EXPECT_NE(BotRun(4, 2500), first) << "another seed, another fight";
}

// No round is entered: health, kills, coins and outcome come from the statics set here, while
// scene, steps and seed are plain arguments. Candy is left at its reset value of 0.
TEST_F(FightGroundTest, SummaryLineNamesTheRoundsState) {
  Player::curHp = 72.5f;
  SetupGame::Killed = 4;
  SetupGame::WinCoinZoded = 9;
  SetupGame::WinCoinRuby = 1;
  SetupGame::GameLose = true;
  EXPECT_EQ(BotSummaryLine("Grass", 6000, 3),
            "{\"scene\":\"Grass\",\"steps\":6000,\"seed\":3,\"health\":72.5,\"killed\":4,"
            "\"coins\":{\"zoded\":9,\"ruby\":1,\"candy\":0},\"won\":false,\"lost\":true}");
}

TEST_F(FightGroundTest, DisplayFollowsSchemesMagazineReloadAndDeath) {
  EnterFight(5);
  Frame();
  engine::GameObject* hudObj = ground.hud->gameObject();
  // The hero's start selects the two sticks through the display.
  EXPECT_TRUE(Player::move_Android);
  EXPECT_TRUE(ground.hud->moveStick->activeSelf());
  EXPECT_TRUE(ground.hud->aimStick->activeSelf());
  EXPECT_FALSE(ground.hud->fireWindow->activeSelf());
  struct Case {
    const char* button;
    bool pc, android, android2, move, aim, window;
  } cases[] = {{"SchemeDesktop", true, false, false, false, false, false},
               {"SchemeStickFire", false, false, true, true, false, true},
               {"SchemeTwoSticks", false, true, false, true, true, false}};
  // The last case returns to two sticks, so each click, the first included, has to switch off what
  // the scheme before it showed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    hudObj->FindChild(c.button)->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Player::move_PC, c.pc);
    EXPECT_EQ(Player::move_Android, c.android);
    EXPECT_EQ(Player::move_Android2, c.android2);
    EXPECT_EQ(ground.hud->moveStick->activeSelf(), c.move);
    EXPECT_EQ(ground.hud->aimStick->activeSelf(), c.aim);
    EXPECT_EQ(ground.hud->fireWindow->activeSelf(), c.window);
  }

  // Fists in hand: no magazine. The rifle shows its magazine; a reload runs the indicator down.
  EXPECT_FALSE(ground.hud->magazinePanel->activeSelf());
  slots->DrawPickGun(TypeWeapon::Rifle, 2);
  Frame();
  EXPECT_TRUE(ground.hud->magazinePanel->activeSelf());
  EXPECT_EQ(ground.hud->magazineText->text, "25");
  EXPECT_EQ(ground.hud->sizeText->text, "/25");
  auto* rifle = slots->WeaponInHand()->GetComponent<GunController>();
  rifle->ammo_inMagazine = 3;
  slots->GunReload();
  Frame();
  EXPECT_TRUE(ground.hud->reloadPanel->activeSelf());
  EXPECT_EQ(ground.hud->reloadText->text, "1.1");
  // At 0.02 s a step, 30 frames take 0.6 s off the 1.1 s shown, leaving less than half; the next
  // 30 pass the end.
  Frames(30);
  EXPECT_LT(ground.hud->reloadFill->fillAmount, 0.5f);
  Frames(30);
  EXPECT_FALSE(ground.hud->reloadPanel->activeSelf());
  EXPECT_EQ(ground.hud->magazineText->text, "25");

  // Death: the notice, and the enemies stop where they are.
  Frames(400);  // let the stream bring a few
  // With no enemy alive the loop below would check nothing.
  ASSERT_GT(ground.stream->Alive(), 0);
  player = hero->GetComponent<Player>();
  player->TakeDamage(Damage(1000, "Physics", "Enemy"));
  EXPECT_TRUE(ground.hud->deathNotice->activeSelf());
  Frame();
  for (auto& e : ground.stream->FactoryEnemy->AllEnemy) {
    auto* agent = e ? e->GetComponent<engine::NavAgent>() : nullptr;
    if (agent) {
      EXPECT_FALSE(agent->canMove);
    }
  }
  // Fighting again builds a fresh round.
  hudObj->FindChild("DeathNotice/Again")->GetComponent<engine::Button>()->onClick.Invoke();
  Frame();
  Frame();
  EXPECT_FALSE(SetupGame::GameLose);
  EXPECT_FLOAT_EQ(Player::curHp, 100);
  EXPECT_EQ(SetupGame::Killed, 0);
}

TEST_F(FightGroundTest, StreamBringsEveryKindInTurnAroundTheHero) {
  EnterFight(9);
  Frame();
  // Keeps twelve living enemies well under the limit.
  ground.stream->MaxAlive = 100;
  std::vector<int> kinds;
  for (int i = 0; i < 12; ++i) {
    // No frame runs between spawning and measuring, so neither side has moved off the ring
    // distance.
    engine::GameObject* e = ground.stream->SpawnNext();
    ASSERT_NE(e, nullptr);
    float d =
        engine::Vector2::Distance(e->transform()->position2D(), hero->transform()->position2D());
    EXPECT_GE(d, ground.stream->RingMin - 0.01f);
    EXPECT_LE(d, ground.stream->RingMax + 0.01f);
    EXPECT_EQ(e->tag, "Enemy");
    EXPECT_EQ(e->GetComponent<engine::NavAgent>()->destination.get(), hero);
  }
  // Twelve spawns take the index through 0 to 11 and back to 0; a kind used twice would leave
  // fewer than twelve names below.
  EXPECT_EQ(ground.stream->NextKind, 0);
  std::set<std::string> names;
  for (auto& e : ground.stream->FactoryEnemy->AllEnemy) names.insert(e->name);
  EXPECT_EQ(names.size(), 12u);
}
