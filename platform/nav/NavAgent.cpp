/*
 * Enabling an agent adds it to the navigation system's list; disabling removes it.
 */
#include "platform/nav/NavAgent.h"

#include "platform/nav/NavSystem.h"

namespace engine {

void NavAgent::OnEnable() { NavSystem::Get().Register(this); }
void NavAgent::OnDisable() { NavSystem::Get().Unregister(this); }

}  // namespace engine
