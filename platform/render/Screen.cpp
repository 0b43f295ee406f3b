/*
 * Holds the screen's settings as values shared by the whole process; only SetVSync passes a change
 * on to Graphics.
 */
#include "platform/render/Screen.h"

#include "platform/render/Graphics.h"

namespace engine {
namespace {
int g_width = 1280, g_height = 720;
int g_fps = 60;
bool g_vsync = true;
Screen::Insets g_safe;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
// Sizes below 1 become 1, so code may divide by them.
void Screen::SetSize(int w, int h) {
  g_width = w > 0 ? w : 1;
  g_height = h > 0 ? h : 1;
}
Screen::Insets Screen::safeInsets() { return g_safe; }
void Screen::SetSafeInsets(Insets insets) { g_safe = insets; }
int Screen::shorterSide() { return g_width < g_height ? g_width : g_height; }
int Screen::targetFrameRate() { return g_fps; }
void Screen::SetTargetFrameRate(int fps) { g_fps = fps; }
bool Screen::vSync() { return g_vsync; }
// An unchanged value returns early and leaves Graphics alone.
void Screen::SetVSync(bool on) {
  if (g_vsync == on) return;
  g_vsync = on;
  Graphics::Get().ApplyVSync(on);
}
// Writes g_vsync directly, so Graphics is not called.
void Screen::ResetForTests() {
  g_width = 1280;
  g_height = 720;
  g_fps = 60;
  g_vsync = true;
  g_safe = {};
}

}  // namespace engine
