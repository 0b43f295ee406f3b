/*
 * Reads and writes the player's settings. Setters go to the prefs store, with volumes clamped to
 * 0..1, while volumes are read back through engine::Audio.
 */
#include "foundation/GameSettings.h"

#include <algorithm>

#include "platform/prefs/Prefs.h"
#include "platform/render/Audio.h"
#include "platform/render/Input.h"

namespace GameSettings {

using engine::Prefs;

bool SchemeChosen() {
  int v = Prefs::GetInt(kControlSchemeKey);
  // Any other number counts as no choice, which keeps the cast in ControlScheme within the enum: a
  // stored 7 falls back to the device default.
  return v >= 1 && v <= 3;
}

Scheme ControlScheme() {
  if (SchemeChosen()) return static_cast<Scheme>(Prefs::GetInt(kControlSchemeKey));
  return engine::Input::touchDeviceSeen() ? Scheme::TwoSticks : Scheme::Keys;
}

void ChooseScheme(Scheme scheme) { Prefs::SetInt(kControlSchemeKey, static_cast<int>(scheme)); }

float EffectsVolume() { return engine::Audio::MasterVolumeSetting(); }

void SetEffectsVolume(float volume) {
  Prefs::SetFloat(kEffectsVolumeKey, std::clamp(volume, 0.0f, 1.0f));
}

float MusicVolume() { return engine::Audio::MusicVolume(); }

void SetMusicVolume(float volume) {
  Prefs::SetFloat(kMusicVolumeKey, std::clamp(volume, 0.0f, 1.0f));
  engine::Audio::RefreshMusicVolume();
}

}  // namespace GameSettings
