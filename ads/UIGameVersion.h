#pragma once
// The menu's version line and update notice. At the first frame it shows "Version " and the
// installed version, asks the remote settings for the newest version and the gift switch, and
// checks four times (at 0, 0.75, 1.5 and 2.25 s) whether the remote side announced a newer
// version: then the update notice shows, whose button opens the game's store page and quits.
// Only answers from the server count (not the cache, not defaults); one that comes after the
// last check changes nothing on the notice during this visit of the menu.
//
// Versions are compared as numbers made by dropping the dots: 1.2.5 is 125, 1.10 is 110.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace engine {
class Text;
}
class UIMenu;

class UIGameVersion : public engine::Component {
 public:
  engine::Ref<engine::GameObject> UIGameUpdate;
  engine::Ref<engine::Text> CurrentVersion;
  int appVersion = 0;
  int apptakeVersion = 0;
  int countEnterUpdate = 0;
  int GiveGift_Ghost = 0;

  // The installed version text (the build's own) and the store's package identifier.
  std::string InstalledVersion = BuildVersion();
  std::string PackageId = "com.grimhold.game";
  // The menu whose gift notice the switch feeds (found when left empty).
  engine::Ref<::UIMenu> Menu;

  static constexpr float kCheckPause = 0.75f;
  static std::string BuildVersion();
  // The version text with its dots dropped, as a decimal number; false if that is not one.
  static bool VersionNumber(const std::string& text, int& out);
  std::string StoreUrl() const;

  void Start() override;
  void OnDestroy() override;

  void UpdateConfig();
  void ApplySettingConfig(const engine::ConfigResponse& response);
  void CheckStatsVersion();
  void OpenUrlGooglePlay();

 private:
  int subscription_ = 0;
};
