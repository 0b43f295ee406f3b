#pragma once
// The player's settings, kept in the prefs store so they outlive the program: the effects volume
// ("Volume") and the music volume ("MusicVolume"), both 0..1, and the control scheme
// ("ControlScheme": 1 keys and mouse, 2 two sticks, 3 one stick and the fire window). A scheme
// never chosen is keys and mouse where no touch screen has been seen, else two sticks.
namespace GameSettings {

enum class Scheme { Keys = 1, TwoSticks = 2, StickAndWindow = 3 };

inline constexpr const char* kEffectsVolumeKey = "Volume";
inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kControlSchemeKey = "ControlScheme";

Scheme ControlScheme();
bool SchemeChosen();
void ChooseScheme(Scheme scheme);

float EffectsVolume();
void SetEffectsVolume(float volume);
float MusicVolume();
void SetMusicVolume(float volume);

}  // namespace GameSettings
