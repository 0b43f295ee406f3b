#pragma once
// The process-wide Box2D world behind the 2D physics components, stepped by the runtime inside
// each fixed step (after every FixedUpdate). A step:
//   1. pushes transforms moved by code (their version changed) into their bodies;
//   2. steps Box2D (8 velocity, 3 position iterations, no gravity: the game is top-down);
//   3. writes the bodies' poses back to their transforms;
//   4. delivers the contact enter/exit events of the step to the components of both sides.
// Crowd bodies (Rigidbody2D::SetCrowd) that no shape they could meet comes near are dormant:
// their shapes leave Box2D's broadphase, so thousands of enemies walking the open field cost
// it nothing, and this world moves them on by their velocity and damping exactly as Box2D
// moves a body that touches nothing (see UpdateDormancy). Queries still find them.
// Delivery runs outside Box2D's step, so handlers may create, disable and destroy objects;
// bodies that go away during delivery are removed from Box2D after it. Events naming a
// collider destroyed before its turn are dropped.
// Box2D pairs nothing but dynamic bodies; kinematic bodies' triggers against static and
// kinematic colliders are found by a pass of our own after the step (Unity-like: a kinematic
// projectile's trigger meets a wall). Solid kinematic-static contacts are not reported.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

class b2Body;
class b2Contact;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
enum class RigidbodyType2D;

// One Box2D body and the object whose transform it follows.
struct PhysicsBody {
  b2Body* body = nullptr;
  GameObject* object = nullptr;
  Rigidbody2D* rigidbody = nullptr;    // null: the static body of a lone collider
  std::vector<Collider2D*> colliders;  // riding on it, in attach order
  GameObject* parent = nullptr;        // the object's parent when last synced
  uint32_t chainVersion = 0;           // sum of the transform versions up the parent chain
  uint32_t placeVersion = 0;           // the same without the object's own turns
  Vector2 scale;                       // lossy scale the shapes were built with
  int layer = 0;                       // the object's layer when last synced
  size_t index = 0;                    // in the world's body list
  bool moving = false;                 // dynamic or kinematic: poses are written back
  bool crowd = false;                  // meets no other crowd body
  bool dormant = false;                // a crowd body out of the broadphase (Box2D disabled)
  size_t crowdIndex = 0;               // in the world's crowd list
  bool hasMove = false;                // MovePosition/MoveRotation waiting for the next step
  bool hasMoveRotation = false;
  Vector2 moveTarget;
  float moveRotation = 0;
  Vector2 savedVelocity;  // meters/s, restored after a move
  float savedAngular = 0;
};

class PhysicsWorld final : public ISystem {
 public:
  // Created and added to the runtime on first use.
  static PhysicsWorld& Get();

  void FixedStep(float dt) override;
  void BeforeSceneUnload() override;
  // After systems of order 0 (navigation sets velocities before the step).
  int SystemOrder() const override { return 100; }

  // Pushes transforms changed by code into their bodies.
  void SyncTransforms();

  int bodyCount() const;
  int contactCount() const;
  // Crowd bodies out of Box2D's broadphase now.
  int dormantCount() const { return dormant_count_; }
  size_t pendingEventCount() const { return events_.size(); }
  // The Box2D world, for other engine modules (navigation reads static shapes). Replaced by a
  // fresh one whenever its last body goes: ask for it each time rather than keeping it.
  b2World& world() { return *world_; }
  // Changes whenever a solid collider that does not move by itself (no body, or a static one)
  // is added, removed or moved: navigation rebuilds its walls when it sees a new value.
  uint64_t staticShapesVersion() const { return static_shapes_version_; }

 private:
  friend class Collider2D;
  void StaticShapesChanged() { ++static_shapes_version_; }
  uint64_t static_shapes_version_ = 0;
  friend class Rigidbody2D;
  friend class Physics2D;
  class Listener;
  class Filter;

  enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
  struct ContactEvent {
    Collider2D* a;
    Collider2D* b;
    EventKind kind;
    uint8_t pointCount;
    Vector2 normal;  // from a towards b
    Vector2 points[2];
    Vector2 relativeVelocity;  // b's minus a's
  };
  struct KinematicPair {
    Collider2D* a;  // lower id
    Collider2D* b;
    bool operator<(const KinematicPair& o) const;
    bool operator==(const KinematicPair& o) const { return a == o.a && b == o.b; }
  };

  PhysicsWorld();
  ~PhysicsWorld() override;

  PhysicsBody* CreateBody(GameObject* object, Rigidbody2D* rb);
  void DestroyBody(PhysicsBody* link);
  void SetBodyType(PhysicsBody* link, RigidbodyType2D type);
  void Teleport(PhysicsBody* link);
  // A body that cannot turn and whose shapes are circles round its centre looks the same at any
  // angle: its object's own turns (an enemy facing its target) leave the body where it is.
  static bool TurnsFreely(const PhysicsBody* link);
  void RequestMove(PhysicsBody* link);
  void AddOffsetCollider(Collider2D* c);
  void RemoveOffsetCollider(Collider2D* c);
  void OnFixturesRemoved(Collider2D* c);
  void OnColliderDestroyed(Collider2D* c);
  void RefilterLayers(int a, int b);
  void RefilterCollider(Collider2D* c);
  void SetCrowd(PhysicsBody* link, bool on);
  // Puts a crowd body out of the broadphase or back in.
  void SetDormant(PhysicsBody* link, bool on);
  // Forgets that a body was dormant, leaving it disabled (its component was disabled).
  void ClearDormant(PhysicsBody* link);
  // Whether a shape of something other than a crowd body that the body could meet lies within
  // `reach` meters of its shapes.
  bool NearAnything(const PhysicsBody* link, float reach) const;
  void UpdateDormancy();
  void StepDormant(float dt);

  void BeginContact(b2Contact* contact);
  void EndContact(b2Contact* contact);
  void PushEvent(const ContactEvent& e);
  void ApplyMoves(float dt);
  void EndMoves();
  void KinematicPass();
  void WriteBack();
  void Deliver();
  // The components of one side that hear the contact, taken before either side's handlers run.
  void CollectSide(const ContactEvent& e, bool selfIsA, std::vector<Component*>& out) const;
  void DeliverSide(ContactEvent& e, bool selfIsA, const std::vector<Component*>& receivers);
  void FlushDoomed();
  void RenewIfEmpty();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::vector<PhysicsBody*> bodies_;
  std::vector<PhysicsBody*> movers_;
  std::vector<PhysicsBody*> kinematic_;
  std::vector<PhysicsBody*> crowd_;  // crowd bodies, dormant or not
  int dormant_count_ = 0;
  size_t dormancy_step_ = 0;
  std::vector<Collider2D*> offset_colliders_;  // colliders on a child of their body's object
  std::vector<Collider2D*> reattach_;
  std::vector<ContactEvent> events_;
  std::vector<ContactEvent> delivering_;
  std::vector<Component*> receivers_a_, receivers_b_;
  std::vector<KinematicPair> kinematic_pairs_;  // sorted; triggers Box2D leaves out
  std::vector<KinematicPair> scratch_pairs_;
  std::map<std::pair<uint64_t, uint64_t>, int> multi_pairs_;  // touching fixture pairs
  std::vector<b2Body*> doomed_;
  uint64_t epoch_ = 1;
  bool in_delivery_ = false;
};

}  // namespace engine
