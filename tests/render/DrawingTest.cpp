// What the offscreen frame shows: background, sprites from SVG, lines, UI images, fills and text.
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {
Color32 Pixel(int x, int y) {  // y from the top, as in the PNG
  Color32 c;
  EXPECT_TRUE(Graphics::Get().ReadPixel(x, y, c));
  return c;
}
bool Near(Color32 a, Color32 b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
::testing::AssertionResult Is(Color32 got, Color32 want) {
  if (Near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " want "
         << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

Camera* MakeCamera(Color bg) {
  GameObject* go = NewObject("Main Camera");
  go->tag = "MainCamera";
  auto* c = go->AddComponent<Camera>();
  c->orthographicSize = 135;  // 540 pixels: 2 pixels per unit
  c->backgroundColor = bg;
  return c;
}

std::string WriteSvg(const std::string& name, const std::string& body) {
  std::string path = RenderTest::TempPath(name);
  std::ofstream(path) << body;
  return path;
}
}  // namespace

TEST_F(RenderTest, CameraConvertsBetweenWorldAndScreen) {
  Camera* c = MakeCamera(Color::Black());
  c->transform()->SetPosition(Vector3(100, 50, -10));
  EXPECT_FLOAT_EQ(c->pixelsPerUnit(), 2);
  EXPECT_EQ(c->WorldToScreenPoint(Vector2{100, 50}), (Vector2{480, 270}));
  EXPECT_EQ(c->WorldToScreenPoint(Vector2{110, 40}), (Vector2{500, 250}));
  Vector2 back = c->ScreenToWorldPoint(Vector2{500, 250});
  EXPECT_FLOAT_EQ(back.x, 110);
  EXPECT_FLOAT_EQ(back.y, 40);
  EXPECT_FLOAT_EQ(c->ViewSize().y, 270);

  GameObject* target = NewObject("Player");
  target->transform()->SetPosition(Vector2{-30, 7});
  c->follow = target;
  Frame();
  EXPECT_EQ(c->center(), (Vector2{-30, 7}));
  EXPECT_EQ(c->transform()->position().z, -10);
}

TEST_F(RenderTest, FrameShowsBackgroundSpritesLinesAndImagesInOrder) {
  MakeCamera(Color::Hex(0x204060));
  std::string svg = WriteSvg("gh_square.svg",
                             "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                             "<rect width='10' height='10' fill='#ffffff'/></svg>");
  GameObject* s = NewObject("Square");
  s->transform()->SetPosition(Vector2{-100, 0});  // 200 px left of centre
  auto* sr = s->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Load(svg);
  ASSERT_TRUE(sr->sprite);
  sr->size = {20, 20};               // 40 x 40 pixels
  sr->color = Color::Hex(0xff0000);  // the white picture tinted
  GameObject* over = NewObject("Over");
  over->transform()->SetPosition(Vector2{-100, 0});
  auto* top = over->AddComponent<SpriteRenderer>();
  top->sprite = sr->sprite;
  top->size = {5, 5};
  top->color = Color::Hex(0x0000ff);
  top->sortingOrder = 1;
  sr->sortingOrder = 0;

  GameObject* l = NewObject("Line");
  auto* line = l->AddComponent<LineRenderer>();
  line->SetPositions({{50, -50}, {50, 50}});
  line->SetWidth(4);
  line->SetColor(Color::Hex(0x00ff00));

  GameObject* canvas = ui::CreateCanvas();
  Image* img = ui::CreateImage(canvas, "Box", Color::Hex(0xffff00));
  RectTransform* rt = ui::RectOf(img->gameObject());
  rt->Place({1, 1}, {100, 100}, {-20, -20});  // 50x50 px, 10 px in from the top right corner
  rt->pivot = {1, 1};
  Frame();
  RenderPipeline::DrawFrame();

  EXPECT_TRUE(Is(Pixel(5, 530), {0x20, 0x40, 0x60}));
  EXPECT_TRUE(Is(Pixel(280 - 15, 270 - 15), {255, 0, 0}));  // the big square, red
  EXPECT_TRUE(Is(Pixel(280, 270), {0, 0, 255}));            // the small one on top, tinted
  EXPECT_TRUE(Is(Pixel(580, 270), {0, 255, 0}));            // the line at x = 50 units
  EXPECT_TRUE(Is(Pixel(960 - 10 - 25, 10 + 25), {255, 255, 0}));
  EXPECT_TRUE(Is(Pixel(960 - 5, 5), {0x20, 0x40, 0x60}));

  // Drawn in the other order, the big square hides the small one.
  top->sortingOrder = -1;
  RenderPipeline::DrawFrame();
  EXPECT_TRUE(Is(Pixel(280, 270), {255, 0, 0}));
}

TEST_F(RenderTest, FilledImagesShowOnlyTheirPart) {
  MakeCamera(Color::Black());
  GameObject* canvas = ui::CreateCanvas();
  Image* bar = ui::CreateImage(canvas, "Bar", Color::White());
  ui::RectOf(bar->gameObject())->sizeDelta = {400, 100};  // 200 x 50 px around the centre
  bar->type = Image::Type::Filled;
  bar->fillAmount = 0.25f;
  Frame();
  RenderPipeline::DrawFrame();
  EXPECT_TRUE(Is(Pixel(480 - 90, 270), {255, 255, 255}));  // first quarter: 380..430
  EXPECT_TRUE(Is(Pixel(480 + 10, 270), {0, 0, 0}));

  bar->fillMethod = Image::FillMethod::Radial360;
  bar->fillOrigin = 2;  // from the top, clockwise: a quarter covers the upper right
  RenderPipeline::DrawFrame();
  EXPECT_TRUE(Is(Pixel(480 + 50, 270 - 10), {255, 255, 255}));
  EXPECT_TRUE(Is(Pixel(480 - 50, 270 - 10), {0, 0, 0}));
  EXPECT_TRUE(Is(Pixel(480 + 50, 270 + 10), {0, 0, 0}));
}

TEST_F(RenderTest, TextIsDrawnFromACacheAndHeadlessScreenshotsWritePngs) {
  MakeCamera(Color::Black());
  GameObject* canvas = ui::CreateCanvas();
  Text* t = ui::CreateText(canvas, "Glyphs", "Infinity ∞ — █ Жж", 60, Color::White());
  RectTransform* rt = ui::RectOf(t->gameObject());
  rt->sizeDelta = {1600, 100};
  t->alignment = TextAnchor::MiddleLeft;
  for (int i = 0; i < 3; ++i) {
    Frame();
    RenderPipeline::DrawFrame();
  }
  EXPECT_EQ(t->rasterCount(), 1u);  // three frames, one rasterisation
  t->color = Color::Red();
  RenderPipeline::DrawFrame();
  EXPECT_EQ(t->rasterCount(), 1u);  // colour changes are free
  t->text = "Infinity ∞ — █";
  RenderPipeline::DrawFrame();
  EXPECT_EQ(t->rasterCount(), 2u);

  // The full block is a solid rectangle: find it to the right of the text's middle.
  Rect r = rt->ScreenRect();
  Vector2 size = t->PreferredSize();
  int y = 540 - static_cast<int>(r.center().y);
  int lit = 0, block_x = -1;
  for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + size.x * 0.5f); ++x) {
    Color32 c = Pixel(x, y);
    if (c.r > 200 && c.g < 60) {
      ++lit;
      block_x = x;
    }
  }
  EXPECT_GT(lit, 10);
  EXPECT_GT(block_x, static_cast<int>(r.x + size.x * 0.5f * 0.8f));  // the block ends the line

  std::string png = TempPath("gh_render_text.png");
  std::string error;
  ASSERT_TRUE(Graphics::Get().SaveScreenshot(png, error)) << error;
  SDL_Surface* img = IMG_Load(png.c_str());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, kWidth);
  EXPECT_EQ(img->h, kHeight);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  const uint8_t* px = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + block_x * 4;
  EXPECT_GT(px[0], 200);
  EXPECT_LT(px[1], 60);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(img);
  std::filesystem::remove(png);
}

TEST_F(RenderTest, AnimationsPulseFadeSlideAndPutThingsBackWhenStopped) {
  GameObject* canvas = ui::CreateCanvas();
  Image* img = ui::CreateImage(canvas, "Notice", Color::White());
  auto* anim = img->gameObject()->AddComponent<Animation>();
  anim->ScalePulse(0.2f, 0.4f);
  anim->Play();
  for (int i = 0; i < 10; ++i) Frame();  // 0.2 s: the top of the pulse
  EXPECT_NEAR(img->transform()->localScale().x, 1.2f, 1e-3f);
  anim->Stop();
  EXPECT_EQ(img->transform()->localScale(), (Vector2{1, 1}));

  anim->ColorFade(Color::White(), Color::Clear(), 0.2f);
  bool finished = false;
  anim->onFinished.AddListener([&] { finished = true; });
  anim->Play();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NEAR(img->color.a, 0.5f, 1e-3f);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(img->color.a, 0);  // a finished one-shot keeps its last pose

  img->color = Color::White();
  anim->Slide({0, 0}, {100, 0}, 0.2f);
  anim->wrapMode = Animation::WrapMode::Loop;
  anim->Play();
  for (int i = 0; i < 15; ++i) Frame();  // 0.3 s: half way through the second loop
  EXPECT_NEAR(ui::RectOf(img->gameObject())->anchoredPosition.x, 50, 1e-2f);
  anim->Stop();
  EXPECT_EQ(ui::RectOf(img->gameObject())->anchoredPosition, (Vector2{0, 0}));

  // Frames: the picture changes at the frame rate and comes back when stopped.
  GameObject* hands = NewObject("Hands");
  auto* sr = hands->AddComponent<SpriteRenderer>();
  SpriteRef a = Sprite::Load("sprites/crate.svg"), b = Sprite::Load("sprites/rock.svg"),
            c = Sprite::Load("sprites/bush.svg");
  sr->sprite = a;
  auto* swing = hands->AddComponent<Animation>();
  swing->SetFrames({b, c}, 10);
  swing->Play();
  EXPECT_EQ(sr->sprite, b);
  for (int i = 0; i < 6; ++i) Frame();  // 0.12 s: the second frame
  EXPECT_EQ(sr->sprite, c);
  swing->Stop();
  EXPECT_EQ(sr->sprite, a);
}
