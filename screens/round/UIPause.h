#pragma once
// A round's pause: the display's pause button, Escape (the phone's Back button) and the app going
// away (focus lost, background) open it. It holds the round through the round state's pause, as
// the other overlays do, and gives back the pause state it found when it closes, so an overlay
// open beneath stays paused. Its panel resumes, opens the settings or gives the round up (the
// round end's ToLose). A won or lost round does not pause.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class UIGameEnd;
class UISettings;

class UIPause : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Panel;  // the shade with resume, settings, give up
  engine::Ref<UISettings> Settings;
  engine::Ref<UIGameEnd> End;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Open();
  void Resume();
  void OpenSettings();
  void CloseSettings();
  void GiveUp();
  bool isOpen() const;

  static UIPause* Instance() { return instance_.get(); }

 private:
  bool pauseBefore_ = false;
  static inline engine::Ref<UIPause> instance_;
};
