// One frame of 2,000 world sprites and 200 UI texts on SDL's software renderer: drawn through
// the engine (sorting, transforms, culling, the sprite and text caches, UI layout) against a
// plain loop of SDL_RenderCopy calls drawing the same textures at the same places.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UIFactory.h"

using namespace engine;

namespace {
constexpr int kSprites = 2000, kTexts = 200;

// Plain pointers to the scene's components, which both benchmarks read; nothing here deletes them.
struct Scene {
  std::vector<SpriteRenderer*> sprites;
  std::vector<Text*> texts;
};

// Builds the scene on the first call and returns the same one afterwards, so both benchmarks draw
// identical objects whichever runs first. If the offscreen renderer cannot open, the whole process
// exits, since neither side could draw.
Scene& Build() {
  static Scene s;
  static bool built = false;
  if (built) return s;
  built = true;
  std::string error;
  if (!Graphics::Get().OpenOffscreen(1280, 720, error)) {
    std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    std::exit(1);
  }
  GameObject* cam = NewObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = 130;
  const char* files[] = {"sprites/zombie.svg", "sprites/crate.svg", "sprites/bush.svg",
                         "sprites/rock.svg"};
  // Positions come from the index, so every run gets the same layout. For i = 13, x = -220 + 481
  // mod 440 = -179 and y = -120 + 689 mod 240 = 89.
  for (int i = 0; i < kSprites; ++i) {
    GameObject* go = NewObject("Sprite");
    // Spread over the view (462 x 260 units), every other one turned like a walking enemy.
    float x = -220 + std::fmod(i * 37.0f, 440.0f), y = -120 + std::fmod(i * 53.0f, 240.0f);
    go->transform()->SetPosition(Vector2{x, y});
    // Odd indices only, and 29 * i is a multiple of 360 only when i is, so every odd sprite gets a
    // non-zero angle: i = 13 gives 377 % 360 = 17 degrees.
    if (i % 2) go->transform()->SetRotation(static_cast<float>((i * 29) % 360));
    auto* sr = go->AddComponent<SpriteRenderer>();
    // Four pictures against three sorting orders: the cycles share no factor, so each order holds
    // all four pictures and neighbouring draws keep changing texture. Order 0 takes i = 0, 3, 6,
    // 9, which are files 0, 3, 2, 1.
    sr->sprite = Sprite::Load(files[i % 4]);
    sr->size = {14, 14};
    sr->sortingOrder = i % 3;
    s.sprites.push_back(sr);
  }
  GameObject* canvas = ui::CreateCanvas();
  for (int i = 0; i < kTexts; ++i) {
    Text* t = ui::CreateText(canvas, "Label", "Score " + std::to_string(i * 17), 28);
    RectTransform* rt = ui::RectOf(t->gameObject());
    // Anchors and pivot at the top left corner, so the offsets below run right with positive x and
    // down with negative y.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {190, 40};
    // Ten columns by twenty rows, using integer division for the row: i = 37 is column 7, row 3,
    // at (1350, -170).
    rt->anchoredPosition = {20.0f + (i % 10) * 190, -20.0f - (i / 10) * 50};
    s.texts.push_back(t);
  }
  Runtime::Get().Step();
  RenderPipeline::DrawFrame();  // warm the caches: every size rasterised once
  RenderPipeline::DrawFrame();
  RenderPipeline::DrawFrame();
  return s;
}

void BM_EngineFrame(benchmark::State& state) {
  Scene& s = Build();
  // Rasterisations so far, including those from warming up; subtracting them leaves only what the
  // timed frames caused. Zero per frame means the text cache held, 200 would equal one
  // rasterisation per label.
  uint64_t rasters = 0;
  for (Text* t : s.texts) rasters += t->rasterCount();
  for (auto _ : state) {
    RenderPipeline::DrawFrame();
    // SDL may queue draw calls, so the flush keeps their cost inside the iteration. The raw loop
    // ends the same way.
    SDL_RenderFlush(Graphics::Get().renderer());
  }
  uint64_t after = 0;
  for (Text* t : s.texts) after += t->rasterCount();
  state.counters["text_rasters_per_frame"] =
      static_cast<double>(after - rasters) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The same picture by hand: textures and rectangles worked out once, outside the timing.
void BM_RawSdlFrame(benchmark::State& state) {
  Scene& s = Build();
  SDL_Renderer* r = Graphics::Get().renderer();
  Camera* cam = Camera::main();
  float k = cam->pixelsPerUnit();
  struct Draw {
    SDL_Texture* tex;
    SDL_FRect dst;
    double angle;
  };
  std::vector<Draw> draws;
  std::vector<SpriteRenderer*> order = s.sprites;
  // Stable, so sprites with equal sortingOrder keep their creation order.
  std::stable_sort(order.begin(), order.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (SpriteRenderer* sr : order) {
    // Sprites here are square, so size.x serves for both sides; a scene with other shapes would
    // need size.y as well. The texture is requested at whole pixels, while the destination keeps
    // the fractional size.
    float px = sr->size.x * k;
    int ipx = static_cast<int>(std::lround(px));
    // Screen points count y upwards and SDL counts it downwards, hence 720 - p.y, less half the
    // size to reach the top edge. The flip also reverses the sense of rotation, so the angle is
    // negated.
    Vector3 p = cam->WorldToScreenPoint(sr->transform()->position());
    draws.push_back({sr->sprite->TextureFor(ipx, ipx, true).texture,
                     {p.x - px / 2, 720 - p.y - px / 2, px, px},
                     -sr->transform()->rotation()});
  }
  std::vector<Draw> labels;
  TTF_Font* font = Graphics::Get().Font("fonts/DejaVuSans.ttf", 19);  // 28 units at 720 px
  for (Text* t : s.texts) {
    // Rendered in white because the colour modulation below multiplies each channel: white times
    // the text's colour is that colour.
    SDL_Surface* surf =
        TTF_RenderUTF8_Blended_Wrapped(font, t->text.c_str(), {255, 255, 255, 255}, 127);
    SDL_Texture* tex = Graphics::Get().MakeTexture(surf);
    // The same picture: the texts' colour, set once.
    SDL_SetTextureColorMod(tex, Color::Byte(t->color.r), Color::Byte(t->color.g),
                           Color::Byte(t->color.b));
    Rect rr = ui::RectOf(t->gameObject())->ScreenRect();
    // Centres the text in its label's rectangle. The surface's width and height are read here, so
    // it can be freed only afterwards.
    labels.push_back({tex,
                      {rr.x + (rr.width - surf->w) / 2, 720 - rr.yMax() + (rr.height - surf->h) / 2,
                       static_cast<float>(surf->w), static_cast<float>(surf->h)},
                      0});
    SDL_FreeSurface(surf);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 29, 43, 31, 255);
    SDL_RenderClear(r);
    for (const Draw& d : draws) {
      // Unturned sprites take the plain copy; a negated zero still compares equal to 0. The
      // odd-numbered half needs the rotating call.
      if (d.angle == 0) {
        SDL_RenderCopyF(r, d.tex, nullptr, &d.dst);
      } else {
        SDL_RenderCopyExF(r, d.tex, nullptr, &d.dst, d.angle, nullptr, SDL_FLIP_NONE);
      }
    }
    // Labels go last so that they lie over the sprites.
    for (const Draw& d : labels) SDL_RenderCopyF(r, d.tex, nullptr, &d.dst);
    SDL_RenderFlush(r);
  }
  // The label textures were made in this function, so they are destroyed here; the sprites'
  // textures came from TextureFor and are left alone.
  for (Draw& d : labels) SDL_DestroyTexture(d.tex);
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  using namespace benchreport;
  return Main(
      argc, argv, "bench_render",
      {RatioOf("engine frame / raw SDL_RenderCopy frame", "BM_EngineFrame", "BM_RawSdlFrame")});
}
