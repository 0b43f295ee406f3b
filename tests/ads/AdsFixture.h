/*
 * Runs the game's scenes in fixed steps against a provider that does nothing until the test tells
 * it to. SetUp opens scratch preferences, registers the scenes and installs the provider; a test
 * then loads a scene, steps it with Seconds, finishes loads and presses offers. Each advertisement
 * shares its State with the provider, which is how the test reaches its events. Tests step the
 * scene after firing an event and before checking what it did.
 */
#pragma once
// The advertisements in the game's real scenes, with a provider the test drives by hand: it
// finishes loads, earns rewards and closes advertisements when told, and counts its loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/Ads.h"
#include "ads/AdsScenes.h"
#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "defense/DefenseBaseScene.h"
#include "foundation/SetupGame.h"
#include "online/MapWavesScene.h"
#include "platform/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Button.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
#include "screens/MenuScreen.h"
#include "screens/UIMenu.h"
#include "screens/round/MP_UIGameEnd.h"
#include "screens/round/RoundScreens.h"
#include "screens/round/UIGameEnd.h"
#include "survival/MapSurvivalScene.h"
#include "tests/support/RoundReset.h"
#include "tests/support/ScratchPrefs.h"

namespace adstest {

using engine::ads::RewardedAd;

class ScriptedProvider : public engine::ads::AdProvider {
 public:
  // An advertisement goes from loading to loaded to shown. Neither loaded nor shown is ever
  // cleared, so one that has been shown cannot become ready again, and a new one has to be created
  // for the next offer.
  struct State {
    std::string unit;
    std::shared_ptr<RewardedAd::Events> events;
    bool loading = false, loaded = false, shown = false;
  };
  class Ad : public RewardedAd {
   public:
    Ad(ScriptedProvider& p, const std::string& unit) : RewardedAd(unit), p_(p) {
      state_ = std::make_shared<State>();
      state_->unit = unit;
      // Shared ownership keeps the events alive in the provider's list even if the advertisement
      // itself is destroyed, so a late reward can still be fired.
      state_->events = sharedEvents();
      p_.ads.push_back(state_);
    }
    void Load() override {
      ++p_.loads;
      // The failure is reported from inside Load, and loading stays false, so FinishLoads passes
      // this advertisement over. The attempt has already been counted.
      if (p_.failEveryLoad) {
        if (events().OnAdFailedToLoad) events().OnAdFailedToLoad();
        return;
      }
      state_->loading = true;
    }
    bool IsLoaded() const override { return state_->loaded && !state_->shown; }
    void Show() override {
      if (!IsLoaded()) return;
      state_->shown = true;
      p_.showing = state_;
    }

   private:
    ScriptedProvider& p_;
    std::shared_ptr<State> state_;
  };

  bool failEveryLoad = false;
  int loads = 0;
  std::vector<std::shared_ptr<State>> ads;
  std::shared_ptr<State> showing;

  void Initialize(std::function<void()> onComplete) override { onComplete(); }
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unit) override {
    return std::make_unique<Ad>(*this, unit);
  }

  // Every load under way ends loaded.
  void FinishLoads() {
    for (auto& s : ads)
      if (s->loading) {
        // The flags change before the handler runs, so a handler that asks IsLoaded gets true.
        s->loading = false;
        s->loaded = true;
        if (s->events->OnAdLoaded) s->events->OnAdLoaded();
      }
  }
  // The advertisement on screen: watched through (reward, then closed) or closed early.
  void Finish(bool watched) {
    ASSERT_TRUE(showing) << "nothing is on screen";
    // The reward comes before the close, and an early close sends only the latter. Letting go of
    // showing afterwards makes a second Finish without a new Show fail the assertion above.
    if (watched && showing->events->OnUserEarnedReward) showing->events->OnUserEarnedReward();
    if (showing->events->OnAdClosed) showing->events->OnAdClosed();
    showing.reset();
  }
  // The newest advertisement of a unit (its events), for rewards that come at odd moments.
  std::shared_ptr<State> Newest(const std::string& unit) const {
    // Searched from the back because the list keeps every advertisement created, including used
    // ones of the same unit. A unit that was never created gives nullptr.
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
      if ((*it)->unit == unit) return *it;
    return nullptr;
  }
};

class AdsScenes : public ::testing::Test {
 protected:
  testsupport::ScratchPrefs prefs;
  engine::LogCapture log;
  ScriptedProvider* provider = nullptr;

  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(prefs.Open("gh_ads_"));
    Clean();
    engine::Random::Seed(5);
    RegisterMenuScreen();
    RegisterMapSurvivalScene();
    RegisterMapDefenseBaseScene();
    RegisterMapWavesScene();
    RegisterAdsContent();
    UseProvider(std::make_unique<ScriptedProvider>());
  }
  void TearDown() override {
    Clean();
    engine::ads::SetProvider(nullptr);
    prefs.Close();
  }
  // Round and Ads state is static and would leak from one test into the next, so it is cleared
  // both before and after each test.
  static void Clean() {
    testsupport::ResetRound();
    Ads::ResetStatics();
  }
  void UseProvider(std::unique_ptr<engine::ads::AdProvider> p) {
    // Taken before the move, which hands ownership to the engine. The pointer is null when the
    // provider is of another kind, so FinishLoads, Finish and Newest are then out of reach.
    provider = dynamic_cast<ScriptedProvider*>(p.get());
    engine::ads::SetProvider(std::move(p));
  }

  static void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
  }
  static void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole step, so a quotient just under a whole number does
    // not lose one: 0.1 s gives 5 steps and 1 s gives 50.
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) engine::Runtime::Get().Step();
  }
  static bool Visible(const engine::Ref<engine::GameObject>& g) {
    return g && g->activeInHierarchy();
  }
  static void Press(const engine::Ref<engine::GameObject>& g) {
    // Visible also needs active parents, so a button on a hidden screen fails here. The assertion
    // leaves only this helper; the test itself goes on.
    ASSERT_TRUE(Visible(g)) << "the button is not there to press";
    g->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // The shop's market, where the menu's offer is.
  static void OpenMarket() {
    UIMenu* menu = engine::FindObjectOfType<UIMenu>();
    ASSERT_NE(menu, nullptr);
    menu->OpenMenu(2);
  }
  static int Zoded() { return engine::Prefs::GetInt("CoinZoded"); }
  static UIGameEnd* End() { return engine::FindObjectOfType<UIGameEnd>(true); }
  // The player dies with coins in the round (the online map: the last player).
  static void Die(int coins) {
    // Set before either ending is triggered, so the round-end code finds the coins in place. Where
    // an MP_UIGameEnd exists, ToLose does the rest and GameLose is not set here.
    SetupGame::WinCoinZoded = coins;
    if (auto* online = engine::FindObjectOfType<MP_UIGameEnd>(true)) return online->ToLose();
    SetupGame::GameLose = true;
    RoundDisplay::Call(RoundDisplay::DrawEndGame);
  }
  // Every offer button of the scene that a player could see.
  static std::vector<std::string> VisibleOffers() {
    std::vector<std::string> out;
    // Offers are recognised by object name, so a button under a new name would go unseen and a
    // test expecting none would pass regardless.
    for (engine::GameObject* g : engine::Runtime::Get().Objects())
      if ((g->name == "Offer" || g->name == "Ad50Zoded") && g->activeInHierarchy())
        out.push_back(g->name);
    return out;
  }
};

}  // namespace adstest
