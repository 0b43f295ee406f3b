/*
 * Places elements by edge and safe area, converting between dp, pixels and canvas units.
 */
#include "platform/render/ScreenLayout.h"

#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/UIFactory.h"

namespace engine::ui {

float DpToPixels(float dp) { return dp * static_cast<float>(Screen::shorterSide()) / 384.0f; }

// Positive insets point inwards: at the top right, {24, 24} becomes {-24, -24}, while on a centre
// axis the sign is kept.
GameObject* Pin(GameObject* go, Vector2 at, Vector2 size, Vector2 inset) {
  auto inward = [](float a, float d) { return a < 0.25f ? d : a > 0.75f ? -d : d; };
  RectOf(go)->Place(at, size, {inward(at.x, inset.x), inward(at.y, inset.y)});
  return go;
}

void SafeAreaFitter::Fit() {
  RectTransform* rt = RectOf(gameObject());
  Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  float s = c ? c->scaleFactor() : 1;
  Screen::Insets in = Screen::safeInsets();
  // The insets are pixels and Stretch takes canvas units: 60 px at scale 2 make 30 units.
  rt->Stretch(in.left / s, in.bottom / s, in.right / s, in.top / s);
}

GameObject* SafeArea(GameObject* canvas) {
  // Found by name, so repeated calls share one region.
  if (GameObject* existing = canvas->FindChild("SafeArea")) return existing;
  GameObject* go = CreateElement(canvas, "SafeArea");
  go->AddComponent<SafeAreaFitter>();
  return go;
}

}  // namespace engine::ui
