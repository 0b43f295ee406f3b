/*
 * Runs one player object in two modes chosen by MyPlayer. The own player turns input into velocity
 * and facing in FixedUpdate and writes hit points, pose and time to its view; a copy feeds what it
 * reads into Motion and draws it in Update. MyPlayer and the owner's data must be set before
 * Start, which branches on them. Damage, healing and the stream all change LocalCorHp through
 * SetCurHp, which keeps the bar in step.
 */
#include "online/MPPlayer.h"

#include <cmath>

#include "combat/CombatEffects.h"
#include "combat/Player.h"
#include "foundation/Extension.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "online/MPSpawnController.h"
#include "online/WaveProtocol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Input.h"
#include "platform/render/Joystick.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

double MPPlayer::Clock() {
  using namespace std::chrono;
  // The first call in the process fixes the origin, so readings start near 0; a steady clock does
  // not jump when the system time is changed.
  static const steady_clock::time_point origin = steady_clock::now();
  return duration<double>(steady_clock::now() - origin).count();
}

engine::Color MPPlayer::BarColor(float hp) {
  // The limits are strict and compare raw hit points, not a share of maxHp: 32.9 is red, 33 is
  // already yellow, and 67 is green.
  if (hp < 33) return engine::Color(240 / 255.0f, 36 / 255.0f, 0, 1);
  if (hp < 67) return engine::Color(222 / 255.0f, 224 / 255.0f, 92 / 255.0f, 1);
  return engine::Color(67 / 255.0f, 204 / 255.0f, 45 / 255.0f, 1);
}

void MPPlayer::SetCurHp(float value) {
  // An unchanged value never reaches the bar. LocalCorHp begins at kMaxHp, so Start has to call
  // SetHpBar itself to get the first drawing.
  if (value == LocalCorHp) return;
  LocalCorHp = value;
  SetHpBar(value);
}

void MPPlayer::SetHpBar(float InputBarProgress) {
  engine::Slider* bar = HpBar.get();
  if (!bar) return;
  bar->SetValueWithoutNotify(InputBarProgress);
  // The fill image: the first child of the bar's second child.
  engine::GameObject* area = bar->gameObject()->GetChild(1);
  engine::GameObject* fill = area ? area->GetChild(0) : nullptr;
  if (engine::Image* img = fill ? fill->GetComponent<engine::Image>() : nullptr)
    img->color = BarColor(InputBarProgress);
}

void MPPlayer::Awake() {
  if (!SpritePlayer) SpritePlayer = gameObject();
  RegisterView();
}

void MPPlayer::RegisterView() {
  // Awake and Start both call this, so an id assigned after Awake is still picked up. The flag
  // prevents a second registration, and id 0 counts as not assigned yet.
  if (viewRegistered_ || ViewId == 0) return;
  view_.viewId = ViewId;
  engine::Ref<MPPlayer> self(this);
  view_.onStreamWrite = [self](std::vector<engine::RoomValue>& out) {
    if (MPPlayer* p = self.get()) p->WriteStream(out);
  };
  view_.onStreamRead = [self](const std::vector<engine::RoomValue>& values,
                              const engine::RoomCallInfo&) {
    if (MPPlayer* p = self.get()) p->ReadStream(values);
  };
  Client().RegisterView(view_);
  viewRegistered_ = true;
}

void MPPlayer::OnDestroy() {
  if (viewRegistered_) Client().UnregisterView(view_);
  viewRegistered_ = false;
  // LateUpdate expects the tag under a canvas rather than under the player, so it needs a Destroy
  // of its own.
  if (Tag) engine::Destroy(Tag.get());
}

void MPPlayer::Start() {
  RegisterView();
  // Streamed times count from here, which keeps them small and so precise as floats.
  clockOrigin_ = Clock();
  if (PlayerName) PlayerName->text = OwnerNickname;
  if (!InventoryController) InventoryController = engine::FindObjectOfType<::InventoryController>();
  ::InventoryController* inv = InventoryController.get();
  auto drawSkin = [&](const std::string& name) {
    if (!inv || !CurrentPlayerSkin) return;
    engine::PictureRef picture = inv->GetImageSkinPlayer(name);
    if (!picture.name.empty()) CurrentPlayerSkin->sprite = engine::Sprite::Load(picture.name);
  };
  if (!MyPlayer) {
    std::string skin;
    // A view id carries its owner's actor number in the thousands: id 2003 belongs to actor 2. If
    // the owner has no skin property, the name stays empty.
    for (const engine::RoomPlayer& p : Client().PlayerList())
      if (p.actorNumber == ViewId / 1000)
        if (const auto* s = engine::FindRoomProperty<std::string>(p.customProperties, wire::idSkin))
          skin = *s;
    drawSkin(skin);
    SetCurHp(kMaxHp);
    maxHp = kMaxHp;
    SetHpBar(kMaxHp);
    // A copy is placed by its owner's stream only.
    if (engine::Rigidbody2D* body = gameObject()->GetComponent<engine::Rigidbody2D>())
      body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    return;
  }
  std::string skin;
  if (inv && inv->SkinsPlayerOnPlayer.Length() > 0)
    if (auto worn = inv->SkinsPlayerOnPlayer.Slot[0].TryGetItem<SkinPlayer>())
      skin = worn->NameSkin;
  // Publishes the skin name as a player property, which the copy branch above looks up on the
  // other client.
  PropriedadesPlayer[wire::idSkin] = skin;
  Client().SetLocalPlayerProperties(PropriedadesPlayer);
  drawSkin(skin);
  SetCurHp(kMaxHp);
  maxHp = kMaxHp;
  SetHpBar(kMaxHp);
  for (const auto& part : OwnOnly)
    if (part) part->SetActive(true);
  if (engine::Camera* c = cam.get()) c->gameObject()->SetActive(true);
  rig = gameObject()->GetComponent<engine::Rigidbody2D>();
  asource = gameObject()->GetComponent<engine::AudioSource>();
  if (asource) asource->volume = 0.2f;
  if (!MPSpawnController) MPSpawnController = engine::FindObjectOfType<::MPSpawnController>();
}

void MPPlayer::FixedUpdate() {
  if (!MyPlayer) return;
  // Returning alone would let the body coast on its last velocity, so it is zeroed. Aiming and the
  // camera follow pause as well.
  if (SetupGame::Frozen()) {
    if (rig) rig->SetVelocity({});  // a downed player stands still
    return;
  }
  Move();
  Aim();
  if (engine::Camera* c = cam.get()) {
    Vector2 p = transform()->position2D();
    c->transform()->SetPosition(Vector3(p.x, p.y, -10));
  }
}

void MPPlayer::Move() {
  if (move_PC) {
    Vector2 v = Player::KeysVelocity(rig ? rig->velocity() : Vector2{}, moveSpeed,
                                     DiagonalSpeedMultipiler, CountPressedKeysKeyBoard);
    if (rig) rig->SetVelocity(v);
  } else if (move_Android || move_Android2) {
    // A missing stick reads as zero axes and stops the body. An axis of 0.5 at the default speed
    // of 95 gives 47.5.
    engine::Joystick* stick = moveStick.get();
    Vector2 axes = stick ? Vector2{stick->Horizontal(), stick->Vertical()} : Vector2{};
    if (rig) rig->SetVelocity(axes * moveSpeed);
  }
}

engine::Camera* MPPlayer::AimCamera() const {
  if (engine::Camera* c = cam.get()) return c;
  return engine::Camera::main();
}

void MPPlayer::FaceAlong(Vector2 direction) {
  if (engine::GameObject* body = SpritePlayer.get())
    body->transform()->SetRotation(Extension::FacingRotation(direction));
}

void MPPlayer::Aim() {
  engine::GameObject* body = SpritePlayer.get();
  if (!body) return;
  if (move_PC) {
    engine::Camera* c = AimCamera();
    if (!c) return;
    objectPos3D = c->WorldToScreenPoint(body->transform()->position());
    // Both points are in screen space: a body at (400, 300) and a pointer at (500, 300) give the
    // direction (100, 0).
    dir = Input::mousePosition() - objectPos3D.xy();
    FaceAlong(dir);
  } else if (move_Android2) {
    // The body's screen position is refreshed only while the fire window is held; otherwise
    // WindowAim gets the previous one.
    if (hasShootWindow)
      if (engine::Camera* c = AimCamera())
        objectPos2D = c->WorldToScreenPoint(body->transform()->position2D());
    Player::WindowAim(hasShootWindow, hasMove, bFireFirst, objectPos2D, dir);
    FaceAlong(dir);
  } else if (move_Android) {
    engine::Joystick* stick = aimStick.get();
    if (!hasShoot || !stick) return;
    Vector2 aim{stick->Horizontal(), stick->Vertical()};
    // A centred stick has no direction, so the last facing is kept.
    if (aim.x == 0 && aim.y == 0) return;
    FaceAlong(aim);
  }
}

void MPPlayer::Update() {
  if (MyPlayer) return;
  RemoteMotion::Pose pose;
  // Set every frame, so a change of InterpolateCopies takes effect at once. When At yields no
  // pose, the copy stays where it is.
  Motion.delay = InterpolateCopies ? RemoteMotion::kDefaultDelay : 0;
  if (!Motion.At(Clock(), pose)) return;
  transform()->SetPosition(pose.position);
  if (engine::GameObject* body = SpritePlayer.get()) body->transform()->SetRotation(pose.rotation);
}

void MPPlayer::LateUpdate() {
  // The tag follows the player on the screen.
  engine::GameObject* tag = Tag.get();
  engine::Camera* c = engine::Camera::main();
  if (!tag || !c) return;
  auto* rt = tag->GetComponent<engine::RectTransform>();
  engine::GameObject* canvasObject = tag->parent();
  auto* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
  if (!rt || !canvas || canvas->scaleFactor() <= 0) return;
  // The point lies 16 world units above the player. Dividing by the scale factor turns screen
  // pixels into canvas units: x 800 at factor 2 becomes 400.
  Vector2 screen = c->WorldToScreenPoint(transform()->position2D() + Vector2(0, 16));
  rt->anchoredPosition = screen / canvas->scaleFactor();
}

void MPPlayer::TakeDamage(const Damage& damage) {
  // A player already at 0 takes no more hits, so one fall is reported once. On a copy the loss
  // holds only until the next streamed value replaces it.
  if (LocalCorHp > 0 && (damage.Author == "Enemy" || damage.Author == "Barrel")) {
    const float before = LocalCorHp;
    SetCurHp(LocalCorHp - damage.Value);
    CombatEffects::Spawn(blood, transform()->position2D(), transform()->rotation(), 0.25f);
    // Only the own player reports its fall. With 5 hit points a hit of 20 leaves -15, which is set
    // to 0 before the director is called.
    if (MyPlayer && before > 0 && LocalCorHp <= 0) {
      SetCurHp(0);
      SetupGame::GameWaitRecive = true;
      if (::MPSpawnController* d = MPSpawnController.get()) d->CallOnPlayerDie(Identifier());
    }
  }
}

bool MPPlayer::FireHeld() const {
  return (move_PC && Input::GetMouseButton(0)) || (move_Android && hasShoot) ||
         (move_Android2 && hasShootWindow);
}

bool MPPlayer::GiveHp(float NewAddHp) {
  // Healing is all or nothing: at 90 of 100, 10 is accepted, while 11 returns false and adds
  // nothing.
  if (LocalCorHp + NewAddHp > maxHp) return false;
  SetCurHp(LocalCorHp + NewAddHp);
  return true;
}

void MPPlayer::RecivePlayer() {
  // A copy needs nothing here, as its hit points return through its owner's stream.
  if (!MyPlayer) return;
  SetupGame::GameWaitRecive = false;
  SetCurHp(maxHp);
}

void MPPlayer::WriteStream(std::vector<engine::RoomValue>& out) {
  // ReadStream picks these values by position and expects floats, so a change of order or type
  // must be made there too.
  out.emplace_back(LocalCorHp);
  const Vector2 p = transform()->position2D();
  const engine::GameObject* body = SpritePlayer.get();
  out.emplace_back(p.x);
  out.emplace_back(p.y);
  out.emplace_back(body ? body->transform()->rotation() : 0.0f);
  out.emplace_back(static_cast<float>(Clock() - clockOrigin_));
}

void MPPlayer::ReportedDown() {
  reportedDown_ = true;
  // Zeros seen before the report must not count. If 40, 0, 100 arrive afterwards, the late 40
  // leaves the player down, the 0 arms the check and the 100 clears it.
  streamShowedDown_ = false;
}

void MPPlayer::ReadStream(const std::vector<engine::RoomValue>& values) {
  if (values.empty()) return;
  const float* hp = std::get_if<float>(&values[0]);
  // A value of another type or one that is not finite leaves the hit points alone, while the pose
  // below can still be used.
  if (hp && std::isfinite(*hp)) {
    SetCurHp(*hp);
    // Values streamed before the report may still arrive after it: only a rise after a value at
    // 0 says the owner brought the player back.
    if (reportedDown_ && *hp <= 0) streamShowedDown_ = true;
    if (reportedDown_ && *hp > 0 && streamShowedDown_) reportedDown_ = false;
  }
  const float* x = engine::RoomArg<float>(values, 1);
  const float* y = engine::RoomArg<float>(values, 2);
  const float* r = engine::RoomArg<float>(values, 3);
  const float* t = engine::RoomArg<float>(values, 4);
  if (!x || !y || !r || !t) return;
  // One bad number drops the whole pose, so NaN or infinity never gets into Motion.
  if (!std::isfinite(*x) || !std::isfinite(*y) || !std::isfinite(*r) || !std::isfinite(*t)) return;
  // Passes the owner's time together with the local arrival time, because the two clocks have
  // different origins.
  Motion.Add(*t, Clock(), {{*x, *y}, *r});
}
