/*
 * Poses an object from keyframe tracks and moves that pose through time. Play captures the resting
 * state, rewinds and samples time 0; while playing, Update advances the clock, maps it to a track
 * time by the wrap mode and passes that to Sample. Sample works from the captured rest, so offsets
 * and scales do not build up from frame to frame, and Restore writes the rest back. Colours and
 * frames go to a SpriteRenderer if there is one, otherwise to a Graphic.
 */
#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {
Vector2 Mix(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
}  // namespace

// Keeps keys sorted by time whatever order they are added in; Evaluate and length() rely on that.
// A key goes after others with the same time, so two keys at one time make a jump from the first
// value to the second.
template <class T>
void Animation::Insert(std::vector<Key<T>>& keys, float time, T value) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Key<T>& k) { return t < k.time; });
  keys.insert(it, Key<T>{time, value});
}

// Needs at least one key, so callers check for an empty track first. Times outside the keys hold
// the nearest end value. With 1 at 0 s and 3 at 2 s, t = 0.5 gives 1 + (3 - 1) * 0.25 = 1.5.
template <class T>
T Animation::Evaluate(const std::vector<Key<T>>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key<T>& a = keys[i - 1];
      const Key<T>& b = keys[i];
      float span = b.time - a.time;
      return Mix(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return keys.back().value;
}

Animation& Animation::AddScaleKey(float t, Vector2 s) {
  Insert(scale_, t, s);
  return *this;
}
Animation& Animation::AddOffsetKey(float t, Vector2 o) {
  Insert(offset_, t, o);
  return *this;
}
Animation& Animation::AddRotationKey(float t, float d) {
  Insert(rotation_, t, d);
  return *this;
}
Animation& Animation::AddColorKey(float t, Color c) {
  Insert(color_, t, c);
  return *this;
}
Animation& Animation::SetFrames(std::vector<SpriteRef> frames, float fps) {
  frames_ = std::move(frames);
  // length() divides by this rate, so zero or less falls back to 12.
  fps_ = fps > 0 ? fps : 12;
  return *this;
}

// Removes only the keys: the object keeps its current pose and the captured rest stays.
void Animation::ClearTracks() {
  scale_.clear();
  offset_.clear();
  rotation_.clear();
  color_.clear();
  frames_.clear();
}

// An amount of 0.2 over 1 s gives scale keys of 1 at 0 s, 1.2 at 0.5 s and 1 at 1 s.
Animation& Animation::ScalePulse(float amount, float duration) {
  ClearTracks();
  AddScaleKey(0, {1, 1}).AddScaleKey(duration * 0.5f, {1 + amount, 1 + amount});
  return AddScaleKey(duration, {1, 1});
}
Animation& Animation::ColorFade(Color from, Color to, float duration) {
  ClearTracks();
  return AddColorKey(0, from).AddColorKey(duration, to);
}
Animation& Animation::Slide(Vector2 from, Vector2 to, float duration) {
  ClearTracks();
  return AddOffsetKey(0, from).AddOffsetKey(duration, to);
}

// The longest track decides. Frames last their count over the rate: 6 frames at 12 per second take
// 0.5 s. Without tracks the result is 0.
float Animation::length() const {
  float l = 0;
  if (!scale_.empty()) l = std::max(l, scale_.back().time);
  if (!offset_.empty()) l = std::max(l, offset_.back().time);
  if (!rotation_.empty()) l = std::max(l, rotation_.back().time);
  if (!color_.empty()) l = std::max(l, color_.back().time);
  if (!frames_.empty()) l = std::max(l, static_cast<float>(frames_.size()) / fps_);
  return l;
}

// Must run while the object is unposed, as whatever it reads becomes the base for Sample and the
// state that Restore returns to.
void Animation::CaptureRest() {
  GameObject* go = gameObject();
  rest_scale_ = go->transform()->localScale();
  rest_rotation_ = go->transform()->localRotation();
  if (auto* rt = go->GetComponent<RectTransform>()) {
    rest_offset_ = rt->anchoredPosition;
  } else {
    rest_offset_ = go->transform()->localPosition().xy();
  }
  if (auto* sr = go->GetComponent<SpriteRenderer>()) {
    rest_color_ = sr->color;
    rest_sprite_ = sr->sprite;
  } else if (auto* g = go->GetComponent<Graphic>()) {
    rest_color_ = g->color;
    if (auto* img = dynamic_cast<Image*>(g)) rest_sprite_ = img->sprite;
  }
  has_rest_ = true;
}

// Writes back only what a filled track could have changed, so values this animation does not drive
// keep what other code gave them.
void Animation::Restore() {
  if (!has_rest_) return;
  GameObject* go = gameObject();
  if (!scale_.empty()) go->transform()->SetLocalScale(rest_scale_);
  if (!rotation_.empty()) go->transform()->SetLocalRotation(rest_rotation_);
  if (!offset_.empty()) {
    if (auto* rt = go->GetComponent<RectTransform>()) {
      rt->anchoredPosition = rest_offset_;
    } else {
      // Only x and y are animated; z stays as it is now.
      Vector3 p = go->transform()->localPosition();
      go->transform()->SetLocalPosition({rest_offset_.x, rest_offset_.y, p.z});
    }
  }
  if (auto* sr = go->GetComponent<SpriteRenderer>()) {
    if (!color_.empty()) sr->color = rest_color_;
    if (!frames_.empty()) sr->sprite = rest_sprite_;
  } else if (auto* g = go->GetComponent<Graphic>()) {
    if (!color_.empty()) g->color = rest_color_;
    if (auto* img = dynamic_cast<Image*>(g); img && !frames_.empty()) img->sprite = rest_sprite_;
  }
}

void Animation::Sample(float t) {
  GameObject* go = gameObject();
  // Lets Sample work without Play. The first call captures the rest and later calls reuse it.
  if (!has_rest_) CaptureRest();
  if (!scale_.empty()) {
    Vector2 k = Evaluate(scale_, t);
    go->transform()->SetLocalScale({rest_scale_.x * k.x, rest_scale_.y * k.y});
  }
  if (!rotation_.empty())
    go->transform()->SetLocalRotation(rest_rotation_ + Evaluate(rotation_, t));
  if (!offset_.empty()) {
    Vector2 p = rest_offset_ + Evaluate(offset_, t);
    if (auto* rt = go->GetComponent<RectTransform>()) {
      rt->anchoredPosition = p;
    } else {
      go->transform()->SetLocalPosition({p.x, p.y, go->transform()->localPosition().z});
    }
  }
  SpriteRef frame;
  if (!frames_.empty()) {
    // A negative float must not be cast to size_t, hence the max. The min holds the last picture:
    // 6 frames at 12 per second give index 6 at 0.5 s, which becomes 5.
    size_t i = static_cast<size_t>(std::max(0.0f, t) * fps_);
    frame = frames_[std::min(i, frames_.size() - 1)];
  }
  if (auto* sr = go->GetComponent<SpriteRenderer>()) {
    if (!color_.empty()) sr->color = Evaluate(color_, t);
    if (frame) sr->sprite = frame;
  } else if (auto* g = go->GetComponent<Graphic>()) {
    if (!color_.empty()) g->color = Evaluate(color_, t);
    if (auto* img = dynamic_cast<Image*>(g); img && frame) img->sprite = frame;
  }
}

void Animation::Play() {
  // Undoes the running pose first; otherwise CaptureRest would take a half-animated pose as the
  // rest.
  if (playing_) Restore();
  CaptureRest();
  playing_ = true;
  time_ = 0;
  Sample(0);
}

void Animation::Stop() {
  if (!playing_) return;
  playing_ = false;
  Restore();
}

void Animation::Start() {
  if (playOnStart) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Update() {
  if (!playing_) return;
  time_ += useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  float len = length();
  float t = time_;
  bool finished = false;
  // Nothing to animate, so even a looping animation finishes on its first update.
  if (len <= 0) {
    finished = true;
  } else if (wrapMode == WrapMode::Loop) {
    t = std::fmod(time_, len);
  } else if (wrapMode == WrapMode::PingPong) {
    // One round trip takes twice the length. With a length of 2 s, a clock of 3 s gives c = 3 and
    // t = 4 - 3 = 1, on the way back.
    float c = std::fmod(time_, 2 * len);
    t = c <= len ? c : 2 * len - c;
  } else if (time_ >= len) {
    t = len;
    finished = true;
  }
  Sample(t);
  if (finished) {
    // Cleared before the listeners run, so one of them can call Play again and have it last.
    playing_ = false;
    onFinished.Invoke();
  }
}

}  // namespace engine
