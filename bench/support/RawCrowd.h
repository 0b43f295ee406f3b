#pragma once
// The raw Box2D side of the crowd benchmarks: a world in meters (units x
// Physics2D::kMetersPerUnit) with a border, fixed circles, and dynamic circles shaped as the
// engine's bodies are (density 1, friction 0.4), each given its velocity straight at one goal
// before every step (8 velocity and 3 position iterations, as the engine steps).
#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace rawcrowd {

inline constexpr float kM = engine::Physics2D::kMetersPerUnit;

inline b2Vec2 Meters(engine::Vector2 p) { return b2Vec2(p.x * kM, p.y * kM); }

// A circle body made from `def` (whose position is in meters) with the engine's fixture.
inline b2Body* AddCircleBody(b2World& world, const b2BodyDef& def, float radius) {
  b2Body* b = world.CreateBody(&def);
  b2CircleShape c;
  c.m_radius = radius * kM;
  b2FixtureDef fd;
  fd.shape = &c;
  fd.density = 1;
  fd.friction = 0.4f;
  b->CreateFixture(&fd);
  return b;
}

class RawCrowd {
 public:
  RawCrowd() : world_(b2Vec2(0, 0)) {}

  // Two-sided edges round the rectangle (0,0)-(w,h), in world units.
  void AddBorder(float w, float h) {
    b2BodyDef def;
    b2Body* border = world_.CreateBody(&def);
    b2Vec2 pts[5] = {{0, 0}, {w * kM, 0}, {w * kM, h * kM}, {0, h * kM}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      b2EdgeShape e;
      e.SetTwoSided(pts[i], pts[i + 1]);
      border->CreateFixture(&e, 0);
    }
  }

  // A circle that does not move by itself: a pillar (static) or a player standing still
  // (kinematic).
  void AddFixedCircle(engine::Vector2 at, float radius, b2BodyType type = b2_staticBody) {
    b2BodyDef def;
    def.type = type;
    def.position = Meters(at);
    b2CircleShape c;
    c.m_radius = radius * kM;
    world_.CreateBody(&def)->CreateFixture(&c, 0);
  }

  // One mover of the crowd, its rotation fixed.
  void AddMover(engine::Vector2 at, float radius, float linearDamping = 0) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.linearDamping = linearDamping;
    def.position = Meters(at);
    bodies_.push_back(AddCircleBody(world_, def, radius));
  }

  // A copy of every solid shape of `from`'s bodies that `keep(body)` accepts, each on a static
  // body where that body stands: the walls (and other standing shapes) of a scene's world.
  template <class Keep>
  void CopySolidShapes(b2World& from, Keep keep) {
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
      if (!keep(b)) continue;
      b2BodyDef def;
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      b2Body* copy = nullptr;
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        if (!copy) copy = world_.CreateBody(&def);
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.friction = f->GetFriction();
        copy->CreateFixture(&fd);
      }
    }
  }

  // Every mover heads straight for its own goal at its own speed (world units), then one fixed
  // step.
  void Step(const std::vector<engine::Vector2>& goals, const std::vector<float>& speeds) {
    for (size_t i = 0; i < bodies_.size(); ++i) Push(bodies_[i], Meters(goals[i]), speeds[i]);
    world_.Step(engine::Time::fixedDeltaTime, 8, 3);
  }

  // Every mover heads straight for `goal` at `speed` (world units), then one fixed step.
  void Step(engine::Vector2 goal, float speed) {
    b2Vec2 g = Meters(goal);
    for (b2Body* b : bodies_) Push(b, g, speed);
    world_.Step(engine::Time::fixedDeltaTime, 8, 3);
  }

  b2World& world() { return world_; }

 private:
  static void Push(b2Body* b, b2Vec2 goal, float speed) {
    b2Vec2 d = goal - b->GetPosition();
    float len = d.Length();
    if (len > 1e-5f) d *= speed * kM / len;
    b->SetLinearVelocity(d);
  }

  b2World world_;
  std::vector<b2Body*> bodies_;
};

}  // namespace rawcrowd
