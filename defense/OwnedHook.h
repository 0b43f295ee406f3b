#pragma once
// A display hook (a static std::function the round calls) bound to the component that filled it
// in. A component that goes away must empty only the hooks that are still its own: a newer
// display may have taken them over before the old one is destroyed, and emptying them then would
// silence the new one.
//
//   BindHook(RoundDisplay::DrawEndGame, this, [](UIGameEnd& e) { e.DrawEndGame(); });
//   ReleaseOwnHook(RoundDisplay::DrawEndGame, this);  // in OnDestroy
#include <functional>
#include <type_traits>

#include "platform/core/Object.h"

template <class Owner, class... A>
struct OwnedHook {
  engine::Ref<Owner> owner;  // reads as null once the owner is gone: the call does nothing then
  void (*run)(Owner&, A...);
  void operator()(A... args) const {
    if (Owner* o = owner.get()) run(*o, args...);
  }
};

template <class Owner, class... A>
void BindHook(std::function<void(A...)>& hook, Owner* owner,
              std::type_identity_t<void (*)(Owner&, A...)> run) {
  hook = OwnedHook<Owner, A...>{engine::Ref<Owner>(owner), run};
}

// Whether the hook is the one owner bound.
template <class Owner, class... A>
bool IsOwnHook(const std::function<void(A...)>& hook, const Owner* owner) {
  const auto* h = hook.template target<OwnedHook<Owner, A...>>();
  return h && h->owner.get() == owner;
}

// Empties the hook if owner bound it; one bound by anyone else stays.
template <class Owner, class... A>
void ReleaseOwnHook(std::function<void(A...)>& hook, const Owner* owner) {
  if (IsOwnHook(hook, owner)) hook = nullptr;
}
