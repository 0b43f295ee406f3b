#pragma once
// The display of an online waves round: the own player's hit points, the magazine and reload
// progress, kills and round coins, and the control-scheme buttons. The online weapons and the
// enemies reach it through the RoundDisplay hooks it fills in while it lives.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// What the display needs of the online player (the player lives above the round screens).
class IMPDisplayPlayer {
 public:
  virtual ~IMPDisplayPlayer() = default;
  virtual float DisplayHp() const = 0;
  virtual float DisplayMaxHp() const = 0;
  // Exactly one of the three on.
  virtual void SelectControls(bool pc, bool twoSticks, bool stickAndWindow) = 0;
};

class MP_UIGame : public engine::Component {
 public:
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
  engine::Ref<engine::Component> Player;  // the own online player (an IMPDisplayPlayer)

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void UpdateCoin();
  void UpdateUI_HPPlayer();
  void UIReload(float min, float max);
  void UpdateMainWeaponUI(float MainAmmo_inMagazine, float MainSizeMagazine, bool knife);
  void Move_Android();
  void Move_Android2();
  void Move_Desktop();

 private:
  IMPDisplayPlayer* OwnPlayer() const;
};
