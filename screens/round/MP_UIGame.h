#pragma once
// The display of an online waves round: the own player's hit points, the magazine and reload
// progress, kills and round coins, and the control-scheme buttons. The online weapons and the
// enemies reach it through the RoundDisplay hooks it fills in while it lives. What it shares
// with the single-player display is RoundHud's.
#include <string>

#include "screens/round/RoundHud.h"

// What the display needs of the online player (the player lives above the round screens).
class IMPDisplayPlayer {
 public:
  virtual ~IMPDisplayPlayer() = default;
  virtual float DisplayHp() const = 0;
  virtual float DisplayMaxHp() const = 0;
  // Exactly one of the three on.
  virtual void SelectControls(bool pc, bool twoSticks, bool stickAndWindow) = 0;
};

class MP_UIGame : public RoundHud {
 public:
  engine::Ref<engine::Component> Player;  // the own online player (an IMPDisplayPlayer)

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void UpdateCoin();
  void UpdateUI_HPPlayer();
  // Nothing while the round is over, paused or the player is down.
  void UIReload(float min, float max);
  void Move_Android();
  void Move_Android2();
  void Move_Desktop();

 private:
  IMPDisplayPlayer* OwnPlayer() const;
};
