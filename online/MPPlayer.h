#pragma once
// The player actor of the online map. Each client owns one player object and holds a copy of the
// other client's. The own player moves and aims like the single-player hero, with its control
// flags and speed on the object; it streams its hit points and its pose. A copy is steered by
// nobody: it draws the streamed pose about 100 ms behind its owner (RemoteMotion), takes the
// streamed hit points and shows the skin its owner announced ("idSkin"). Reaching 0 hit points
// downs the player (the director brings it back); enemy and barrel hits are the only ones that
// hurt, so there is no friendly fire.
#include <chrono>
#include <string>

#include "combat/Damage.h"
#include "combat/ITakeDamage.h"
#include "foundation/PlayerHeldInput.h"
#include "online/RemoteMotion.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomValue.h"
#include "screens/round/MP_UIGame.h"

class InventoryController;
class MPSpawnController;
namespace engine {
class AudioSource;
class Camera;
class Joystick;
class Rigidbody2D;
class Slider;
class SpriteRenderer;
class Text;
}  // namespace engine

class MPPlayer : public engine::Component,
                 public ITakeDamage,
                 public IHeldInput,
                 public IMPDisplayPlayer {
 public:
  static constexpr float kMaxHp = 100;

  engine::Rigidbody2D* rig = nullptr;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::GameObject> SpritePlayer;
  engine::Ref<::MPSpawnController> MPSpawnController;
  bool MyPlayer = false;
  bool hasShoot = false, hasShootWindow = false, hasMove = false, bFireFirst = false;
  bool move_PC = false, move_Android = true, move_Android2 = false;
  float LocalCorHp = kMaxHp;
  float maxHp = kMaxHp;
  engine::RoomProperties PropriedadesPlayer;
  engine::Ref<engine::AudioSource> asource;
  float moveSpeed = 95;
  engine::Ref<engine::Joystick> moveStick, aimStick;
  std::string blood = "Blood";
  engine::Vector2 dir;
  engine::Vector2 objectPos2D;
  engine::Vector3 objectPos3D;
  int CountPressedKeysKeyBoard = 0;
  float DiagonalSpeedMultipiler = 0.75f;
  engine::Ref<engine::Text> PlayerName;
  engine::Ref<::InventoryController> InventoryController;
  engine::Ref<engine::SpriteRenderer> CurrentPlayerSkin;
  engine::Ref<engine::Slider> HpBar;
  engine::Ref<engine::GameObject> Tag;  // the name tag and bar, drawn over the player
  // The own-only parts of the round (controls, display), shown on the owner's client only.
  std::vector<engine::Ref<engine::GameObject>> OwnOnly;

  // Set by whoever creates the object from the room's creation event.
  int32_t ViewId = 0;
  std::string OwnerUserId;
  std::string OwnerNickname;
  engine::RoomClient* Net = nullptr;  // the client it belongs to (null: the main one)
  RemoteMotion Motion;
  // Draw copies at the newest pose (no interpolation): for comparison only.
  static inline bool InterpolateCopies = true;

  // The player identifier of the wire: the view id as decimal text.
  std::string Identifier() const { return std::to_string(ViewId); }
  engine::RoomClient& Client() const { return Net ? *Net : engine::RoomClient::Main(); }

  float curHp() const { return LocalCorHp; }
  void SetCurHp(float value);

  // Down as this client knows it: from its owner's report (OnPlayerDie, a reliable call) until it
  // is back, brought back here or shown back above 0 by its owner's stream after the stream had
  // shown it at 0; or at 0 hit points here. The round's loss counts on this, so it never waits
  // on a streamed value that may lag or be lost.
  bool IsDown() const { return reportedDown_ || LocalCorHp <= 0; }
  void ReportedDown();
  void BroughtBack() { reportedDown_ = false; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void TakeDamage(const Damage& damage) override;
  bool CanTakeDamage(const Damage&) override { return false; }
  bool CanCollision(const Damage&) override { return false; }
  bool GiveHp(float NewAddHp);
  void RecivePlayer();
  void SetHpBar(float InputBarProgress);

  // Stream: hit points, then the pose (x, y, rotation) and the owner's clock.
  void WriteStream(std::vector<engine::RoomValue>& out);
  void ReadStream(const std::vector<engine::RoomValue>& values);

  // The colour of the bar at a hit-point value.
  static engine::Color BarColor(float hp);

  float DisplayHp() const override { return LocalCorHp; }
  float DisplayMaxHp() const override { return maxHp; }
  void SelectControls(bool pc, bool twoSticks, bool stickAndWindow) override {
    move_PC = pc;
    move_Android = twoSticks;
    move_Android2 = stickAndWindow;
  }

  // The fire input of the chosen scheme is held (pointer button, aim stick or fire window).
  bool FireHeld() const;

  bool& HeldMove() override { return hasMove; }
  bool& HeldShoot() override { return hasShoot; }
  bool& HeldShootWindow() override { return hasShootWindow; }
  bool& HeldFireFirst() override { return bFireFirst; }

  // The player's view: its stream, and the calls of its weapon slots.
  engine::RoomView& View() { return view_; }

  static double Clock();  // seconds on this process's steady clock

 private:
  void Move();
  void Aim();
  void FaceAlong(engine::Vector2 direction);
  engine::Camera* AimCamera() const;
  void RegisterView();
  engine::RoomView view_{0};
  bool viewRegistered_ = false;
  bool reportedDown_ = false;
  bool streamShowedDown_ = false;  // since the report
  double clockOrigin_ = 0;
};
