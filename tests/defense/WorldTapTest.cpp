// Taps in the base defense scene: the display catches a press before the world does, so a
// button over a free tower place never opens the tower window too.
#include "DefenseFixture.h"
#include "defense/DefenseBaseScene.h"
#include "defense/PlaceSpawnTower.h"
#include "foundation/IOnClickColider.h"
#include "foundation/InputController.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/UIFactory.h"

using engine::Input;
using engine::Vector2;

class WorldTapTest : public DefenseFixture {
 protected:
  void SetUp() override {
    DefenseFixture::SetUp();
    Input::Reset();
    engine::EventSystem::Get().Reset();
  }
  void TearDown() override {
    Input::Reset();
    engine::EventSystem::Get().Reset();
    DefenseFixture::TearDown();
  }
  // One frame of a run: the input, then the UI routing, then the step.
  static void Frame(const std::function<void()>& input = {}) {
    Input::BeginFrame();
    if (input) input();
    engine::EventSystem::Get().Process();
    engine::Runtime::Get().Step();
  }
  // A mouse press and release at p, as a person taps with the mouse.
  static void Tap(Vector2 p) {
    Frame([&] {
      Input::MouseMoveEvent(p);
      Input::MouseButtonEvent(0, true);
    });
    Frame([] { Input::MouseButtonEvent(0, false); });
  }
  size_t PlaceWindowEvents() const {
    size_t n = 0;
    for (const char* type : {"LowTower", "MiddleTower", "RangeTower"})
      n += events_.Count(std::string("event_DefenseBase_open_PlaceTower_") + type);
    return n;
  }
};

TEST_F(WorldTapTest, ATapOnAButtonOverATowerPlaceCallsTheButtonOnly) {
  RegisterMapDefenseBaseScene();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapDefenseBase"));
  holder_ = engine::FindWithTag("CoreController");
  Frame();
  // The hero (and with it the camera) just below the level's first tower place.
  PlaceSpawnTower* first = nullptr;
  for (PlaceSpawnTower* p : engine::FindObjectsOfType<PlaceSpawnTower>())
    if (!first && p->CanPlaceAtLevel == 0) first = p;
  ASSERT_NE(first, nullptr);
  engine::GameObject* hero = engine::FindWithTag("Player");
  ASSERT_NE(hero, nullptr);
  hero->transform()->SetPosition(first->transform()->position2D() + Vector2{0, -50});
  for (int i = 0; i < 3; ++i) Frame();

  // A free place of the current level that shows on screen with no display over it.
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  Vector2 at;
  bool found = false;
  for (PlaceSpawnTower* p : engine::FindObjectsOfType<PlaceSpawnTower>()) {
    if (p->CanPlaceAtLevel != 0 || p->Taken()) continue;
    Vector2 s = cam->WorldToScreenPoint(p->transform()->position2D());
    if (s.x < 100 || s.y < 100 || s.x > engine::Screen::width() - 100 ||
        s.y > engine::Screen::height() - 100 || engine::EventSystem::Get().RaycastUI(s))
      continue;
    at = s;
    found = true;
    break;
  }
  ASSERT_TRUE(found) << "no free level 0 tower place in view";

  // A button of the display laid over it.
  engine::Button* button = engine::ui::CreateButton(engine::Find("Canvas"), "OverPlace", "Go");
  engine::RectTransform* rt = engine::ui::RectOf(button->gameObject());
  Vector2 scale = rt->PixelScale();
  rt->Place({0, 0}, {120, 120}, {at.x / scale.x - 60, at.y / scale.y - 60});
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  Frame();
  ASSERT_EQ(engine::EventSystem::Get().RaycastUI(at), button->gameObject());

  Tap(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(SpawnTowerController::UISpawnWindow) << "the tower window opened behind a button";
  EXPECT_EQ(PlaceWindowEvents(), 0u);

  // Without the button the same tap reaches the place.
  button->gameObject()->SetActive(false);
  Tap(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(SpawnTowerController::UISpawnWindow);
  EXPECT_EQ(PlaceWindowEvents(), 1u);
}

TEST_F(WorldTapTest, EveryTowerPlaceOfEveryLevelTakesATapAtItsCentre) {
  RegisterMapDefenseBaseScene();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapDefenseBase"));
  Frame();
  std::vector<PlaceSpawnTower*> places = engine::FindObjectsOfType<PlaceSpawnTower>(true);
  ASSERT_GE(places.size(), 24u);
  bool sawCovered = false;  // level 5's middle place lies under the west gate's zone
  for (PlaceSpawnTower* p : places) {
    SCOPED_TRACE(p->gameObject()->name);
    Vector2 at = p->transform()->position2D();
    EXPECT_EQ(InputController::ClickableAt(at), static_cast<IOnClickColider*>(p));
    sawCovered |= p->gameObject()->name == "TowerPlace5_2";
  }
  EXPECT_TRUE(sawCovered);
}
