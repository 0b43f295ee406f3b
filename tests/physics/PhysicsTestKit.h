#pragma once
// Small scene fixtures for the physics tests: bodies, walls and a component that records every
// contact callback it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {
using namespace engine;

inline std::vector<std::string> g_events;

// Logs "<object> <callback> <other side's object>" for each callback.
struct Recorder : Component {
  std::function<void(Recorder&, Collider2D& other)> onEnter;  // runs on trigger/collision enter
  Collision2D lastCollision;
  void Log(const char* what, const GameObject* other) {
    g_events.push_back(gameObject()->name + " " + what + " " + other->name);
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    Log("trigger+", other.gameObject());
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerExit2D(Collider2D& other) override { Log("trigger-", other.gameObject()); }
  // Collisions name the other side's object as Collision2D gives it (its body's object).
  void OnCollisionEnter2D(Collision2D& c) override {
    lastCollision = c;
    Log("collision+", c.gameObject);
    if (onEnter) onEnter(*this, *c.collider);
  }
  void OnCollisionExit2D(Collision2D& c) override { Log("collision-", c.gameObject); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);  // bad-input cases log on purpose; LogCapture still sees them
    Clean();
  }
  void TearDown() override { Clean(); }
  static void Clean() {
    Runtime::Get().Reset();
    Physics2D::ResetLayerCollisions();
    Physics2D::queriesHitTriggers = true;
    Physics2D::autoSyncTransforms = false;
    LayerMask::ResetNames();
    g_events.clear();
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step();
  }
  // A dynamic ball with a recorder.
  static GameObject* Ball(const std::string& name, Vector2 pos, float radius = 2,
                          Vector2 velocity = {}) {
    GameObject* go = NewObject(name);
    go->transform()->SetPosition(pos);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetVelocity(velocity);
    go->AddComponent<CircleCollider2D>(radius);
    go->AddComponent<Recorder>();
    return go;
  }
  // A static box (no Rigidbody2D) with a recorder.
  static GameObject* Wall(const std::string& name, Vector2 center, Vector2 size,
                          bool trigger = false) {
    GameObject* go = NewObject(name);
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider2D>(size)->SetTrigger(trigger);
    go->AddComponent<Recorder>();
    return go;
  }
  static std::vector<std::string> Take() {
    auto out = std::move(g_events);
    g_events.clear();
    return out;
  }
};

}  // namespace physics_test
