/*
 * Builds the settings panel and keeps its widgets in step with GameSettings, which holds the
 * actual values. Slider moves go straight to the GameSettings setters, while scheme buttons go
 * through Choose. Refresh works the other way, from the stored values to the widgets, and runs on
 * each enable and after each choice. The component sits on the shade that is shown and hidden, so
 * opening the panel is what triggers the re-read.
 */
#include "screens/round/SettingsPanel.h"

#include <string>

#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
#include "screens/round/RoundScreens.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::ui::kMinTouch;
using engine::ui::RectOf;
using engine::ui::Theme;
using GameSettings::Scheme;

namespace {
// The index ties this order to SchemeButtons and to the names and labels in BuildSettingsPanel;
// reorder them together, or a button would choose a different scheme from the one it names.
const Scheme kSchemes[3] = {Scheme::Keys, Scheme::TwoSticks, Scheme::StickAndWindow};
}

// Sets the sliders without notifying, so that showing a stored volume does not run the listener
// that writes it back.
void UISettings::Refresh() {
  if (engine::Slider* s = EffectsVolume.get())
    s->SetValueWithoutNotify(GameSettings::EffectsVolume());
  if (engine::Slider* s = MusicVolume.get()) s->SetValueWithoutNotify(GameSettings::MusicVolume());
  Scheme now = GameSettings::ControlScheme();
  for (int i = 0; i < 3; ++i)
    if (engine::Image* b = SchemeButtons[i].get()) {
      b->color = kSchemes[i] == now ? Theme::Accent() : Theme::Track();
      if (auto* label = b->gameObject()->GetComponentInChildren<engine::Text>(true))
        label->color = kSchemes[i] == now ? Theme::Ink() : Theme::Light();
    }
}

// The store comes first: the OnScheme listener and Refresh both run after it, and Refresh reads
// the scheme back to colour the buttons.
void UISettings::Choose(Scheme scheme) {
  GameSettings::ChooseScheme(scheme);
  if (OnScheme) OnScheme(scheme);
  Refresh();
}

UISettings* BuildSettingsPanel(GameObject* parent, std::function<void()> back) {
  using namespace round_ui;
  GameObject* p = nullptr;
  GameObject* shade = Modal(parent, "Settings", {1380, 900}, &p);
  auto* settings = shade->AddComponent<UISettings>();
  engine::Ref<UISettings> ref(settings);
  Label(p, "Title", "Settings", {0.5f, 1}, {1000, 90}, {0, -20}, 52);
  struct Volume {
    const char* name;
    const char* caption;
    engine::Ref<engine::Slider>* field;
    void (*set)(float);
  } volumes[] = {
      {"EffectsVolume", "Effects volume", &settings->EffectsVolume,
       &GameSettings::SetEffectsVolume},
      {"MusicVolume", "Music volume", &settings->MusicVolume, &GameSettings::SetMusicVolume}};
  for (int i = 0; i < 2; ++i) {
    // Rows step by 165: -130, -295, then the controls at -460.
    float y = -130.0f - 165 * i;
    Label(p, std::string(volumes[i].name) + "Caption", volumes[i].caption, {0, 1}, {420, kMinTouch},
          {50, y}, 40, TextAnchor::MiddleLeft, false);
    // The initial 1 is a placeholder until Refresh loads the stored volume.
    engine::Slider* s = engine::ui::CreateSlider(p, volumes[i].name, 0, 1, 1);
    RectOf(s->gameObject())->Place({1, 1}, {820, kMinTouch}, {-50, y});
    auto set = volumes[i].set;
    s->onValueChanged.AddListener([set](float v) { set(v); });
    *volumes[i].field = s;
  }
  Label(p, "ControlsCaption", "Controls", {0, 1}, {420, kMinTouch}, {50, -460}, 40,
        TextAnchor::MiddleLeft, false);
  const char* names[3] = {"SchemeDesktop", "SchemeTwoSticks", "SchemeStickFire"};
  const char* labels[3] = {"Keys + mouse", "Two sticks", "Stick + fire"};
  for (int i = 0; i < 3; ++i) {
    // Offsets from the right edge are -608, -329 and -50; a step of 279 leaves 17 between buttons
    // 262 wide.
    engine::Button* b = Button(p, names[i], labels[i], {1, 1}, {262, kMinTouch},
                               {-50 - 279.0f * (2 - i), -460}, 36);
    b->onClick.AddListener([ref, scheme = kSchemes[i]] {
      if (UISettings* s = ref.get()) s->Choose(scheme);
    });
    settings->SchemeButtons[i] = b->gameObject()->GetComponent<engine::Image>();
  }
  Button(p, "Back", "Back", {0.5f, 0}, {360, kMinTouch}, {0, 40}, 40)->onClick.AddListener([ref] {
    if (UISettings* s = ref.get(); s && s->OnBack) s->OnBack();
  });
  settings->OnBack = std::move(back);
  shade->SetActive(false);
  return settings;
}
