#pragma once
// The way out of a survival round. The HUD's exit button calls StartExit once it is unlocked:
// an exit zone appears at the player's feet and darkens in; from then on the player has to stay
// within 40 units of it for 12 uninterrupted seconds, and the round is won. It lives on the
// round-end screen's object, whose UIGameEnd it draws on the escape; a relive on that screen
// resets the exit through UIGameEnd::Survival.ResetExit, which this component fills in while it
// lives.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class UIGameEnd;

// Registers the "ExitZone" template: a dark disc of the exit radius whose first child (hidden
// until the disc has darkened in) is a screen canvas holding the countdown text as its first
// child.
void RegisterSurvivalExitTemplate();

class ExitSurvival : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ExitZone";
  static constexpr float kRadius = 40;          // the player must stay closer than this
  static constexpr float kTimeToExit = 12;      // seconds
  static constexpr float kMaxVisibility = 110;  // the zone's full opacity (of 255)
  static constexpr float kCountFrom = 100;      // opacity from which the countdown runs

  std::string ExitZoneTemplate = kTemplate;
  engine::Ref<engine::GameObject> MainTarget;  // the player, found when the exit starts
  engine::Ref<engine::GameObject> Space;       // the created exit zone
  engine::Ref<UIGameEnd> UIGameEnd_;           // this object's round-end screen when left empty
  bool ChangeVisibilety = false;
  bool StartExitSurival = false;
  bool ExitNow = false;
  float timerToExit = kTimeToExit;
  float Visibility = 0;
  float Step = 1;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  // The exit button.
  void StartExit();
  // After a relive: the exit can be started again; the old zone is hidden.
  void ResetExit();

  // The countdown as shown: whole seconds, halves to the even neighbour.
  static std::string CountdownText(float seconds);

 private:
  void Fade();
  void Count();
  void ShowCountdown();
};
