#pragma once
// One layout for every screen shape, from 800x360 phones to 4:3 tablets. Canvas units put 1080
// on the screen's shorter side (see Canvas), and sizes that must hold in physical terms are set
// in dp: 1/384 of the shorter side, so 48 dp is 45 px at 360 px. The floors every screen keeps:
// a touch target is at least kMinTouch on both sides, a text at least kMinText.
//
// Anchoring: Pin places an element at a corner or edge of its parent with an inset measured
// inwards; SafeArea gives the canvas region clear of notches, where the edge-pinned parts go.
//
//   GameObject* safe = ui::SafeArea(canvas);
//   ui::Pin(pauseButton, ui::kTopRight, ui::TouchSize({160, 100}), {24, 24});
#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/PointerEventData.h"

namespace engine::ui {

constexpr float kUnitsPerDp = 1080.0f / 384.0f;
constexpr float Dp(float dp) { return dp * kUnitsPerDp; }
constexpr float kMinTouch = Dp(48);  // 135 units
constexpr float kMinText = Dp(12);   // 33.75 units
// A size raised to the touch floor on each side.
inline Vector2 TouchSize(Vector2 size) {
  return {std::max(size.x, kMinTouch), std::max(size.y, kMinTouch)};
}
inline float TextSize(float size) { return std::max(size, kMinText); }
// The dp floors in screen pixels now.
float DpToPixels(float dp);

constexpr Vector2 kBottomLeft{0, 0}, kBottomCenter{0.5f, 0}, kBottomRight{1, 0};
constexpr Vector2 kMiddleLeft{0, 0.5f}, kMiddleCenter{0.5f, 0.5f}, kMiddleRight{1, 0.5f};
constexpr Vector2 kTopLeft{0, 1}, kTopCenter{0.5f, 1}, kTopRight{1, 1};

// Anchors and pivot at `at` (0..1 of the parent), sized, moved `inset` inwards from that corner
// or edge (on a centre axis the inset is a plain offset). Returns go.
GameObject* Pin(GameObject* go, Vector2 at, Vector2 size, Vector2 inset = {0, 0});

// Keeps its element stretched over the parent minus the screen's safe-area insets.
class SafeAreaFitter : public Component, public IPointerPassive {
 public:
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit();
};
// The canvas's safe region ("SafeArea", created once per canvas): pin edge parts inside it.
GameObject* SafeArea(GameObject* canvas);

}  // namespace engine::ui
