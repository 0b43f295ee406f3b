#include "survival/ExitSurvival.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "defense/OwnedHook.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/render/Canvas.h"
#include "platform/render/Color.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "screens/round/UIGameEnd.h"

using engine::GameObject;

namespace {

// Under the actors and props, over the ground.
constexpr int kZoneLayer = 2;
// Over the round's HUD canvas.
constexpr int kCountdownCanvasOrder = 5;

// An opacity of 0..255 as the colour channel it becomes (whole steps of 1/255).
float ByteAlpha(float opacity) {
  return static_cast<float>(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f))) / 255;
}

engine::Text* CountdownTextOf(const GameObject* zone) {
  GameObject* holder = zone ? zone->GetChild(0) : nullptr;
  GameObject* label = holder ? holder->GetChild(0) : nullptr;
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

void BuildExitZone(GameObject& go) {
  auto* picture = go.AddComponent<engine::SpriteRenderer>();
  picture->sprite = engine::Sprite::Load("sprites/survival/exit_zone.svg");
  picture->size = {2 * ExitSurvival::kRadius, 2 * ExitSurvival::kRadius};
  picture->sortingLayer = kZoneLayer;
  picture->color = engine::Color::Clear();

  GameObject* holder = engine::NewObject("Countdown", &go);
  holder->AddComponent<engine::Canvas>()->sortingOrder = kCountdownCanvasOrder;
  GameObject* label = engine::NewObject("Time", holder);
  label->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {300, 120}, {0, -150});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 96;
  text->bold = true;
  text->text = ExitSurvival::CountdownText(ExitSurvival::kTimeToExit);
  holder->SetActive(false);  // shown once the zone has darkened in
}

}  // namespace

void RegisterSurvivalExitTemplate() {
  engine::Templates::Register(ExitSurvival::kTemplate, BuildExitZone);
}

std::string ExitSurvival::CountdownText(float seconds) {
  // nearbyint follows the default rounding mode: to nearest, halves to even.
  return std::to_string(static_cast<long long>(std::nearbyint(seconds)));
}

void ExitSurvival::Awake() {
  if (!UIGameEnd_) UIGameEnd_ = gameObject()->GetComponent<UIGameEnd>();
  BindHook(UIGameEnd::Survival.ResetExit, this, [](ExitSurvival& e) { e.ResetExit(); });
}

// Only if still this exit's: a newer round's exit may have taken the hook over already.
void ExitSurvival::OnDestroy() { ReleaseOwnHook(UIGameEnd::Survival.ResetExit, this); }

void ExitSurvival::StartExit() {
  if (StartExitSurival) return;
  ChangeVisibilety = true;
  StartExitSurival = true;
  MainTarget = engine::FindWithTag("Player");
  // A zone hidden by a relive is replaced, not kept around.
  if (GameObject* old = Space.get()) engine::Destroy(old);
  // Every zone asks for its own 12 seconds: a countdown cut short by a death does not carry over.
  timerToExit = kTimeToExit;
  const engine::Transform* self = transform();
  Space = engine::Instantiate(ExitZoneTemplate, self->position2D(), self->rotation());
  GameObject* zone = Space.get();
  if (!zone) return;  // the template's error is in the log
  zone->SetActive(true);
  if (GameObject* player = MainTarget.get())
    zone->transform()->SetPosition(player->transform()->position2D());
}

void ExitSurvival::ResetExit() {
  StartExitSurival = false;
  if (GameObject* zone = Space.get()) zone->SetActive(false);
}

void ExitSurvival::FixedUpdate() {
  if (SetupGame::Frozen() || ExitNow) return;
  Fade();
  Count();
  ShowCountdown();
}

void ExitSurvival::Fade() {
  GameObject* zone = Space.get();
  if (ChangeVisibilety) {
    Visibility += Step;
    if (Visibility > kMaxVisibility) {
      if (zone && zone->GetChild(0)) zone->GetChild(0)->SetActive(true);
      Visibility = kMaxVisibility;
      ChangeVisibilety = false;
    }
  }
  if (zone) {
    if (auto* picture = zone->GetComponent<engine::SpriteRenderer>())
      picture->color = engine::Color(0, 0, 0, ByteAlpha(Visibility));
  }
}

void ExitSurvival::Count() {
  if (!StartExitSurival || Visibility < kCountFrom) return;
  GameObject* zone = Space.get();
  GameObject* player = MainTarget.get();
  if (!zone || !player) return;
  const float distance =
      engine::Vector2::Distance(player->transform()->position2D(), zone->transform()->position2D());
  if (distance >= kRadius) {
    timerToExit = kTimeToExit;
    return;
  }
  if (timerToExit > 0) {
    timerToExit -= engine::Time::fixedDeltaTime;
    return;
  }
  timerToExit = 0;
  engine::Log::Info("Exit Survival");
  ExitNow = true;
  SetupGame::GameWin = true;
  if (::UIGameEnd* end = UIGameEnd_.get()) end->DrawEndGame();
}

void ExitSurvival::ShowCountdown() {
  if (engine::Text* text = CountdownTextOf(Space.get())) text->text = CountdownText(timerToExit);
}
