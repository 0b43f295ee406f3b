#pragma once
// What the single-player and the online round displays share: the sticks and fire window the
// control scheme shows, the health bar, the magazine and reload of the weapon in hand and the
// kill and coin counters (published at the first frame for the static coin updates).
#include <string>

#include "combat/RoundDisplay.h"
#include "defense/OwnedHook.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class RoundHud : public engine::Component {
 public:
  static constexpr const char* kDash = "\u2014";  // what an empty count shows

  engine::Ref<engine::GameObject> StickMove, StickRotate, FireWindow;
  engine::Ref<engine::Text> hpTxt;
  engine::Ref<engine::Slider> healthBar;
  engine::Ref<engine::GameObject> imgAllAmmo;
  engine::Ref<engine::GameObject> BGReload;
  engine::Ref<engine::Image> ReloadFill;
  engine::Ref<engine::Text> ReloadText;
  engine::Ref<engine::Text> tMainWeaponAmmoinMagazine, tMainWeaponSizeMagazine;
  engine::Ref<engine::Text> TKill, TCoin_Zoded, TCoin_Ruby, TCoin_Candy;
  static inline engine::Ref<engine::Text> sTKill, sTCoin_Zoded, sTCoin_Ruby, sTCoin_Candy;

  void UpdateMainWeaponUI(float MainAmmo_inMagazine, float MainSizeMagazine, bool knife);
  void UIReload(float min, float max);

  static void SetText(const engine::Ref<engine::Text>& t, const std::string& s);
  static void Show(const engine::Ref<engine::GameObject>& g, bool on);
  // A float in the general format: no trailing zeros (100, 72.5).
  static std::string General(float v);
  static std::string CountOrDash(int v);

 protected:
  // The counters' texts where the static coin updates reach them.
  void PublishCounters();
  void ShowHp(float hp, float maxHp);
  void ShowSchemeControls(bool move, bool aim, bool fireWindow);

  // The round's coin and weapon hooks, bound to display `d` of class D (its UpdateCoin,
  // UpdateMainWeaponUI and UIReload); released only while they are still its own.
  template <class D>
  static void BindRoundHooks(D* d) {
    BindHook(RoundDisplay::UpdateCoin, d, [](D&) { D::UpdateCoin(); });
    BindHook(RoundDisplay::UpdateMainWeaponUI, d,
             [](D& h, float in, float size, bool knife) { h.UpdateMainWeaponUI(in, size, knife); });
    BindHook(RoundDisplay::UIReload, d,
             [](D& h, float elapsed, float total) { h.UIReload(elapsed, total); });
  }
  template <class D>
  static void ReleaseRoundHooks(D* d) {
    ReleaseOwnHook(RoundDisplay::UpdateCoin, d);
    ReleaseOwnHook(RoundDisplay::UpdateMainWeaponUI, d);
    ReleaseOwnHook(RoundDisplay::UIReload, d);
  }
};
