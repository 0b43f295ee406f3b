#include <gtest/gtest.h>

#include "platform/nav/FlowField.h"
#include "platform/nav/NavGrid.h"

using namespace engine;

namespace {

// Follows the field cell by cell from a start point; returns the cells visited.
std::vector<int> Walk(const NavGrid& g, const FlowField& f, Vector2 from, int maxSteps = 1000) {
  std::vector<int> path;
  Vector2 p = from;
  for (int s = 0; s < maxSteps; ++s) {
    int i = g.CellIndexOf(p);
    if (i < 0) break;
    path.push_back(i);
    if (f.InGoalArea(i)) break;
    Vector2 d = f.Direction(i);
    if (d.SqrLength() == 0) break;
    int cx = i % g.Width(), cy = i / g.Width();
    p = g.CellCenter(cx + static_cast<int>(std::lround(d.x)),
                     cy + static_cast<int>(std::lround(d.y)));
  }
  return path;
}

}  // namespace

TEST(NavGridTest, ShapesBlockTheCellsTheyTouch) {
  NavGrid g({0, 0}, {100, 100}, 10);
  ASSERT_EQ(g.Width(), 10);
  ASSERT_EQ(g.Height(), 10);
  EXPECT_EQ(g.BlockBox({20, 20}, {40, 30}), 2) << "edges on cell borders do not spill over";
  EXPECT_TRUE(g.Blocked(2, 2));
  EXPECT_TRUE(g.Blocked(3, 2));
  EXPECT_FALSE(g.Blocked(4, 2));
  EXPECT_FALSE(g.Blocked(2, 3));
  EXPECT_EQ(g.BlockCircle({75, 75}, 4), 1);
  EXPECT_EQ(g.BlockCircle({80, 55}, 3), 2);
  EXPECT_EQ(g.BlockPolygon({{0, 90}, {99, 90}, {99, 91}}), 10);
  EXPECT_EQ(g.BlockSegment({55, 0}, {55, 18}, 0.5f), 2);
  EXPECT_TRUE(g.Blocked(-1, 0)) << "outside counts as blocked";
  EXPECT_EQ(g.CellIndexOf({-1, 5}), -1);
  EXPECT_EQ(g.CellIndexOf({15, 25}), g.Index(1, 2));

  // Broken input gives an empty grid, never a crash.
  EXPECT_TRUE(NavGrid({0, 0}, {100, 100}, 0).Empty());
  EXPECT_TRUE(NavGrid({0, 0}, {-5, 100}, 4).Empty());
  EXPECT_TRUE(NavGrid({0, 0}, {1e9f, 1e9f}, 1).Empty());
}

TEST(FlowFieldTest, WayLeadsAroundAWall) {
  // A wall across the middle with one gap at the top.
  NavGrid g({0, 0}, {200, 200}, 10);
  g.BlockBox({100, 0}, {110, 170});
  FlowField f;
  f.Compute(g, g.CellIndexOf({180, 20}));
  int start = g.CellIndexOf({20, 20});
  ASSERT_TRUE(f.Reachable(start));
  // Around the wall: up 15 cells, over, down again; never through it.
  EXPECT_GT(f.Cost(start), 10u * 30);
  std::vector<int> path = Walk(g, f, {20, 20});
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(f.InGoalArea(path.back()));
  bool passedGap = false;
  for (int i : path) {
    EXPECT_FALSE(g.BlockedIndex(i));
    if (i % g.Width() == 10) passedGap |= i / g.Width() >= 17;
  }
  EXPECT_TRUE(passedGap);

  Vector2 d;
  bool atGoal, straight;
  ASSERT_TRUE(f.Sample(g, {95, 30}, d, atGoal, straight));
  EXPECT_FALSE(straight) << "the wall hides the goal";
  EXPECT_GT(d.y, 0.5f) << "beside the wall the way goes up towards the gap";
  ASSERT_TRUE(f.Sample(g, {181, 21}, d, atGoal, straight));
  EXPECT_TRUE(atGoal);
  // In the open on the goal's side the line of sight is clear: walk straight.
  ASSERT_TRUE(f.Sample(g, {150, 100}, d, atGoal, straight));
  EXPECT_TRUE(straight);
  EXPECT_FALSE(f.SeesGoal(g.CellIndexOf({20, 20})));
  EXPECT_TRUE(f.SeesGoal(g.CellIndexOf({190, 190})));
}

TEST(FlowFieldTest, LineOfSightFollowsShadowsOfObstacles) {
  NavGrid g({0, 0}, {400, 400}, 10);
  g.BlockBox({190, 190}, {210, 210});  // a pillar between the goal and the far corner
  FlowField f;
  f.Compute(g, g.CellIndexOf({105, 105}));
  EXPECT_TRUE(f.SeesGoal(g.CellIndexOf({395, 105}))) << "beside the pillar's shadow";
  EXPECT_TRUE(f.SeesGoal(g.CellIndexOf({105, 395})));
  EXPECT_FALSE(f.SeesGoal(g.CellIndexOf({305, 305}))) << "straight behind the pillar";
  EXPECT_FALSE(f.SeesGoal(g.CellIndexOf({395, 395})));
  EXPECT_TRUE(f.Reachable(g.CellIndexOf({395, 395})));
}

TEST(FlowFieldTest, SearchStopsPastTheCellsThatAreNeeded) {
  NavGrid g({0, 0}, {1000, 100}, 10);
  FlowField f;
  std::vector<int> need{g.CellIndexOf({105, 55}), -1};
  f.Compute(g, g.CellIndexOf({5, 55}), &need, 100);
  EXPECT_FALSE(f.Complete());
  EXPECT_TRUE(f.Reachable(need[0]));
  EXPECT_TRUE(f.Reachable(g.CellIndexOf({195, 55}))) << "within the margin";
  EXPECT_TRUE(f.Unknown(g.CellIndexOf({505, 55})));
  // Nothing tentative is left behind: every known cell has a way or is the goal.
  for (int i = 0; i < g.CellCount(); ++i)
    if (f.Reachable(i) && !f.InGoalArea(i)) {
      ASSERT_GT(f.Direction(i).SqrLength(), 0) << i;
    }

  // A needed cell that cannot be reached makes the search run to the end.
  g.BlockBox({600, 0}, {610, 100});
  std::vector<int> far{g.CellIndexOf({905, 55})};
  f.Compute(g, g.CellIndexOf({5, 55}), &far, 100);
  EXPECT_TRUE(f.Complete());
  EXPECT_FALSE(f.Unknown(far[0]));
  EXPECT_FALSE(f.Reachable(far[0]));
}

TEST(FlowFieldTest, NoCornerCuttingEnclosuresAndBlockedGoals) {
  NavGrid g({0, 0}, {100, 100}, 10);
  // Two blocks touching only at a corner: the diagonal between them is closed.
  g.SetBlocked(4, 4, true);
  g.SetBlocked(5, 5, true);
  FlowField f;
  f.Compute(g, g.Index(5, 4));
  EXPECT_EQ(f.Cost(g.Index(4, 5)), 60u) << "round the blocks, not across the corner";

  // A sealed room is unreachable, and sampling inside it says so.
  NavGrid r({0, 0}, {100, 100}, 10);
  r.BlockBox({60, 60}, {100, 70});
  r.BlockBox({60, 60}, {70, 100});
  FlowField fr;
  fr.Compute(r, r.Index(1, 1));
  EXPECT_FALSE(fr.Reachable(r.Index(8, 8)));
  Vector2 d;
  bool atGoal, straight;
  EXPECT_FALSE(fr.Sample(r, {85, 85}, d, atGoal, straight));

  // A goal standing in blocked cells (a core): the blocked area around it is the goal.
  NavGrid c({0, 0}, {100, 100}, 10);
  c.BlockBox({40, 40}, {60, 60});
  FlowField fc;
  fc.Compute(c, c.CellIndexOf({50, 50}));
  EXPECT_TRUE(fc.InGoalArea(c.Index(4, 4)));
  EXPECT_TRUE(fc.InGoalArea(c.Index(5, 5)));
  EXPECT_EQ(fc.Cost(c.Index(3, 4)), 10u);
  EXPECT_TRUE(fc.Reachable(c.Index(0, 0)));

  // A goal outside the grid gives an invalid field.
  FlowField fo;
  fo.Compute(c, -1);
  EXPECT_FALSE(fo.Valid());
  EXPECT_FALSE(fo.Sample(c, {5, 5}, d, atGoal, straight));
}
