#pragma once
// A scene's side of the advertisements: at the first frame it hands the scene's offer buttons
// to the active Ads and asks it, a little later, whether an advertisement is ready; its
// handlers are what the offer buttons call. "Menu" offers 50 Zoded coins, "MapSurvival" the
// relive and the doubled coins; other scenes have none.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Ads;

class AdsHelp : public engine::Component {
 public:
  engine::Ref<::Ads> Ads;  // found at the first frame
  engine::Ref<engine::GameObject> Obj50Zoded, ObjDoubleCoin, ObjRelive;

  static constexpr float kMenuRefresh = 2.0f;  // seconds after the first frame
  static constexpr float kSurvivalRefresh = 3.0f;

  void Start() override;

  void ShowAds_50Zoded();
  void ShowAds_Relive();
  void ShowAds_Double();
};
