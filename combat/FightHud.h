#pragma once
// The display of the free test ground's fight: health and kills, the magazine of the weapon in
// hand and the reload indicator, the three control-scheme buttons with the sticks and the fire
// window each scheme uses, and a notice with a restart button when the hero dies. It answers the
// calls combat makes into a round display (RoundDisplay) while it lives.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Player;
enum class ControlScheme;
namespace engine {
class Image;
class Text;
}  // namespace engine

class FightHud : public engine::Component {
 public:
  engine::Ref<engine::Text> hpText, killText;
  engine::Ref<engine::GameObject> magazinePanel;
  engine::Ref<engine::Text> magazineText, sizeText;
  engine::Ref<engine::GameObject> reloadPanel;
  engine::Ref<engine::Image> reloadFill;
  engine::Ref<engine::Text> reloadText;
  engine::Ref<engine::GameObject> moveStick, aimStick, fireWindow;
  engine::Ref<engine::GameObject> deathNotice;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The scheme buttons: the scheme, and the touch zones it needs shown.
  void UseScheme(ControlScheme scheme);
  void ShowMagazine(float inMagazine, float sizeMagazine, bool knife);
  void ShowReload(float elapsed, float total);
  void ShowKills();
  void ShowDeath();
};
