#pragma once
// The one path the app's comings and goings take: the window losing or getting back the focus
// on a desktop, and the phone's move to the background and back (SDL's will-enter-background /
// did-enter-background / will-enter-foreground events). Going away mutes the sound, syncs the
// save to the disk and tells the game (which pauses its round); coming back unmutes and tells
// the game again. Repeats of one direction do nothing.
#include <functional>

namespace engine {

class AppLifecycle {
 public:
  enum class Event {
    FocusLost,
    FocusGained,
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground
  };
  // From the presentation (and tests). Main thread.
  static void Notify(Event e);
  static bool suspended();
  // Whether the app is in the background (not only out of focus): nothing is drawn then.
  static bool inBackground();

  // The game's part: called on going away (true) and on coming back (false). One listener per
  // owner; Unsubscribe with the same owner.
  static void Subscribe(const void* owner, std::function<void(bool away)> listener);
  static void Unsubscribe(const void* owner);

  static void ResetForTests();
};

}  // namespace engine
