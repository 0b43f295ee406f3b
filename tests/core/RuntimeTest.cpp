/*
 * Drives the runtime by hand, a Step or Frame at a time, and checks lifecycle order, destruction,
 * the fixed-step clock, the scheduler, templates, scene loads, transforms and systems. Probe
 * components append their callbacks to the shared list g_calls, which the tests compare with the
 * expected order. The runtime is one global object, so the fixture resets it around each test. A
 * step is 0.02 s of scaled time, and destruction or scene loads requested earlier take effect at
 * its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

// Writes "id.Callback" to g_calls for each lifecycle call it gets. A lower order runs earlier, and
// the default is 0.
struct Probe : Component {
  std::string id;
  int order = 0;
  explicit Probe(std::string i, int o = 0) : id(std::move(i)), order(o) {}
  int ExecutionOrder() const override { return order; }
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(id + ".Fixed"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    // Cleared after the reset, since leftover probes could still add their OnDisable and OnDestroy
    // while being torn down.
    g_calls.clear();
  }
  void TearDown() override { Runtime::Get().Reset(); }
};
}  // namespace

TEST_F(RuntimeTest, LifecycleRunsInSceneOrderWithExecutionOrderFirst) {
  {
    BuildScope build;
    NewObject("a")->AddComponent<Probe>("A");
    NewObject("b")->AddComponent<Probe>("B", -10);
    EXPECT_TRUE(g_calls.empty()) << "nothing wakes before the build closes";
  }
  // Waking follows the order of creation, with Awake and OnEnable paired for each object. B's
  // order of -10 plays no part yet.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  g_calls.clear();
  Runtime::Get().Step();
  // From Start on the execution order counts, so B comes before A. A phase finishes for both
  // before the next one begins.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B.Start", "A.Start", "B.Fixed", "A.Fixed",
                                               "B.Update", "A.Update"}));
}

TEST_F(RuntimeTest, InactiveObjectWakesWhenActivatedAndDisablesWithParent) {
  GameObject* parent = NewObject("p");
  GameObject* child = NewObject("c", parent);
  parent->SetActive(false);
  // The child itself is active, but its inactive parent holds back even Awake until the parent is
  // switched on.
  child->AddComponent<Probe>("C");
  EXPECT_TRUE(g_calls.empty());
  Runtime::Get().Step();
  EXPECT_TRUE(g_calls.empty()) << "an inactive object neither starts nor updates";
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(g_calls.back(), "C.OnDisable");
  // Switching off the parent leaves the child's own flag alone, so the child comes back with the
  // parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(RuntimeTest, DestroyHappensAtTheEndOfTheFrameAndRefsTurnNull) {
  GameObject* go = NewObject("x");
  auto* p = go->AddComponent<Probe>("X");
  GameObject* child = NewObject("child", go);
  // References are needed here, because the plain pointers dangle once the step has removed the
  // objects.
  Ref<GameObject> ref(go), child_ref(child);
  Ref<Probe> pref(p);
  Destroy(go);
  EXPECT_TRUE(ref) << "still there until the flush";
  EXPECT_TRUE(go->IsDestroying());
  // The flush at the end of this step takes the child and the component along with their object.
  Runtime::Get().Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(pref);
  EXPECT_EQ(g_calls.back(), "X.OnDestroy");
  EXPECT_EQ(FindWithTag("Untagged"), nullptr);
}

TEST_F(RuntimeTest, DelayedDestroyWaitsForScaledTime) {
  Ref<GameObject> ref(NewObject("x"));
  // 0.1 s is five steps. The test looks after four and after six, since at the fifth the rounding
  // of the summed time could decide.
  Destroy(ref.get(), 0.1f);
  for (int i = 0; i < 4; ++i) Runtime::Get().Step();
  EXPECT_TRUE(ref) << "0.08 s passed";
  Runtime::Get().Step();
  Runtime::Get().Step();
  EXPECT_FALSE(ref);
}

TEST_F(RuntimeTest, FixedStepAccumulatorCatchesUpBoundedly) {
  struct Counter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto* c = NewObject("c")->AddComponent<Counter>();
  Runtime::Get().Frame(0.05f);  // 2 steps, 0.01 left over
  EXPECT_EQ(c->n, 2);
  // The 0.01 s left over from the frame before and this 0.01 s make up one whole step.
  Runtime::Get().Frame(0.01f);
  EXPECT_EQ(c->n, 3);
  Runtime::Get().Frame(10.0f);  // clamped to 0.333 s, then capped at the catch-up limit
  EXPECT_EQ(c->n, 3 + Time::maxCatchUpSteps);
  // With scaled time stopped, a frame of 0.1 s adds no fixed step.
  Time::timeScale = 0;
  Runtime::Get().Frame(0.1f);
  EXPECT_EQ(c->n, 3 + Time::maxCatchUpSteps);
}

TEST_F(RuntimeTest, SchedulerRunsDelayedAndRepeatingCallsOnScaledTime) {
  GameObject* owner = NewObject("o");
  std::vector<std::string> got;
  Scheduler::Get().After(owner, 0.75f, [&] { got.push_back("after"); });
  // The first 0.1 is the delay before the first call, the second the interval between calls.
  Scheduler::Get().Every(owner, 0.1f, 0.1f, [&] { got.push_back("every"); });
  for (int i = 0; i < 5; ++i) Runtime::Get().Step();  // 0.1 s
  EXPECT_EQ(got, (std::vector<std::string>{"every"}));
  for (int i = 0; i < 33; ++i) Runtime::Get().Step();  // 0.76 s
  EXPECT_EQ(std::count(got.begin(), got.end(), "after"), 1);
  // 38 steps are 0.76 s: the repeating call came at 0.1, 0.2 and so on up to 0.7, the single one
  // at 0.75.
  EXPECT_EQ(std::count(got.begin(), got.end(), "every"), 7);
  Destroy(owner);
  Runtime::Get().Step();
  // Taken after the step that removes the owner. The 20 steps that follow last 0.4 s, room for
  // about four more calls if the timer were still alive.
  size_t n = got.size();
  for (int i = 0; i < 20; ++i) Runtime::Get().Step();
  EXPECT_EQ(got.size(), n) << "calls of a destroyed owner are dropped";
}

TEST_F(RuntimeTest, TemplatesBuildWholeBeforeAwake) {
  // The child is added after the root's probe, yet nothing wakes until the builder has returned,
  // so an Awake can already find the whole tree.
  Templates::Register("Pair", [](GameObject& go) {
    go.tag = "Enemy";
    go.AddComponent<Probe>("Root");
    NewObject("Child", &go)->AddComponent<Probe>("Child");
  });
  GameObject* parent = NewObject("holder");
  parent->transform()->SetPosition(Vector2{10, 0});
  GameObject* a = Instantiate("Pair", {12, 5}, 90, parent);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Child.Awake",
                                               "Child.OnEnable"}));
  EXPECT_EQ(a->parent(), parent);
  EXPECT_NEAR(a->transform()->position().x, 12, 1e-4);
  // Position and rotation are given in world space: 12 under a parent at 10 leaves a local x of 2.
  EXPECT_NEAR(a->transform()->localPosition().x, 2, 1e-4);
  EXPECT_NEAR(a->transform()->rotation(), 90, 1e-4);
  EXPECT_EQ(a->FindChild("Child")->GetComponent<Probe>()->id, "Child");
  EXPECT_EQ(FindGameObjectsWithTag("Enemy").size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
  // The search upwards begins with the object itself, so the child finds its own probe and not the
  // root's.
  EXPECT_EQ(a->FindChild("Child")->GetComponentInParent<Probe>()->id, "Child");
  EXPECT_EQ(parent->GetComponentInChildren<Probe>()->id, "Root");
  LogCapture log;
  // An unknown name gives null and one error line rather than a failure.
  EXPECT_EQ(Instantiate("NoSuchTemplate"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(RuntimeTest, SceneLoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
  int builds = 0;
  SceneManager::Register("TestA", [&] {
    ++builds;
    NewObject("sceneObj")->AddComponent<Probe>("S");
  });
  // This variant builds the scene at once, while LoadScene below only queues the load.
  ASSERT_TRUE(SceneManager::LoadSceneNow("TestA"));
  GameObject* keep = NewObject("keep");
  DontDestroyOnLoad(keep);
  Ref<GameObject> first(Find("sceneObj"));
  ASSERT_TRUE(first);
  EXPECT_TRUE(SceneManager::LoadScene("TestA"));
  EXPECT_TRUE(first) << "the load waits for the end of the frame";
  Runtime::Get().Step();
  EXPECT_FALSE(first);
  // The name is found again, but it belongs to a new object: the reference to the first one is
  // null.
  EXPECT_NE(Find("sceneObj"), nullptr);
  EXPECT_EQ(Find("keep"), keep);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
  LogCapture log;
  // An unknown scene is refused at the call, not at the end of the frame.
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(RuntimeTest, TransformComposesParentRotationAndScale) {
  GameObject* p = NewObject("p");
  p->transform()->SetPosition(Vector2{5, 5});
  p->transform()->SetRotation(90);
  GameObject* c = NewObject("c", p);
  c->transform()->SetLocalPosition({1, 0, 0});
  // Turned by 90 degrees, the local (1, 0) becomes (0, 1), so the child stands at (5, 5) + (0, 1)
  // = (5, 6).
  EXPECT_NEAR(c->transform()->position().x, 5, 1e-5);
  EXPECT_NEAR(c->transform()->position().y, 6, 1e-5);
  EXPECT_NEAR(c->transform()->up().x, -1, 1e-5) << "up turns counter-clockwise with rotation";
  // Leaving the parent keeps the world position; the local one is adjusted instead.
  c->SetParent(nullptr);
  EXPECT_NEAR(c->transform()->position().y, 6, 1e-5);
}

// The world pose of chains one, two, several and more than sixty-four deep is, to the last bit,
// the parent-at-a-time composition: a child's place is its parent's place plus its own scaled
// by the parent's scale and turned by the parent's rotation (the game's digests rely on it).
TEST_F(RuntimeTest, TransformPosesOfDeepChainsAreTheParentAtATimeCompositionExactly) {
  struct Pose {
    Vector2 at;
    float z, rot;
    Vector2 scale;
  };
  GameObject* parent = nullptr;
  Pose ref{};
  for (int depth = 0; depth < 70; ++depth) {
    GameObject* g = NewObject("g" + std::to_string(depth), parent);
    // The offsets, angles and scales below repeat with different periods, so neighbouring links
    // differ and a mixed-up level would show.
    Vector2 l{1.5f + 0.25f * static_cast<float>(depth % 5), -0.75f * static_cast<float>(depth % 3)};
    float rot = depth % 4 == 0 ? 0.0f : 7.5f * static_cast<float>(depth % 7) - 11;
    // Both factors are powers of two, so the scales multiply without rounding. At the last level x
    // has grown to 4096 and y shrunk to 1/256.
    Vector2 s{depth % 6 == 1 ? 2.0f : 1.0f, depth % 9 == 2 ? 0.5f : 1.0f};
    g->transform()->SetLocalPosition({l.x, l.y, 0.125f});
    g->transform()->SetLocalRotation(rot);
    g->transform()->SetLocalScale(s);
    if (depth == 0) {
      ref = {l, 0.125f, rot, s};
    } else {
      // The place depends on the parent's scale and rotation, so it is worked out before this
      // level is folded into ref.rot and ref.scale.
      Vector2 scaled{l.x * ref.scale.x, l.y * ref.scale.y};
      ref.at = ref.at + scaled.Rotated(ref.rot);
      ref.z = ref.z + 0.125f;
      ref.rot = ref.rot + rot;
      ref.scale = {ref.scale.x * s.x, ref.scale.y * s.y};
    }
    engine::Transform* t = g->transform();
    ASSERT_EQ(t->position().x, ref.at.x) << "depth " << depth;
    ASSERT_EQ(t->position().y, ref.at.y) << "depth " << depth;
    ASSERT_EQ(t->position().z, ref.z) << "depth " << depth;
    ASSERT_EQ(t->rotation(), ref.rot) << "depth " << depth;
    ASSERT_EQ(t->lossyScale().x, ref.scale.x) << "depth " << depth;
    ASSERT_EQ(t->lossyScale().y, ref.scale.y) << "depth " << depth;
    Vector2 p{3, -2}, scaled{p.x * ref.scale.x, p.y * ref.scale.y};
    Vector2 world = ref.at + scaled.Rotated(ref.rot);
    ASSERT_EQ(t->TransformPoint(p).x, world.x) << "depth " << depth;
    ASSERT_EQ(t->TransformPoint(p).y, world.y) << "depth " << depth;
    // Placing a child at a world point gives the local point of the inverse mapping.
    Vector2 d = (world - ref.at).Rotated(-ref.rot);
    Vector2 back{d.x / ref.scale.x, d.y / ref.scale.y};
    // Compared with the same calculation and not with p, because rounding may keep the way back
    // from landing exactly on p.
    ASSERT_EQ(t->InverseTransformPoint(world).x, back.x) << "depth " << depth;
    ASSERT_EQ(t->InverseTransformPoint(world).y, back.y) << "depth " << depth;
    parent = g;
  }
}

TEST_F(RuntimeTest, SetAsLastSiblingMovesAChildAfterItsSiblingsOnly) {
  GameObject* root = NewObject("root");
  GameObject* a = NewObject("a", root);
  GameObject* b = NewObject("b", root);
  GameObject* c = NewObject("c", root);
  // Only a moves; b and c keep their order and close the gap.
  a->SetAsLastSibling();
  ASSERT_EQ(root->childCount(), 3u);
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(root->GetChild(1), c);
  EXPECT_EQ(root->GetChild(2), a);
  EXPECT_EQ(a->parent(), root);
  root->SetAsLastSibling();  // a root object has no siblings to pass: nothing happens
  EXPECT_EQ(root->parent(), nullptr);
}

// A system whose frame start makes another system join (the first enemy of a room callback
// brings the navigation in): the newcomer starts with the next frame, nothing breaks.
TEST_F(RuntimeTest, ASystemAddedWhileFramesStartJoinsAtTheNextFrame) {
  struct Counter : engine::ISystem {
    int begins = 0;
    void BeginFrame() override { ++begins; }
  };
  struct Adder : engine::ISystem {
    // Held by pointer, so the addresses given to the runtime stay valid when this vector grows.
    std::vector<std::unique_ptr<Counter>> added;
    void BeginFrame() override {
      for (int i = 0; i < 8; ++i) {  // enough to make the list grow
        added.push_back(std::make_unique<Counter>());
        engine::Runtime::Get().AddSystem(added.back().get());
      }
    }
  };
  Adder adder;
  engine::Runtime::Get().AddSystem(&adder);
  engine::Runtime::Get().Step();
  // Removed before the second step, or it would add eight more systems there.
  engine::Runtime::Get().RemoveSystem(&adder);
  engine::Runtime::Get().Step();
  for (auto& c : adder.added) {
    // One call, from the second step: the frame in which the system was added does not count.
    EXPECT_EQ(c->begins, 1);
    // The runtime was given plain pointers, so the systems are taken out before adder frees them.
    engine::Runtime::Get().RemoveSystem(c.get());
  }
}
