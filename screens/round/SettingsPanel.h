#pragma once
// The settings every screen opens, the menu and a round's pause panel alike: the effects volume,
// the music volume and the control scheme, each written to the prefs store at once (see
// GameSettings). The panel shows the stored values whenever it opens.
#include <functional>

#include "foundation/GameSettings.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Slider;
class Image;
}  // namespace engine

class UISettings : public engine::Component {
 public:
  engine::Ref<engine::Slider> EffectsVolume, MusicVolume;
  engine::Ref<engine::Image> SchemeButtons[3];  // keys, two sticks, stick and fire window
  // Called after a scheme is chosen (a round applies it to its display at once).
  std::function<void(GameSettings::Scheme)> OnScheme;
  // The Back button: the owner hides the panel.
  std::function<void()> OnBack;

  void OnEnable() override { Refresh(); }
  void Refresh();
  void Choose(GameSettings::Scheme scheme);
};

// A full-screen panel "Settings" under parent, hidden; `back` closes it (the caller hides it).
UISettings* BuildSettingsPanel(engine::GameObject* parent, std::function<void()> back);
