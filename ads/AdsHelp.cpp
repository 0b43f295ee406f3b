/*
 * Links one scene's offer buttons with the Ads object that outlives scenes: Start lends it the
 * buttons, and each press goes back to it and hides the pressed button.
 */
#include "ads/AdsHelp.h"

#include "ads/Ads.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"

namespace {
void Hide(const engine::Ref<engine::GameObject>& g) {
  if (engine::GameObject* go = g.get()) go->SetActive(false);
}
}  // namespace

void AdsHelp::Start() {
  ::Ads* ads = ::Ads::Active();
  if (!ads) ads = engine::FindObjectOfType<::Ads>();
  Ads = ads;
  if (!ads) return;
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  engine::Ref<::Ads> ref(ads);
  if (scene == "Menu") {
    ads->Obj50Zoded = Obj50Zoded;
    // Ads clears a load flag when it takes it, so an advertisement still loaded from an earlier
    // visit would not show this scene's new button. The delayed refresh raises the flag again if
    // one is loaded.
    engine::Scheduler::Get().After(this, kMenuRefresh, [ref] {
      if (::Ads* a = ref.get()) a->RefreshUIBtn50Zoded();
    });
  } else if (scene == "MapSurvival") {
    ads->ObjDoubleCoin = ObjDoubleCoin;
    ads->ObjRelive = ObjRelive;
    engine::Scheduler::Get().After(this, kSurvivalRefresh, [ref] {
      if (::Ads* a = ref.get()) a->RefreshUIBtn();
    });
  }
}

void AdsHelp::ShowAds_50Zoded() {
  if (::Ads* a = Ads.get()) a->Show_coin50();
  Hide(Obj50Zoded);
}

void AdsHelp::ShowAds_Relive() {
  if (::Ads* a = Ads.get()) a->ShowAD_Relive();
  Hide(ObjRelive);
}

void AdsHelp::ShowAds_Double() {
  if (::Ads* a = Ads.get()) a->ShowAD_DoubleCoin();
  Hide(ObjDoubleCoin);
}
