/*
 * Compares the installed version with the one the remote settings announce and switches the update
 * notice. Start subscribes, fetches and begins a short chain of timed checks; an answer stores its
 * numbers in ApplySettingConfig, and the next check acts on the version.
 */
#include "ads/UIGameVersion.h"

#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"
#include "platform/render/OpenURL.h"
#include "platform/render/Text.h"
#include "screens/UIMenu.h"

std::string UIGameVersion::BuildVersion() { return GRIMHOLD_VERSION; }

bool UIGameVersion::VersionNumber(const std::string& text, int& out) {
  std::string digits;
  for (char c : text)
    if (c != '.') digits += c;
  // Nine digits at most: 999999999 fits a 32-bit int, so std::stoi below cannot overflow and
  // throw.
  if (digits.empty() || digits.size() > 9) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  out = std::stoi(digits);
  return true;
}

std::string UIGameVersion::StoreUrl() const {
  return "https://play.google.com/store/apps/details?id=" + PackageId;
}

void UIGameVersion::Start() {
  if (!Menu) Menu = engine::FindObjectOfType<UIMenu>(true);
  UpdateConfig();
  if (engine::Text* t = CurrentVersion.get()) t->text = "Version " + InstalledVersion;
  if (!VersionNumber(InstalledVersion, appVersion)) return;
  CheckStatsVersion();
}

void UIGameVersion::OnDestroy() {
  if (subscription_) engine::RemoteConfig::Unsubscribe(subscription_);
  subscription_ = 0;
}

void UIGameVersion::UpdateConfig() {
  // Subscribed before the fetch so the answer finds its handler, and once only, so a repeated call
  // fetches again without a second handler.
  if (!subscription_)
    subscription_ = engine::RemoteConfig::Subscribe(
        [ref = engine::Ref<UIGameVersion>(this)](const engine::ConfigResponse& r) {
          if (UIGameVersion* v = ref.get()) v->ApplySettingConfig(r);
        });
  engine::RemoteConfig::FetchConfigs({}, {});
}

void UIGameVersion::ApplySettingConfig(const engine::ConfigResponse& response) {
  if (response.requestOrigin != engine::ConfigOrigin::Remote) return;
  apptakeVersion = engine::RemoteConfig::GetInt("game_version_Android", 0);
  GiveGift_Ghost = engine::RemoteConfig::GetInt("gift_ghost", 0);
  // The menu reads the switch when its notices close.
  if (UIMenu* m = Menu.get()) m->GiveGift_Ghost = GiveGift_Ghost;
}

void UIGameVersion::CheckStatsVersion() {
  // Calls with the counter at 0, 1, 2 and 3 do a check; the fourth still schedules a fifth, which
  // stops here.
  if (countEnterUpdate > 3) return;
  // Until a server answer arrives apptakeVersion is 0 and the notice stays hidden. With 125
  // installed, 126 shows it and 125 does not.
  if (engine::GameObject* panel = UIGameUpdate.get()) panel->SetActive(appVersion < apptakeVersion);
  engine::Scheduler::Get().After(this, kCheckPause, [ref = engine::Ref<UIGameVersion>(this)] {
    if (UIGameVersion* v = ref.get()) v->CheckStatsVersion();
  });
  ++countEnterUpdate;
}

void UIGameVersion::OpenUrlGooglePlay() {
  engine::OpenURL(StoreUrl());
  engine::Application::RequestQuit();
}
