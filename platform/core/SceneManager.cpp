/*
 * Keeps named scene builders and swaps one scene for another. A requested load is only noted, then
 * applied by the runtime at the end of the frame; an immediate load unloads the old objects, runs
 * the builder and hooks inside one build, then tells the systems.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {
namespace {
struct State {
  std::map<std::string, SceneManager::Builder> scenes;
  std::vector<std::function<void(const std::string&)>> hooks;
  std::string active;
  std::string pending;
  bool has_pending = false;
};
// Created on first use, so scenes can be registered during static initialisation.
State& S() {
  static State s;
  return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder build) {
  S().scenes[name] = std::move(build);
}

void SceneManager::AddBuildHook(std::function<void(const std::string& scene)> hook) {
  S().hooks.push_back(std::move(hook));
}

bool SceneManager::IsRegistered(const std::string& name) { return S().scenes.count(name) > 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : S().scenes) out.push_back(k);
  return out;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  // The last request of a frame wins: asking for A and then B loads only B.
  S().pending = name;
  S().has_pending = true;
  return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto it = S().scenes.find(name);
  if (it == S().scenes.end()) {
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  // Cleared before callbacks run, so a load requested while unloading or building stays pending.
  S().has_pending = false;
  Runtime& rt = Runtime::Get();
  rt.UnloadSceneObjects();
  S().active = name;
  {
    // The scope closes before the systems are notified, so the components have woken by then.
    BuildScope build;
    it->second();
    for (auto& hook : S().hooks) hook(name);
  }
  rt.NotifySceneLoaded();
  return true;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }
bool SceneManager::LoadPending() { return S().has_pending; }

void SceneManager::ApplyPendingLoad() {
  if (!S().has_pending) return;
  // Copied, because a builder may call LoadScene and overwrite pending while the name is still in
  // use.
  std::string name = S().pending;
  LoadSceneNow(name);
}

void SceneManager::ResetForTests() {
  S().active.clear();
  S().has_pending = false;
}

}  // namespace engine
