// The game's own advertisements: the overlay earns nothing when closed early and exactly one
// reward when watched through, each payout reaches the save once, and the provider modes
// decide whether an offer can ever show.
#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/HouseAds.h"
#include "tests/ads/AdsFixture.h"

namespace {

using adstest::AdsScenes;
using engine::ads::HouseAdOverlay;
using engine::ads::HouseAdProvider;
using engine::ads::HouseMode;

// Replaces the scripted provider from SetUp with the game's own one, so loads and viewing advance
// only as Seconds steps the scene: half a second to load, two seconds to watch. The tests install
// it before loading a scene, so that the scene's first loads already go to it.
class HouseAds : public AdsScenes {
 protected:
  void House(HouseMode mode) {
    engine::ads::HouseOptions o;
    o.mode = mode;
    o.loadSeconds = 0.5f;
    o.watchSeconds = 2;
    UseProvider(std::make_unique<HouseAdProvider>(o));
  }
  static HouseAdOverlay* Overlay() { return engine::FindObjectOfType<HouseAdOverlay>(); }
  static void Button(const char* name) {
    HouseAdOverlay* o = Overlay();
    ASSERT_NE(o, nullptr);
    // Every name other than "Skip" means the close button. Press then fails if that button is not
    // visible, so "Close" works only once the advertisement has run through.
    Press(name == std::string("Skip") ? o->skipButton : o->closeButton);
  }
};

TEST_F(HouseAds, FiftyZodedOnlyForAnAdvertisementWatchedThrough) {
  House(HouseMode::House);
  Load("Menu");
  OpenMarket();
  // Half a second for the load, one refresh interval for the button to notice it, and a small
  // margin.
  Seconds(0.5f + Ads::kButtonCheck + 0.1f);
  Ads* ads = Ads::Active();
  const int before = Zoded();

  Press(ads->Obj50Zoded);
  ASSERT_NE(Overlay(), nullptr);
  Seconds(1);
  EXPECT_FALSE(Overlay()->closeButton->activeSelf()) << "the close button waits for the end";
  Button("Skip");
  Seconds(0.1f);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(Zoded(), before) << "closed early: nothing";

  Seconds(0.5f + Ads::kButtonCheck);  // a fresh one loads and the offer comes back
  Press(ads->Obj50Zoded);
  // Past the two seconds of watching, so the reward is earned and the close button is there to
  // press.
  Seconds(2.5f);
  EXPECT_TRUE(Overlay()->rewarded);
  Button("Close");
  // Stepped well past the payout, so that a second payment would show up in the sum below.
  Seconds(3);
  EXPECT_EQ(Zoded(), before + 50) << "one reward, paid once";
}

TEST_F(HouseAds, TheSurvivalRewardsLandOnce) {
  House(HouseMode::House);
  Load("MapSurvival");
  Seconds(0.5f + Ads::kButtonCheck + 0.1f);
  Die(25);
  UIGameEnd* end = End();
  const int before = Zoded();

  Press(end->OfferDoubleCoin);
  Seconds(2.5f);
  Button("Close");
  Seconds(0.5f);
  EXPECT_EQ(Zoded(), before + 25);

  // Taken after the doubling, because a relive ends the lost state and hides BGEnd, as the checks
  // below expect.
  Press(end->OfferRelive);
  Seconds(2.5f);
  Button("Close");
  Seconds(0.1f);
  EXPECT_FALSE(SetupGame::GameLose) << "brought back";
  EXPECT_FLOAT_EQ(Player::curHp, 80);
  EXPECT_FALSE(end->BGEnd->activeSelf());
  Seconds(2);
  EXPECT_EQ(Zoded(), before + 25) << "nothing paid twice";
}

TEST_F(HouseAds, TheModeDecidesWhetherAnOfferCanShow) {
  struct Case {
    HouseMode mode;
    bool offered;
  } cases[] = {{HouseMode::House, true},
               {HouseMode::Instant, true},
               {HouseMode::Fail, false},
               {HouseMode::None, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // All modes run inside one test, so SetUp's cleaning covers only the first. Without this the
    // Ads of the previous pass would stay the active one, since only the first serves.
    Clean();
    House(c.mode);
    Load("Menu");
    OpenMarket();
    // The same wait for every mode, and long enough for the House case to load and show its offer,
    // so a missing offer comes from the mode and not from impatience.
    Seconds(3);
    Ads* ads = Ads::Active();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(Visible(ads->Obj50Zoded), c.offered);
    if (c.mode == HouseMode::Instant) {  // no waiting: the reward comes with the press
      // Read again in this pass, because Clean is not what empties the purse: the check counts
      // only the 50 paid by this press.
      const int before = Zoded();
      Press(ads->Obj50Zoded);
      Seconds(0.1f);
      EXPECT_EQ(Overlay(), nullptr);
      EXPECT_EQ(Zoded(), before + 50);
    }
  }
}

}  // namespace
