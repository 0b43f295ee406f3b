/*
 * Folds focus and background events into one away-or-back state and acts only when it flips.
 * Notify updates the flags, then mutes or unmutes the sound and calls the listeners through Tell.
 * On going away it flushes an open save last, so that what the listeners wrote is included.
 */
#include "platform/render/AppLifecycle.h"

#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Audio.h"

namespace engine {
namespace {
struct Listener {
  const void* owner;
  std::function<void(bool)> call;
};
struct State {
  bool suspended = false;
  bool background = false;
  std::vector<Listener> listeners;
};
State& S() {
  static State s;
  return s;
}

void Tell(bool away) {
  // A copy: a listener may subscribe or unsubscribe others.
  std::vector<Listener> now = S().listeners;
  for (Listener& l : now) l.call(away);
}
}  // namespace

void AppLifecycle::Notify(Event e) {
  State& s = S();
  bool away =
      e == Event::FocusLost || e == Event::WillEnterBackground || e == Event::DidEnterBackground;
  // Updated before the early return below: after FocusLost, WillEnterBackground leaves suspended
  // as it was but must still mark the background.
  if (e == Event::WillEnterBackground || e == Event::DidEnterBackground) s.background = true;
  if (e == Event::WillEnterForeground || e == Event::DidEnterForeground) s.background = false;
  if (away == s.suspended) return;
  s.suspended = away;
  if (away) {
    Audio::SetMuted(true);
    Tell(true);  // the game first: pausing may write the save
    if (Prefs::IsOpen() && !Prefs::Flush()) Log::Warning("Lifecycle: the save could not be synced");
  } else {
    Audio::SetMuted(false);
    Tell(false);
  }
}

bool AppLifecycle::suspended() { return S().suspended; }
bool AppLifecycle::inBackground() { return S().background; }

void AppLifecycle::Subscribe(const void* owner, std::function<void(bool away)> listener) {
  // Drops the owner's earlier listener first, which keeps one per owner and moves a renewed one to
  // the end of the calling order.
  Unsubscribe(owner);
  S().listeners.push_back({owner, std::move(listener)});
}

void AppLifecycle::Unsubscribe(const void* owner) {
  std::erase_if(S().listeners, [owner](const Listener& l) { return l.owner == owner; });
}

void AppLifecycle::ResetForTests() {
  S().suspended = S().background = false;
  S().listeners.clear();
  Audio::SetMuted(false);
}

}  // namespace engine
