#pragma once
// The single-player hero of Survival and Base defense: a rigid body moved by the keys or by the
// on-screen sticks, turned towards the aim, followed by the camera, hurt by enemies and barrels,
// healed by pickups; its death loses the round. Health and input state are process-wide statics
// because the display, the weapons, the pickups and the round end read and write them without a
// reference to the player object.
//
// Control schemes (one flag at a time, chosen by the display's scheme buttons):
//   move_PC        keys W A S D move, the pointer aims, the primary pointer button fires
//   move_Android   a move stick and an aim stick that also fires
//   move_Android2  a move stick and a fire window that aims at the touch
#include <string>

#include "combat/Damage.h"
#include "combat/ITakeDamage.h"
#include "foundation/PlayerHeldInput.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class AudioSource;
class Camera;
class Joystick;
class Rigidbody2D;
}  // namespace engine

enum class ControlScheme { Desktop, TwoSticks, StickAndWindow };

class Player : public engine::Component, public ITakeDamage {
 public:
  // Drawing layer of the player and of what it holds (hands, weapons, aiming lines).
  static constexpr int kSortingLayer = 10;

  static inline float curHp = 100;
  static inline float maxHp = 100;
  static inline float moveSpeed = 0;
  static inline bool move_PC = false;
  static inline bool move_Android = false;
  static inline bool move_Android2 = false;
  // The held flags of the touch zones, kept by the zones themselves (GameClick).
  static inline bool& hasMove = PlayerHeldInput::hasMove;                // the move stick
  static inline bool& hasShoot = PlayerHeldInput::hasShoot;              // the aim stick
  static inline bool& hasShootWindow = PlayerHeldInput::hasShootWindow;  // the fire window
  // The fire window was touched while the move stick was free: its touch is the screen's first.
  static inline bool& bFireFirst = PlayerHeldInput::bFireFirst;

  float speed = 80;
  float DiagonalSpeedMultipiler = 0.75f;
  engine::Rigidbody2D* rig = nullptr;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Joystick> moveStick;
  engine::Ref<engine::Joystick> aimStick;
  std::string blood;  // hit effect template
  std::string hurtSound = "player_hurt";
  engine::Ref<engine::AudioSource> asource;
  engine::Vector2 dir;
  engine::Vector2 objectPos2D;
  engine::Vector3 objectPos3D;
  int CountPressedKeysKeyBoard = 0;

  // Adds a heal that fits whole under maxHp; a heal that does not fit is refused, never clipped.
  static bool GiveHp(float NewAddHp);
  // Sets one scheme flag and clears the other two.
  static void SelectScheme(ControlScheme scheme);
  // The keyboard scheme's velocity: W, A, S, D over the current one (S over W, D over A), times
  // `diagonal` with two keys or more; `count` gets the keys held.
  static engine::Vector2 KeysVelocity(engine::Vector2 current, float speed, float diagonal,
                                      int& count);
  // The touch-to-aim scheme while the fire window is `held`: the aim from `from` (screen) to the
  // window's touch; a touch that is not there leaves `dir` as it was.
  static void WindowAim(bool held, bool move, bool fireFirst, engine::Vector2 from,
                        engine::Vector2& dir);
  // Every static back to its program-start value (tests, tools).
  static void ResetStatics();

  void Start() override;
  void FixedUpdate() override;

  void TakeDamage(const Damage& damage) override;
  bool CanTakeDamage(const Damage&) override { return false; }
  bool CanCollision(const Damage&) override { return false; }

 private:
  void Move();
  void Turn();
  void MoveCamera();
  engine::Camera* AimCamera() const;
  void FaceAlong(engine::Vector2 direction);
};
