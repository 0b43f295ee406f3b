/*
 * Adds the advertisement and version objects to scenes through a build hook. Every scene gets an
 * Ads object; the menu and the survival map can also get an AdsHelp, whose button fields are
 * filled here before its Start passes them to Ads. A press runs from the button's listener through
 * AdsHelp to Ads, and the reward comes back later through flags that Ads takes in its fixed step.
 */
#include "ads/AdsScenes.h"

#include "ads/Ads.h"
#include "ads/AdsHelp.h"
#include "ads/UIGameVersion.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "screens/ScreenParts.h"
#include "screens/round/UIGameEnd.h"

namespace {

using namespace screen_ui;

// An empty reference or an object without a Button component is skipped, so a round-end screen
// lacking one offer still gets the other wired.
void OnPress(const engine::Ref<GameObject>& button, std::function<void()> handler) {
  if (GameObject* b = button.get())
    if (auto* click = b->GetComponent<engine::Button>()) click->onClick.AddListener(handler);
}

void AddToMenu(GameObject* canvas) {
  GameObject* helper = engine::NewObject("AdsHelp");
  auto* help = helper->AddComponent<AdsHelp>();
  // The listener captures this Ref and checks it on each press; with no AdsHelp behind it, the
  // press does nothing.
  const engine::Ref<AdsHelp> ref(help);
  // The 50-Zoded offer among the market's Zoded offers, under the exchange.
  if (GameObject* market = canvas->FindChild("Shop/Market/View/Content")) {
    GameObject* offer = Action(market, "Ad50Zoded", "Watch an ad: +50 Zoded", kTopLeft, {520, 140},
                               {40, -860}, [ref] {
                                 if (AdsHelp* h = ref.get()) h->ShowAds_50Zoded();
                               });
    // Hidden until Ads::FixedUpdate takes the load flag in the menu and shows it, so the offer
    // does not appear before an advertisement has loaded.
    offer->SetActive(false);
    help->Obj50Zoded = offer;
  }

  auto* version = helper->AddComponent<UIGameVersion>();
  const engine::Ref<UIGameVersion> vref(version);
  // If the menu has no Rating object the version line is left out; UIGameVersion::Start writes the
  // text only when CurrentVersion is set.
  if (GameObject* rating = canvas->FindChild("Rating")) {
    GameObject* line = Place(
        Label(rating, "CurrentVersion", "", 34, engine::TextAnchor::MiddleRight, Theme::Muted()),
        {1, 0}, {600, 60}, {-40, 30});
    version->CurrentVersion = line->GetComponent<engine::Text>();
  }
  // Above every other notice: an update goes before anything else.
  version->UIGameUpdate = Notice(
      canvas, "UIGameUpdate", "Update available",
      "A new version of Grimhold is out. Update the game to keep playing.", "Update", [vref] {
        if (UIGameVersion* v = vref.get()) v->OpenUrlGooglePlay();
      });
  if (GameObject* box = version->UIGameUpdate->FindChild("Box")) {
    // Opaque: it may stand over the welcome notice. Its button a thumb's width high.
    box->GetComponent<engine::Image>()->color = Color::Hex(0x1b2220);
    if (GameObject* button = box->FindChild("Close")) Place(button, kBottom, {420, 140}, {0, 40});
  }
}

void AddToSurvival() {
  UIGameEnd* end = engine::FindObjectOfType<UIGameEnd>(true);
  if (!end) return;
  auto* help = engine::NewObject("AdsHelp")->AddComponent<AdsHelp>();
  const engine::Ref<AdsHelp> ref(help);
  help->ObjRelive = end->OfferRelive;
  help->ObjDoubleCoin = end->OfferDoubleCoin;
  OnPress(end->OfferRelive, [ref] {
    if (AdsHelp* h = ref.get()) h->ShowAds_Relive();
  });
  OnPress(end->OfferDoubleCoin, [ref] {
    if (AdsHelp* h = ref.get()) h->ShowAds_Double();
  });
}

}  // namespace

void AddAdsToScene(const std::string& scene) {
  engine::NewObject("Ads")->AddComponent<Ads>();
  if (scene == "Menu") {
    if (GameObject* canvas = engine::Find("Canvas")) AddToMenu(canvas);
  } else if (scene == "MapSurvival") {
    AddToSurvival();
  }
}

void RegisterAdsContent() {
  static bool registered = false;
  // A second registration would add the hook again, and a menu would then get two Ads and two
  // AdsHelp objects.
  if (registered) return;
  registered = true;
  engine::ads::SetHouseCards({
      {"Survival", "An open map, chests to loot and an exit to reach alive.",
       "sprites/survival/chest.svg"},
      {"The Ghost", "A skin of mist for walking among the dead.", "sprites/skins/Skin_13.svg"},
      {"Range towers", "Long guns for the base: they hit the dead before they reach the cores.",
       "sprites/defense/tower_icon_T3_1.svg"},
      {"Base defense", "Eight levels, eighteen towers and one shared ammunition pool.",
       "sprites/defense/core_main.svg"},
  });
  engine::SceneManager::AddBuildHook(AddAdsToScene);
}
