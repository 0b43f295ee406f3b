#pragma once
// Steps every NavAgent once per fixed step, before physics: takes each agent's goal, shares one
// flow field per goal cell among all agents heading there (computed once, recomputed only when
// a goal moves into another cell), and steers each body along its field with a light push away
// from close neighbours so that crowds spread instead of stacking.
//
// The grid comes from the scene's static colliders, built at the first step that needs it
// after a scene load (or a reset of the runtime); SetGrid gives one explicitly (tests, generated
// maps), and Invalidate() asks for a rebuild. A grid built from the scene follows its walls:
// when static colliders are added, removed or moved (a barrel blown up, a gate leaf sliding
// open) it is rebuilt, at most every few steps.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/nav/FlowField.h"
#include "platform/nav/NavGrid.h"

namespace engine {

class NavAgent;

class NavSystem : public ISystem {
 public:
  struct Settings {
    float cellSize = 8;               // world units per grid cell
    float margin = 32;                // open ground kept around the static colliders' bounds
    float separationStrength = 0.6f;  // share of maxSpeed the neighbour push may add
    float crowdPushOut = 1;           // share of an overlap crowd members undo in one step
  };

  static NavSystem& Get();

  void Register(NavAgent* agent);
  void Unregister(NavAgent* agent);
  size_t AgentCount() const { return agents_.size(); }

  Settings& settings() { return settings_; }
  // Uses this grid until the next scene unload or Invalidate().
  void SetGrid(NavGrid grid);
  // Rebuild from the scene's static colliders at the next step.
  void Invalidate();
  const NavGrid& Grid() const { return grid_; }
  // Builds the grid from the static colliders now (an empty grid when there are none).
  void BuildFromScene();

  // The shared field towards a goal cell, or null when no agent uses it this step.
  const FlowField* FieldFor(int goalCell) const;
  size_t FieldCount() const { return fields_.size(); }
  // How many fields were computed since start: the measure of path work.
  uint64_t FieldComputations() const { return computations_; }

  void FixedStep(float dt) override;
  void BeforeSceneUnload() override;
  // Before the physics step, so that velocities are in place when bodies move.
  int SystemOrder() const override { return -100; }

 private:
  NavSystem() = default;
  struct FieldEntry {
    std::unique_ptr<FlowField> field;
    bool computed = false;
    std::vector<int> need;  // cells of the agents walking it this step
    uint64_t usedAt = 0;
    uint32_t arrived = 0;     // agents of this goal that had arrived by the last step
    uint32_t arrivedNow = 0;  // counted during this step
  };
  FieldEntry& UseField(int goalCell);
  void ComputeField(int goalCell, FieldEntry& e);
  void BuildNeighbourTable(float dt);
  // The pairs of agents near each other this step, and each agent's list of them.
  void FindNeighbours(float dt);
  // The push away from neighbours closer than the agent's separation radius: `crowded` when
  // there is any, `touchesArrived` when one of them with the same goal had already arrived.
  Vector2 Separation(const NavAgent& a, bool& touchesArrived, bool& crowded) const;
  // Turns the crowd members' wanted velocities into ones that keep their bodies apart.
  void SolveCrowd(float dt);
  // Finds the agent's body once (making it a crowd body for a crowd member).
  static void LookUpBody(NavAgent& a);
  static void ApplyVelocity(NavAgent& a, Vector2 v, float dt);

  Settings settings_;
  std::vector<NavAgent*> agents_;
  NavGrid grid_;
  bool grid_ready_ = false;
  bool in_runtime_ = false;
  std::unordered_map<int, FieldEntry> fields_;
  std::vector<std::unique_ptr<FlowField>> spare_;
  uint64_t step_ = 0;
  bool from_scene_ = false;           // the grid was built from the scene's colliders
  uint64_t built_walls_version_ = 0;  // the physics' static shapes version it was built at
  uint64_t built_step_ = 0;
  long long seen_clock_ = 0;  // Time::fixedStepCount at the last step
  uint64_t computations_ = 0;

  // Neighbour table: agents bucketed by hashed cell, rebuilt each step.
  float hash_cell_ = 16;
  float reach_bound_ = 0;  // no pair of agents is searched for further apart than this
  uint32_t hash_mask_ = 0;
  std::vector<uint32_t> bucket_start_;
  std::vector<uint32_t> bucket_items_;  // slots, the top bit set for a steered agent
  std::vector<Vector2> bucket_places_;  // their positions, in the same order
  std::vector<uint32_t> agent_bucket_;
  std::vector<uint32_t> bucket_fill_;
  // What the neighbour search and the crowd solve read of each agent, by slot, copied once a
  // step side by side (the agents themselves lie all over the heap).
  struct Snapshot {
    Vector2 position;
    float separationRadius, crowdRadius, maxSpeed;
    int fieldCell;
    bool steered, arrivedPrev;
  };
  std::vector<Snapshot> snap_;
  // The crowd solve's scratch, by slot, and the pairs of crowd members near each other.
  std::vector<Vector2> predicted_, corrections_;
  std::vector<float> weights_;
  std::vector<std::pair<uint32_t, uint32_t>> pairs_;
  std::vector<uint32_t> neighbour_start_, neighbours_;
  // A pair of crowd members that the solve moves apart: what stays the same over its rounds.
  struct CrowdPair {
    uint32_t i, j;
    float reach, now, wi, wj;
  };
  std::vector<CrowdPair> crowd_pairs_;
  // Members that may not be pushed into their goal: slot, goal, stopping distance.
  struct GoalGuard {
    uint32_t slot;
    Vector2 goal;
    float stop;
  };
  std::vector<GoalGuard> guards_;
};

}  // namespace engine
