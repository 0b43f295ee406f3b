#pragma once
// Shared scene helpers: JSON of plain records, circle and nearest-object searches and turning
// at a limited speed. Positions are 2D world units.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Records.h"
#include "platform/core/Transform.h"

class Lib {
 public:
  using ObjectList = std::vector<engine::GameObject*>;

  template <engine::Record T>
  static std::string ToJson(const T& InputObject) {
    return engine::ToJson(InputObject);
  }
  // A record read from JSON text; malformed text logs an error and gives a default record.
  template <engine::Record T>
  static T FromJson(std::string_view JsonText) {
    std::string why;
    if (auto r = engine::FromJson<T>(JsonText, &why)) return std::move(*r);
    engine::Log::Error(std::string("Cannot read ") + engine::RecordName<T>() +
                       " from JSON: " + why);
    return T{};
  }

  // One entry per collider overlapping the circle, in the physics query's order (an object with
  // several colliders inside appears several times); no list at all when nothing overlaps.
  static std::optional<ObjectList> FindInRadius(engine::Vector2 center, float radius);

  // The object nearest to StartPos (the earlier one on equal distances); null for a missing or
  // empty list. Null entries are skipped.
  static engine::GameObject* FindNearestGOFromArr(engine::Vector2 StartPos,
                                                  const ObjectList* InputGO);
  static engine::GameObject* FindNearestGOFromArr(engine::Vector2 StartPos,
                                                  const ObjectList& InputGO) {
    return FindNearestGOFromArr(StartPos, &InputGO);
  }
  static engine::GameObject* FindNearestGOFromArr(engine::Vector2 StartPos,
                                                  const std::optional<ObjectList>& InputGO) {
    return FindNearestGOFromArr(StartPos, InputGO ? &*InputGO : nullptr);
  }
  // The position of that object; none when there is no object to pick.
  static std::optional<engine::Vector2> FindNearestGOFromArrVector2(engine::Vector2 StartPos,
                                                                    const ObjectList* InputGO);
  static std::optional<engine::Vector2> FindNearestGOFromArrVector2(
      engine::Vector2 StartPos, const std::optional<ObjectList>& InputGO) {
    return FindNearestGOFromArrVector2(StartPos, InputGO ? &*InputGO : nullptr);
  }
  // The nearest among the objects carrying TargetTag.
  static engine::GameObject* FindNearestGOFromArrByTag(engine::Vector2 StartPos,
                                                       const ObjectList* InputGO,
                                                       const std::string& TargetTag);
  static engine::GameObject* FindNearestGOFromArrByTag(engine::Vector2 StartPos,
                                                       const std::optional<ObjectList>& InputGO,
                                                       const std::string& TargetTag) {
    return FindNearestGOFromArrByTag(StartPos, InputGO ? &*InputGO : nullptr, TargetTag);
  }

  // One step of turning RotObj towards Target by SpeedRotation degrees; true (after snapping
  // exactly onto it) when the target lies almost straight ahead or behind.
  static bool LookAt2DWithAngleSpeedReturnFocus(engine::Transform* RotObj, engine::Vector2 Target,
                                                float SpeedRotation);
};
