#pragma once
// Scene-wide 2D physics settings and queries: world scale, the layer collision matrix, overlap
// tests and rays. Positions and sizes are world units.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;      // surface normal at the hit, pointing back towards the ray's origin
  float distance = 0;  // world units from the origin
  float fraction = 0;  // of the requested distance
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // One world unit is this many Box2D meters. The game's sizes (a few units) and speeds (up to
  // several hundred units/s) then sit in Box2D's tuned range, and its 2 m per step translation
  // cap allows 1000 units/s.
  static constexpr float kMetersPerUnit = 0.1f;
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  // Colliders on layers a and b stop meeting (or meet again). Applies to existing contacts from
  // the next step. Layers outside 0..31 log an error and change nothing.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Every layer meets every layer again.
  static void ResetLayerCollisions();
  // Bit b set when layer meets layer b.
  static uint32_t GetLayerCollisionMask(int layer);
  static bool LayersCollide(int a, int b) {
    return static_cast<unsigned>(a) < kLayerCount && static_cast<unsigned>(b) < kLayerCount &&
           ((masks_[a] >> b) & 1u) != 0;
  }

  // Every collider overlapping the circle, once per collider (an object with several colliders
  // there appears several times), ordered by collider creation. None at all when nothing
  // overlaps. Exact shape tests; colliders being destroyed are left out.
  static std::optional<std::vector<Collider2D*>> OverlapCircleAll(Vector2 center, float radius,
                                                                  uint32_t layerMask = kAllLayers);
  // Calls visit(collider) for every collider OverlapCircleAll would list, in no set order and
  // without a list (a collider of several shapes may come more than once): for the queries of
  // every step, where only the best hit matters.
  template <class Visit>
  static void ForEachOverlapCircle(Vector2 center, float radius, Visit visit,
                                   uint32_t layerMask = kAllLayers) {
    VisitOverlapCircle(
        center, radius, layerMask, [](Collider2D* c, void* v) { (*static_cast<Visit*>(v))(c); },
        &visit);
  }
  // Whether the queries above would list `c` for this circle: for an index of its own that a
  // system keeps of a few colliders (a tower's enemies), giving the same answers.
  static bool OverlapsCircle(const Collider2D& c, Vector2 center, float radius,
                             uint32_t layerMask = kAllLayers);
  // How far from `point` the collider's shapes reach at most, from their broadphase boxes
  // (which hold them with a margin); 0 without shapes.
  static float ReachFrom(const Collider2D& c, Vector2 point);
  // The first collider OverlapCircleAll would list, or null.
  static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = kAllLayers);
  // Colliders containing the point, nearest the camera first (smallest z), then by creation.
  static std::optional<std::vector<Collider2D*>> OverlapPointAll(Vector2 point,
                                                                 uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
  // The closest hit along the ray. A zero direction or distance, or an origin inside a collider,
  // reports the collider at the origin (distance 0).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              uint32_t layerMask = kAllLayers);

  // Pushes transforms changed by code into their bodies now instead of at the next step.
  static void SyncTransforms();

  static inline bool queriesHitTriggers = true;
  // Queries call SyncTransforms first (off: they see the poses of the last step, as the step
  // itself does before it syncs).
  static inline bool autoSyncTransforms = false;

 private:
  static bool VisitOverlapCircle(Vector2 center, float radius, uint32_t layerMask,
                                 void (*visit)(Collider2D*, void*), void* context);
  // Calls visit(b2Fixture*) for each fixture of a dormant crowd body.
  template <class Visit>
  static void VisitDormant(Visit visit);
  static std::array<uint32_t, kLayerCount> AllMeet() {
    std::array<uint32_t, kLayerCount> m{};
    m.fill(kAllLayers);
    return m;
  }
  static inline std::array<uint32_t, kLayerCount> masks_ = AllMeet();
};

}  // namespace engine
