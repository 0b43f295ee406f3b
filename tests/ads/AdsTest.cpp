// The rewarded advertisements in the game's scenes with a provider the test drives: rewards
// that come during a scene change, the menu's offer after every fresh load, scenes without
// offers, loads that always fail, and the first Ads serving the whole run.
#include <thread>

#include "tests/ads/AdsFixture.h"

namespace {

using adstest::AdsScenes;
using adstest::ScriptedProvider;

TEST_F(AdsScenes, OnlyTheFirstAdsServesAndItOutlivesTheScene) {
  Load("Menu");
  Seconds(0.1f);
  Ads* first = Ads::Active();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(provider->loads, 3) << "the three kinds load at once";
  Load("MapSurvival");
  Seconds(0.1f);
  EXPECT_EQ(Ads::Active(), first);
  EXPECT_EQ(engine::FindObjectsOfType<Ads>().size(), 2u) << "the survival map brings its own";
  EXPECT_EQ(provider->loads, 3) << "which stays idle";
}

TEST_F(AdsScenes, ARewardEarnedDuringASceneChangeIsPaidInTheNewScene) {
  Load("Menu");
  Seconds(0.1f);
  provider->FinishLoads();
  const int before = Zoded();

  // Double coins, earned while the survival map loads: paid against its round-end screen.
  provider->Newest("grimhold-double-coins")->events->OnUserEarnedReward();
  Load("MapSurvival");
  SetupGame::WinCoinZoded = 40;
  Seconds(0.02f);
  EXPECT_EQ(Zoded(), before + 40);
  EXPECT_EQ(End()->TDobule_Zoded->text, "+40");

  // A relive earned on the way to the menu: no round-end screen there, so it is dropped and
  // does not come back in the next survival round.
  provider->Newest("grimhold-relive")->events->OnUserEarnedReward();
  Load("Menu");
  Seconds(0.1f);
  Load("MapSurvival");
  Player::curHp = 100;
  Seconds(0.1f);
  EXPECT_EQ(Player::curHp, 100);

  // 50 Zoded need no screen: paid in whatever scene comes next.
  provider->Newest("grimhold-50-zoded")->events->OnUserEarnedReward();
  Load("MapDefenseBase");
  Seconds(0.02f);
  EXPECT_EQ(Zoded(), before + 40 + 50);
}

TEST_F(AdsScenes, EventsFromAnotherThreadTakeEffectInTheFixedStep) {
  Load("Menu");
  OpenMarket();
  Seconds(0.1f);
  const int before = Zoded();
  std::thread network([this] {
    provider->FinishLoads();
    provider->Newest("grimhold-50-zoded")->events->OnUserEarnedReward();
  });
  network.join();
  EXPECT_EQ(Zoded(), before) << "nothing is done on the event's own thread";
  EXPECT_FALSE(Visible(Ads::Active()->Obj50Zoded));
  Seconds(Ads::kButtonCheck);
  EXPECT_EQ(Zoded(), before + 50);
  EXPECT_TRUE(Visible(Ads::Active()->Obj50Zoded));
}

TEST_F(AdsScenes, TheMenuOffersFiftyZodedAgainAfterEveryFreshLoad) {
  Load("Menu");
  OpenMarket();
  Seconds(0.1f);
  Ads* ads = Ads::Active();
  EXPECT_FALSE(Visible(ads->Obj50Zoded)) << "nothing to watch yet";
  const int before = Zoded();
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    provider->FinishLoads();
    Seconds(Ads::kButtonCheck);
    Press(ads->Obj50Zoded);
    EXPECT_FALSE(Visible(ads->Obj50Zoded)) << "hidden while it is watched";
    provider->Finish(true);
    Seconds(0.1f);
    EXPECT_EQ(Zoded(), before + 50 * round) << "paid once";
    EXPECT_FALSE(Visible(ads->Obj50Zoded)) << "until a fresh one has loaded";
  }
}

TEST_F(AdsScenes, TheSurvivalOffersShowOnceAnAdvertisementIsReady) {
  Load("MapSurvival");
  Seconds(0.1f);
  Die(30);
  UIGameEnd* end = End();
  EXPECT_TRUE(Visible(end->BtnRelive));
  EXPECT_FALSE(Visible(end->OfferRelive)) << "no advertisement has loaded";
  EXPECT_FALSE(Visible(end->OfferDoubleCoin));
  provider->FinishLoads();
  Seconds(Ads::kButtonCheck);
  EXPECT_TRUE(Visible(end->OfferRelive)) << "ready now";
  EXPECT_FALSE(Visible(end->OfferDoubleCoin)) << "the doubling was offered before it was ready";
}

TEST_F(AdsScenes, EachSurvivalOfferIsTakenOnce) {
  Load("MapSurvival");
  Seconds(0.1f);
  provider->FinishLoads();
  Seconds(0.5f);  // the advertisements are ready while the round is played
  Die(30);
  UIGameEnd* end = End();
  const int before = Zoded();
  Press(end->OfferDoubleCoin);
  provider->Finish(true);
  Seconds(0.1f);
  EXPECT_EQ(Zoded(), before + 30);
  Press(end->OfferRelive);
  provider->Finish(false);  // closed early: no relive
  Seconds(0.1f);
  EXPECT_TRUE(SetupGame::GameLose);
  EXPECT_FALSE(Visible(end->OfferRelive)) << "the offer is gone with its advertisement";

  // Fresh advertisements load: the skipped relive may be tried again, the doubling that was
  // taken is not offered again.
  provider->FinishLoads();
  Seconds(1);
  EXPECT_TRUE(Visible(end->OfferRelive));
  EXPECT_FALSE(Visible(end->BtnDoubleCoin));
  EXPECT_EQ(Zoded(), before + 30);
}

TEST_F(AdsScenes, NoOfferIsEverShownInDefenseOrOnlineWaves) {
  Load("MapSurvival");  // the offers of the survival map are handed over first
  Seconds(0.1f);
  for (const char* scene : {"MapDefenseBase", "MapWaves"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    provider->FinishLoads();
    Seconds(4);  // past every refresh
    Die(30);
    Seconds(1);
    EXPECT_TRUE(VisibleOffers().empty());
  }
}

TEST_F(AdsScenes, TheOnlineRoundEndShowsTheDoubleCoinsAdvertisementAtOnce) {
  Load("MapWaves");
  Seconds(0.1f);
  provider->FinishLoads();
  Seconds(0.1f);
  const int before = Zoded();
  Die(30);
  ASSERT_TRUE(provider->showing) << "shown as the round ends";
  EXPECT_EQ(provider->showing->unit, "grimhold-double-coins");
  provider->Finish(true);
  Seconds(0.1f);
  auto* end = engine::FindObjectOfType<MP_UIGameEnd>(true);
  EXPECT_EQ(Zoded(), before + 30) << "the online screen pays the doubled coins";
  EXPECT_EQ(end->TDobule_Zoded->text, "+30");
  end->PayOut();
  EXPECT_EQ(Zoded(), before + 60) << "on top of the round's own coins";
}

TEST_F(AdsScenes, LoadsThatAlwaysFailAreRetriedOncePerStepAndLoggedOnce) {
  provider->failEveryLoad = true;
  Load("Menu");
  OpenMarket();
  Seconds(1);  // 50 fixed steps
  EXPECT_GE(provider->loads, 3 * 49) << "retried at once";
  EXPECT_LE(provider->loads, 3 * 51) << "but no more than once a step per kind";
  EXPECT_EQ(
      log.Messages(engine::LogLevel::Warning),
      (std::vector<std::string>{"Ads: the relive advertisement failed to load; trying again",
                                "Ads: the double coins advertisement failed to load; trying again",
                                "Ads: the 50 Zoded advertisement failed to load; trying again"}));
  EXPECT_FALSE(Visible(Ads::Active()->Obj50Zoded));
}

}  // namespace
