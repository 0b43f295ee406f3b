#pragma once
// Scenes registered by name and loaded by name at the end of the frame. Loading destroys the
// old scene's objects (not those kept with DontDestroyOnLoad); process-wide statics stay.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(const std::string& name, Builder build);
  // Runs after every scene's own builder, inside the same build: content that a folder above the
  // scenes adds to them (the advertisements, say). Hooks run in the order they were added.
  static void AddBuildHook(std::function<void(const std::string& scene)> hook);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();  // sorted

  // Requests a load at the end of the current frame; false (and an error line) if unknown.
  static bool LoadScene(const std::string& name);
  // Loads now: unloads the old objects and builds the new scene. For start-up and tests.
  static bool LoadSceneNow(const std::string& name);
  static const std::string& ActiveSceneName();
  static bool LoadPending();

  // Called by the runtime at the end of every frame.
  static void ApplyPendingLoad();
  static void ResetForTests();
};

}  // namespace engine
