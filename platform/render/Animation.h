#pragma once
// "Play its animation": keyframed tracks over time on the object this sits on. Scale keys
// multiply the resting scale, offset keys move it from its resting position (the anchored
// position for UI elements), rotation keys turn it from its resting rotation, colour keys set
// the colour of its sprite, image or text, and frames swap the picture. Stop() puts the object
// back as it was when the animation began; a finished one-shot keeps its last pose.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Listeners.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/Sprite.h"

namespace engine {

class Animation : public Component, public IPointerPassive {
 public:
  enum class WrapMode { Once, Loop, PingPong };
  WrapMode wrapMode = WrapMode::Once;
  bool playOnStart = false;
  bool useUnscaledTime = false;  // menus animate while the round is paused
  Listeners<> onFinished;

  Animation& AddScaleKey(float time, Vector2 scale);
  Animation& AddOffsetKey(float time, Vector2 offset);
  Animation& AddRotationKey(float time, float degrees);
  Animation& AddColorKey(float time, Color color);
  Animation& SetFrames(std::vector<SpriteRef> frames, float framesPerSecond);
  void ClearTracks();

  // Ready-made tracks (they replace the current ones).
  Animation& ScalePulse(float amount, float duration);  // 1 -> 1 + amount -> 1
  Animation& ColorFade(Color from, Color to, float duration);
  Animation& Slide(Vector2 fromOffset, Vector2 toOffset, float duration);

  void Play();  // from the start
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  float length() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Poses the object at time t without playing (also used by Update).
  void Sample(float t);

 private:
  template <class T>
  struct Key {
    float time;
    T value;
  };
  template <class T>
  static void Insert(std::vector<Key<T>>& keys, float time, T value);
  template <class T>
  static T Evaluate(const std::vector<Key<T>>& keys, float t);
  void CaptureRest();
  void Restore();

  std::vector<Key<Vector2>> scale_, offset_;
  std::vector<Key<float>> rotation_;
  std::vector<Key<Color>> color_;
  std::vector<SpriteRef> frames_;
  float fps_ = 12;
  bool playing_ = false;
  bool has_rest_ = false;
  float time_ = 0;
  Vector2 rest_scale_{1, 1};
  Vector2 rest_offset_;
  float rest_rotation_ = 0;
  Color rest_color_;
  SpriteRef rest_sprite_;
};

}  // namespace engine
