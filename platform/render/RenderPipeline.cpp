/*
 * Draws a frame from back to front with SDL: background, world, then UI, so later drawing covers
 * earlier. The world's order is sorted anew on each call, while the UI's order comes from the
 * canvas roots and the tree walk. Both passes check that graphics are open, so each can also be
 * called alone. Nothing here presents the frame.
 */
#include "platform/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderView.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/UIDrawContext.h"
#include "platform/render/UILayout.h"

namespace engine {

void RenderPipeline::DrawFrame() {
  Graphics& g = Graphics::Get();
  if (!g.IsOpen()) return;
  SDL_Renderer* r = g.renderer();
  Camera* cam = Camera::main();
  SDL_Color bg = UIDrawContext::Sdl(cam ? cam->backgroundColor : Color::Black());
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r);
  DrawWorld();
  DrawUI();
}

// Without a main camera the world is left out, but DrawFrame still draws the UI over black.
void RenderPipeline::DrawWorld() {
  Graphics& g = Graphics::Get();
  Camera* cam = Camera::main();
  if (!g.IsOpen() || !cam) return;
  RenderView view;
  view.renderer = g.renderer();
  view.camera = cam->center();
  view.pixelsPerUnit = cam->pixelsPerUnit();
  view.width = static_cast<float>(Screen::width());
  view.height = static_cast<float>(Screen::height());

  // A copy is sorted, so the shared list keeps its order and may change while renderers draw.
  // Being static, it reuses its memory between frames.
  static std::vector<Renderer2D*> order;
  order.assign(Renderer2D::Enabled().begin(), Renderer2D::Enabled().end());
  std::sort(order.begin(), order.end(), [](const Renderer2D* a, const Renderer2D* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Sequence numbers differ, so ties are always settled and std::sort, which isn't stable, gives
    // the same order every frame.
    return a->sequence() < b->sequence();
  });
  for (Renderer2D* rd : order)
    if (!rd->IsDestroying()) rd->Draw(view);
}

void RenderPipeline::DrawUI() {
  Graphics& g = Graphics::Get();
  if (!g.IsOpen()) return;
  SDL_Renderer* r = g.renderer();
  UIDrawContext ctx;
  ctx.renderer = r;
  ctx.screenHeight = static_cast<float>(Screen::height());
  bool clip_on = false;
  Rect clip_now;
  for (Canvas* canvas : Canvas::Roots()) {
    ctx.canvasScale = canvas->scaleFactor();
    ui::WalkCanvas(canvas, [&](GameObject*, const UIState& st, const UINode& node) {
      if (st.alpha <= 0) return false;  // an invisible group hides everything under it
      if (node.graphicCount == 0) return true;
      Rect screen = st.frame.Screen();
      // Skips only this element's own graphics; the walk goes on, since a child may reach into the
      // clip.
      if (st.clipped && !screen.Overlaps(st.clip)) return true;
      // SDL keeps its clip between draws, so it is set only when it differs from the last one.
      if (st.clipped != clip_on || (st.clipped && !(st.clip == clip_now))) {
        if (st.clipped) {
          // SDL wants the top edge, y down: on a 720-pixel-high screen, a clip with y 100 and
          // height 200 starts at 420.
          SDL_Rect c{static_cast<int>(std::floor(st.clip.x)),
                     static_cast<int>(std::floor(ctx.screenHeight - st.clip.yMax())),
                     static_cast<int>(std::ceil(st.clip.width)),
                     static_cast<int>(std::ceil(st.clip.height))};
          SDL_RenderSetClipRect(r, &c);
        } else {
          SDL_RenderSetClipRect(r, nullptr);
        }
        clip_on = st.clipped;
        clip_now = st.clip;
      }
      for (int i = 0; i < node.graphicCount; ++i) {
        Graphic* gr = node.graphics[static_cast<size_t>(i)];
        if (gr->enabled()) gr->DrawUI(ctx, screen, st.alpha);
      }
      return true;
    });
  }
  // The last element's clip must not carry over to later drawing.
  if (clip_on) SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine
