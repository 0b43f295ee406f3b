#pragma once
// Moves its object towards a destination object at up to maxSpeed, along the flow field that
// every agent with the same goal cell shares. Three switches, each can be turned off and on:
//   followDestination  the goal follows the destination object as it moves
//   searchPath         the agent takes the way to the current goal (off: keeps the way it had)
//   canMove            the agent drives its body (off: it stops once and leaves the body alone)
// With a rigid body the agent sets its velocity before the physics step; without one it moves
// its transform.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class Rigidbody2D;

class NavAgent : public Component {
 public:
  Ref<GameObject> destination;
  float maxSpeed = 60;
  bool followDestination = true;
  bool searchPath = true;
  bool canMove = true;
  // Stops this far from the goal point (its body and the target's touch first anyway).
  float stoppingDistance = 0;
  // Agents keep about this far apart; 0 turns separation off for this agent.
  float separationRadius = 10;
  // A crowd member's body radius (0: not one). Crowd members' bodies do not touch one another
  // (see Rigidbody2D::SetCrowd); the agents keep their bodies at least the sum of their radii
  // apart instead, pushing and making way as contacts would, while walls, projectiles and the
  // player still meet them as bodies.
  float crowdRadius = 0;

  void SetDestination(GameObject* go) { destination = go; }
  // All three switches at once.
  void SetSwitches(bool on) { followDestination = searchPath = canMove = on; }

  // Read-only state for displays and tests.
  Vector2 goal() const { return goal_; }
  bool hasGoal() const { return has_goal_; }
  bool reachedGoal() const { return reached_; }
  Vector2 desiredVelocity() const { return desired_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  Vector2 goal_{};
  bool has_goal_ = false;
  int field_cell_ = -1;  // goal cell of the field in use
  bool reached_ = false;
  bool arrived_prev_ = false;  // reached at the end of the previous step
  bool was_moving_ = false;
  Vector2 desired_{};
  Vector2 position_{};  // this step's position, cached for separation
  int slot_ = -1;       // index in the system's agent list
  Ref<Rigidbody2D> body_;
  bool body_looked_up_ = false;
  bool steered_ = false;  // steered this step (crowd members push steered ones aside)
  float mass_ = 1;        // the body's, weighing crowd pushes
};

}  // namespace engine
