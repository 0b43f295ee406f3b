/*
 * Keeps a separate Image matched to its owner: colour goes over in Awake and SetEffectColor,
 * visibility on enable and disable, the rectangle in LateUpdate.
 */
#include "screens/UIShadow.h"

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "screens/InventoryPainter.h"

void UIShadow::SetEffectColor(UiColor color) {
  effectColor = color;
  if (Shadow) Shadow->color = economy_ui::ToColor(color);
}

void UIShadow::Awake() { SetEffectColor(effectColor); }

void UIShadow::OnEnable() {
  if (Shadow) Shadow->gameObject()->SetActive(true);
}

void UIShadow::OnDisable() {
  if (Shadow) Shadow->gameObject()->SetActive(false);
}

void UIShadow::LateUpdate() {
  if (!Shadow) return;
  auto* own = gameObject()->GetComponent<engine::RectTransform>();
  auto* under = Shadow->gameObject()->GetComponent<engine::RectTransform>();
  // Anchors and anchoredPosition are relative to the parent, so under different parents the copy
  // would land elsewhere; the shadow then stays put.
  if (!own || !under || Shadow->gameObject()->parent() != gameObject()->parent()) return;
  under->anchorMin = own->anchorMin;
  under->anchorMax = own->anchorMax;
  under->pivot = own->pivot;
  under->sizeDelta = own->sizeDelta;
  under->anchoredPosition = own->anchoredPosition + effectDistance;
}
