#include "ads/Ads.h"

#include "inventory/DataUser.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "screens/round/MP_UIGameEnd.h"
#include "screens/round/UIGameEnd.h"

namespace {
engine::Ref<Ads>& ActiveRef() {
  static engine::Ref<Ads> active;
  return active;
}
const char* KindName(Ads::Kind kind) {
  switch (kind) {
    case Ads::Relive:
      return "relive";
    case Ads::DoubleCoin:
      return "double coins";
    default:
      return "50 Zoded";
  }
}
void Show(const engine::Ref<engine::GameObject>& g) {
  if (engine::GameObject* go = g.get()) go->SetActive(true);
}
void Hide(const engine::Ref<engine::GameObject>& g) {
  if (engine::GameObject* go = g.get()) go->SetActive(false);
}
bool Loaded(const std::unique_ptr<engine::ads::RewardedAd>& ad) { return ad && ad->IsLoaded(); }
}  // namespace

Ads* Ads::Active() { return ActiveRef().get(); }

void Ads::ResetStatics() {
  OpenAds = false;
  ActiveRef() = engine::Ref<Ads>();
  MP_UIGameEnd::ShowDoubleCoinsAdvertisement = nullptr;
}

std::unique_ptr<engine::ads::RewardedAd>& Ads::Handle(Kind kind) {
  return kind == Relive       ? ADRewardRelive
         : kind == DoubleCoin ? ADRewardDoubleCoin
                              : ADReward50Zoded;
}

const std::string& Ads::UnitId(Kind kind) const {
  return kind == Relive ? IDAD_Relive : kind == DoubleCoin ? IDAD_DoubleCoin : IDAD_RewardCoins;
}

void Ads::Start() {
  if (OpenAds) return;  // a later scene's Ads: the first one serves
  OpenAds = true;
  ActiveRef() = engine::Ref<Ads>(this);
  engine::DontDestroyOnLoad(gameObject());
  // The online round end shows the double-coins advertisement as the round ends.
  MP_UIGameEnd::ShowDoubleCoinsAdvertisement = [ref = engine::Ref<Ads>(this)](MP_UIGameEnd&) {
    if (Ads* a = ref.get()) a->ShowAD_DoubleCoin();
  };
  engine::ads::Provider().Initialize([] {});
  for (int k = 0; k < kKinds; ++k) CreateAndLoad(static_cast<Kind>(k));
}

void Ads::OnDestroy() {
  if (Active() != this) return;
  ActiveRef() = engine::Ref<Ads>();
  MP_UIGameEnd::ShowDoubleCoinsAdvertisement = nullptr;
}

void Ads::CreateAndLoad(Kind kind) {
  std::unique_ptr<engine::ads::RewardedAd>& handle = Handle(kind);
  handle = engine::ads::Provider().CreateRewardedAd(UnitId(kind));
  if (!handle) return;
  // The handlers hold the flags, not this component: a late event finds them still there.
  std::shared_ptr<Flags> f = flags;
  auto& e = handle->events();
  e.OnAdFailedToLoad = [f, kind] {
    f->failures[kind].fetch_add(1);
    f->reload[kind] = true;
  };
  e.OnUserEarnedReward = [f, kind] {
    (kind == Relive ? f->adRelive : kind == DoubleCoin ? f->adDoubleCoin : f->ad50Zoded) = true;
  };
  e.OnAdClosed = [f, kind] { f->reload[kind] = true; };
  e.OnAdLoaded = [f, kind] {
    (kind == Relive       ? f->adLoadRelive
     : kind == DoubleCoin ? f->adLoadDoubleCoin
                          : f->adLoad50Zoded) = true;
  };
  handle->Load();
}

void Ads::CountFailures(Kind kind) {
  const int failed = flags->failures[kind].exchange(0);
  if (failed == 0) {
    if (Loaded(Handle(kind))) failStreak_[kind] = 0;
    return;
  }
  // One line per streak of failures, however long it runs.
  if (failStreak_[kind] == 0)
    engine::Log::Warning(std::string("Ads: the ") + KindName(kind) +
                         " advertisement failed to load; trying again");
  failStreak_[kind] += failed;
}

void Ads::FixedUpdate() {
  if (Active() != this) return;
  // The round-end screen, looked up only when needed (a scan of the scene).
  auto end = [] { return engine::FindObjectOfType<UIGameEnd>(true); };
  // A reward whose screen is not in this scene is dropped. The online map's end screen takes
  // the doubled coins that its own advertisement earned.
  if (flags->adDoubleCoin.exchange(false)) {
    if (UIGameEnd* e = end())
      e->Ads_DoubleCoins();
    else if (auto* online = engine::FindObjectOfType<MP_UIGameEnd>(true))
      online->Ads_DoubleCoins();
  }
  if (flags->adRelive.exchange(false))
    if (UIGameEnd* e = end()) e->Ads_Relive();
  if (flags->ad50Zoded.exchange(false)) GiveCoin50Zoded();

  // At most one new load per kind per step, however fast the loads fail.
  for (int k = 0; k < kKinds; ++k) {
    const Kind kind = static_cast<Kind>(k);
    CountFailures(kind);
    if (flags->reload[k].exchange(false)) CreateAndLoad(kind);
  }

  timewait += engine::Time::fixedDeltaTime;
  if (timewait + 1e-5f < kButtonCheck) return;
  timewait = 0;
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (scene == "Menu") {
    if (flags->adLoad50Zoded.exchange(false)) Show(Obj50Zoded);
  } else if (scene == "MapSurvival") {
    if (flags->adLoadDoubleCoin.exchange(false)) {
      UIGameEnd* e = end();
      if (!e || e->CountShowDouble <= 0) Show(ObjDoubleCoin);
    }
    if (flags->adLoadRelive.exchange(false)) Show(ObjRelive);
  }
}

void Ads::ShowAD_Relive() {
  if (Loaded(ADRewardRelive)) ADRewardRelive->Show();
}

void Ads::ShowAD_DoubleCoin() {
  if (Loaded(ADRewardDoubleCoin)) ADRewardDoubleCoin->Show();
}

void Ads::Show_coin50() {
  if (!Loaded(ADReward50Zoded)) return;
  Hide(Obj50Zoded);
  ADReward50Zoded->Show();
}

void Ads::RefreshUIBtn() {
  if (Loaded(ADRewardDoubleCoin)) flags->adLoadDoubleCoin = true;
  if (Loaded(ADRewardRelive)) flags->adLoadRelive = true;
}

void Ads::RefreshUIBtn50Zoded() {
  if (Loaded(ADReward50Zoded)) flags->adLoad50Zoded = true;
}

void Ads::GiveCoin50Zoded() { DataUser::AddCoinZoded(50); }
