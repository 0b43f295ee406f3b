/*
 * Searches for objects around a point and turns a transform towards a target, keeping no state
 * between calls. The list from FindInRadius, or its absence, can go straight into the
 * nearest-object functions. The tag and position variants both end in FindNearestGOFromArr, so its
 * rules for ties and null entries hold for them too.
 */
#include "foundation/Lib.h"

#include <cmath>
#include <limits>

#include "foundation/Extension.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

using engine::GameObject;
using engine::Vector2;

GameObject* Lib::FindNearestGOFromArr(Vector2 StartPos, const ObjectList* InputGO) {
  if (!InputGO || InputGO->empty()) return nullptr;
  float best = std::numeric_limits<float>::max();
  GameObject* answer = nullptr;
  for (GameObject* go : *InputGO) {
    if (!go) continue;
    // The first non-null object becomes the answer before distances are compared, so a distance
    // that never tests below best, such as NaN, still leaves an object to return.
    if (!answer) answer = go;
    float d = Vector2::Distance(StartPos, go->transform()->position2D());
    if (d < best) {
      best = d;
      answer = go;
    }
  }
  return answer;
}

std::optional<Vector2> Lib::FindNearestGOFromArrVector2(Vector2 StartPos,
                                                        const ObjectList* InputGO) {
  GameObject* go = FindNearestGOFromArr(StartPos, InputGO);
  if (!go) return std::nullopt;
  return go->transform()->position2D();
}

GameObject* Lib::FindNearestGOFromArrByTag(Vector2 StartPos, const ObjectList* InputGO,
                                           const std::string& TargetTag) {
  if (!InputGO || InputGO->empty()) return nullptr;
  ObjectList tagged;
  for (GameObject* go : *InputGO)
    if (go && go->CompareTag(TargetTag)) tagged.push_back(go);
  // If nothing carries the tag, the empty list gives null here.
  return FindNearestGOFromArr(StartPos, tagged);
}

bool Lib::LookAt2DWithAngleSpeedReturnFocus(engine::Transform* RotObj, Vector2 Target,
                                            float SpeedRotation) {
  if (!RotObj) return false;
  Vector2 p = RotObj->position2D();
  Vector2 n = (Target - p).Normalized();
  float k = Vector2::Dot(n, RotObj->right());
  // k is the sine of the angle off the up axis, so 0.1 allows about 5.7 degrees. A target 30
  // degrees to the right gives 0.5 and turns by -SpeedRotation.
  if (std::fabs(k) < 0.1f) {
    Extension::LookAt2D(RotObj, p, Target);
    return true;
  }
  // Target on the right: clockwise, which is a negative turn.
  RotObj->Rotate(k >= 0.1f ? -SpeedRotation : SpeedRotation);
  return false;
}

std::optional<Lib::ObjectList> Lib::FindInRadius(Vector2 center, float radius) {
  auto hits = engine::Physics2D::OverlapCircleAll(center, radius);
  if (!hits) return std::nullopt;
  ObjectList out;
  out.reserve(hits->size());
  for (engine::Collider2D* c : *hits) out.push_back(c->gameObject());
  return out;
}
