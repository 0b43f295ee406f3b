#pragma once
// A camera zone of the survival and base defense maps: entering an opening zone zooms the
// player's camera out to SizeCameraMax, entering a closing zone zooms it back in to
// SizeCameraMin. One zoom state is shared by every zone; leaving a zone does nothing.
#include "platform/core/Component.h"

namespace engine {
class Camera;
class Collider2D;
}  // namespace engine

class CameraSizeUP : public engine::Component {
 public:
  int SizeCameraMax = 170;
  int SizeCameraMin = 130;
  bool triggerOpen = false;
  bool triggerExit = false;

  // Shared by all zones: true while zoomed out.
  static bool bCameraSize;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  static engine::Camera* PlayerCamera();
};
