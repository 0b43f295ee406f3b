// Rect layout: anchors, pivot, size, offsets and scale, in layout units of a 1080-tall screen.
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LayoutGroup.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

TEST_F(RenderTest, RectLayoutPlacesByAnchorsPivotOffsetsAndScale) {
  GameObject* canvas = ui::CreateCanvas();
  Canvas* c = canvas->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);  // 540 of 1080
  EXPECT_EQ(c->rect(), (Rect{0, 0, 1920, 1080}));

  GameObject* panel = ui::CreateElement(canvas, "Panel");
  RectTransform* p = ui::RectOf(panel);
  struct Case {
    Vector2 amin, amax, pivot, pos, size;
    Rect screen;  // pixels, origin bottom left
  };
  for (Case k : {
           // Fixed size at the centre.
           Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {430, 245, 100, 50}},
           // Top-left corner, pivot at its own top left, moved in.
           Case{{0, 1}, {0, 1}, {0, 1}, {30, -30}, {400, 200}, {15, 425, 200, 100}},
           // Stretched over the right half, 20 units in on every side.
           Case{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {490, 10, 460, 520}},
       }) {
    p->anchorMin = k.amin;
    p->anchorMax = k.amax;
    p->pivot = k.pivot;
    p->anchoredPosition = k.pos;
    p->sizeDelta = k.size;
    EXPECT_EQ(p->ScreenRect(), k.screen) << k.screen.x << "," << k.screen.y;
  }

  // Offsets are the corners' distances from their anchors.
  p->Stretch(10, 20, 30, 40);
  EXPECT_EQ(p->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(p->offsetMax(), (Vector2{-30, -40}));
  p->SetOffsetMax({0, 0});
  EXPECT_EQ(p->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(p->ScreenRect(), (Rect{5, 10, 955, 530}));

  // Scale works about the pivot and carries to the children.
  p->Place({0.5f, 0.5f}, {400, 400});
  GameObject* child = ui::CreateElement(panel, "Child");
  ui::RectOf(child)->Place({1, 1}, {100, 100});
  ui::RectOf(child)->pivot = {0.5f, 0.5f};  // centred on the panel's top right corner
  panel->transform()->SetLocalScale({2, 2});
  EXPECT_EQ(p->ScreenRect(), (Rect{280, 70, 400, 400}));
  EXPECT_EQ(ui::RectOf(child)->ScreenRect(), (Rect{630, 420, 100, 100}));
}

TEST_F(RenderTest, LayoutGroupsStackRowsAndGridCells) {
  GameObject* canvas = ui::CreateCanvas();
  GameObject* list = ui::CreateElement(canvas, "List");
  ui::RectOf(list)->Place({0, 1}, {600, 100});
  ui::RectOf(list)->pivot = {0, 1};
  auto* g = list->AddComponent<LayoutGroup>();
  g->spacing = 10;
  g->padTop = 5;
  g->fitContent = true;
  for (int i = 0; i < 3; ++i) ui::RectOf(ui::CreateElement(list, "Row"))->sizeDelta = {0, 50};
  g->Arrange();
  EXPECT_FLOAT_EQ(ui::RectOf(list)->sizeDelta.y, 5 + 3 * 50 + 2 * 10);
  EXPECT_FLOAT_EQ(ui::RectOf(list->GetChild(2))->ScreenRect().yMax(), 540 - (5 + 120) * 0.5f);
  EXPECT_FLOAT_EQ(ui::RectOf(list->GetChild(2))->ScreenRect().width, 300);

  g->kind = LayoutGroup::Kind::Grid;
  g->cellSize = {180, 180};
  g->padTop = 0;
  g->Arrange();  // 600 wide: three columns of 180 with 10 between
  Rect third = ui::RectOf(list->GetChild(2))->ScreenRect();
  EXPECT_FLOAT_EQ(third.x, (180 + 10) * 2 * 0.5f);
  list->GetChild(1)->SetActive(false);  // hidden cells leave no gap
  g->Arrange();
  EXPECT_FLOAT_EQ(ui::RectOf(list->GetChild(2))->ScreenRect().x, 95);
}

TEST_F(RenderTest, PngPicturesLoadAsSprites) {
  GameObject* cam = NewObject("Main Camera");
  cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x00ff00);
  RenderPipeline::DrawFrame();
  std::string png = TempPath("gh_render_green.png");
  std::string error;
  ASSERT_TRUE(Graphics::Get().SaveScreenshot(png, error)) << error;

  SpriteRef s = Sprite::Load(png, 4);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isVector());
  EXPECT_EQ(s->worldSize(), (Vector2{kWidth / 4.0f, kHeight / 4.0f}));
  cam->GetComponent<Camera>()->backgroundColor = Color::Black();
  GameObject* go = NewObject("Picture");
  go->AddComponent<SpriteRenderer>()->sprite = s;
  RenderPipeline::DrawFrame();
  Color32 px;
  ASSERT_TRUE(Graphics::Get().ReadPixel(kWidth / 2, kHeight / 2, px));
  EXPECT_EQ(px.g, 255);
  EXPECT_EQ(px.r, 0);
  std::filesystem::remove(png);

  LogCapture log;
  EXPECT_EQ(Sprite::Load("sprites/no_such_picture.svg"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}
