/*
 * Builds a full-screen card in code and runs its countdown. Open creates the widgets, Update
 * counts down and at zero swaps Skip for Close and raises the reward, and Close removes the canvas
 * and raises the closing event. Two flags keep the events single: rewarded stops the countdown for
 * good, and closed_ turns later calls to Update and Close into no-ops.
 */
#include "platform/ads/HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Input.h"
#include "platform/render/UIFactory.h"

namespace engine::ads {

using ui::RectOf;
using ui::Theme;

namespace {
constexpr int kSortingOrder = 1000;  // above every scene's canvases

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
            Vector2 at, Vector2 box, Vector2 pos, Color color = Theme::Light()) {
  Text* t = ui::CreateText(parent, name, text, size, color);
  RectOf(t->gameObject())->Place(at, box, pos);
  return t;
}

// The label is found as a child named "Text"; without one the button keeps its own font size.
Button* Action(GameObject* parent, const std::string& name, const std::string& label, Vector2 at,
               Vector2 box, Vector2 pos, std::function<void()> onClick) {
  Button* b = ui::CreateButton(parent, name, label);
  RectOf(b->gameObject())->Place(at, box, pos);
  if (GameObject* text = b->gameObject()->FindChild("Text"))
    if (auto* t = text->GetComponent<Text>()) t->fontSize = 44;
  b->onClick.AddListener(std::move(onClick));
  return b;
}
}  // namespace

// events must not be null, because Update and Close use the record without testing it. Its
// individual handlers may be empty.
HouseAdOverlay* HouseAdOverlay::Open(const HouseCard& card, float watchSeconds,
                                     std::shared_ptr<RewardedAd::Events> events) {
  BuildScope build;
  GameObject* canvas = ui::CreateCanvas("HouseAd", kSortingOrder);
  DontDestroyOnLoad(canvas);
  auto* overlay = canvas->AddComponent<HouseAdOverlay>();
  overlay->events_ = std::move(events);
  overlay->remaining = watchSeconds;

  // The shade takes every press: nothing behind the advertisement can be touched.
  Image* shade = ui::CreateImage(canvas, "Shade", Color::Hex(0x0b0f0e, 0.97f));
  RectOf(shade->gameObject())->Stretch();
  GameObject* root = shade->gameObject();

  Image* panel = ui::CreateImage(root, "Card", Theme::Panel());
  panel->cornerRadius = 24;
  RectOf(panel->gameObject())->Place({0.5f, 0.5f}, {1240, 640}, {0, -30});
  GameObject* p = panel->gameObject();
  Image* picture = ui::CreateImage(p, "Picture", Color::White());
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  if (!card.picture.empty()) picture->sprite = Sprite::Load(card.picture);
  RectOf(picture->gameObject())->Place({0, 0.5f}, {440, 440}, {60, 0});
  Text* title = Label(p, "Title", card.title, 64, {1, 1}, {660, 120}, {-60, -90}, Theme::Accent());
  title->bold = true;
  title->alignment = TextAnchor::MiddleLeft;
  Text* text = Label(p, "Text", card.text, 40, {1, 1}, {660, 300}, {-60, -230});
  text->alignment = TextAnchor::UpperLeft;
  Label(p, "Tag", "Grimhold", 34, {1, 0}, {660, 60}, {-60, 40}, Theme::Muted())->alignment =
      TextAnchor::MiddleLeft;

  // Top right: the countdown with Skip, then Close once the reward is earned.
  Ref<HouseAdOverlay> ref(overlay);
  // Skip and Close share this handler, so what sets them apart is only whether the reward was
  // raised before the press.
  auto close = [ref] {
    if (HouseAdOverlay* o = ref.get()) o->Close();
  };
  overlay->countdown =
      Label(root, "Countdown", "", 40, {1, 1}, {520, 80}, {-360, -50}, Theme::Light());
  overlay->countdown->alignment = TextAnchor::MiddleRight;
  overlay->skipButton =
      Action(root, "Skip", "Skip", {1, 1}, {260, 140}, {-40, -20}, close)->gameObject();
  overlay->closeButton =
      Action(root, "Close", "Close", {1, 1}, {260, 140}, {-40, -20}, close)->gameObject();
  // Close sits exactly where Skip is, so it stays hidden until Update swaps the two.
  overlay->closeButton->SetActive(false);
  overlay->ShowRemaining();
  return overlay;
}

// Rounds up, so 4.2 seconds left reads 5 and the text does not reach 0 while time is still
// running.
void HouseAdOverlay::ShowRemaining() {
  if (Text* t = countdown.get())
    t->text = rewarded ? "Reward earned"
                       : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining)));
}

void HouseAdOverlay::Update() {
  if (closed_) return;
  // Tested before the rewarded check, so the key works during the countdown and after it.
  if (Input::GetKeyDown(KeyCode::Escape)) {  // the phone's back key
    Close();
    return;
  }
  if (rewarded) return;
  // Real time: a paused round does not stop the advertisement.
  remaining -= Time::unscaledDeltaTime;
  // The small margin absorbs the rounding left by repeated subtraction, which could otherwise cost
  // one more frame.
  if (remaining <= 1e-6f) {
    remaining = 0;
    rewarded = true;
    if (GameObject* s = skipButton.get()) s->SetActive(false);
    if (GameObject* c = closeButton.get()) c->SetActive(true);
    if (events_->OnUserEarnedReward) events_->OnUserEarnedReward();
  }
  ShowRemaining();
}

void HouseAdOverlay::Close() {
  if (closed_) return;
  // Set before the event is raised, so a handler that calls Close again returns at once.
  closed_ = true;
  // The local copy keeps the record alive for the last call, whatever Destroy does to this object.
  std::shared_ptr<RewardedAd::Events> events = events_;
  Destroy(gameObject());
  if (events->OnAdClosed) events->OnAdClosed();
}

}  // namespace engine::ads
