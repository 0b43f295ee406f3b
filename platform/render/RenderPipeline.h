#pragma once
// Draws one frame: the main camera's background, every world renderer in sorting order, then
// every canvas in order. Headless runs call it only for frames that are captured.

namespace engine {

class RenderPipeline {
 public:
  static void DrawFrame();
  static void DrawWorld();
  static void DrawUI();
};

}  // namespace engine
