#pragma once
// The drawn frame's size in pixels, the frame-rate target and the vertical sync switch.
// Screen coordinates everywhere in the engine are pixels with the origin at the bottom left and
// y growing upwards, like world coordinates.

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // Set by the presentation when the window opens or is resized (1280x720 until then).
  static void SetSize(int width, int height);
  // The part of the screen clear of notches and rounded corners, as insets from each edge in
  // pixels (all 0 where the platform reports none).
  struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  static Insets safeInsets();
  static void SetSafeInsets(Insets insets);
  // The shorter side in pixels: what the UI scales by.
  static int shorterSide();

  // Frames per second the windowed loop aims at; 0 or less: as fast as vsync or the machine allows.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool vSync();
  static void SetVSync(bool on);

  static void ResetForTests();
};

}  // namespace engine
