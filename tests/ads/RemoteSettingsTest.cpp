// Remote settings against a real HTTP server on loopback: the version notice and the gift
// switch take only the server's answers, within the menu's four checks; every kind of failed
// fetch leaves the values at 0 with one error line; the last good answer is kept as the cache.
#include <gtest/gtest.h>

#include <string>

#include "ads/UIGameVersion.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/render/UIFactory.h"
#include "screens/UIMenu.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/ScratchPrefs.h"

namespace {

using engine::ConfigOrigin;
using engine::RemoteConfig;
using testsupport::LoopbackHttp;

constexpr long kWaitMs = 10000;  // a fetch that has not ended by then has hung

// Builds the answer's body: Settings(126, 1) gives {"game_version_Android": 126, "gift_ghost": 1}.
// The gift is 0 unless asked for.
std::string Settings(int version, int gift = 0) {
  return "{\"game_version_Android\": " + std::to_string(version) +
         ", \"gift_ghost\": " + std::to_string(gift) + "}";
}

class RemoteSettings : public ::testing::Test {
 protected:
  testsupport::ScratchPrefs prefs;
  engine::LogCapture log;
  LoopbackHttp server;

  // A fatal failure here skips the test body, but TearDown still runs. The scratch prefs open
  // before anything is fetched, because a good answer is written to them as the cache.
  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(prefs.Open("gh_remote_settings_"));
    engine::Runtime::Get().Reset();
    RemoteConfig::ResetForTests();
  }
  void TearDown() override {
    // Release comes first: a test that stops at a failed ASSERT may still have a reply on hold,
    // and the fetch waiting for it has to be let go before the configuration is reset.
    server.Release();
    RemoteConfig::ResetForTests();
    engine::Runtime::Get().Reset();
    prefs.Close();
  }

  // The menu's part: the version line, the notice and the menu it feeds.
  UIGameVersion* Menu(const std::string& installed) {
    // The scope lasts until the return, so every object is made and every field below is set
    // before it closes.
    engine::BuildScope build;
    engine::GameObject* canvas = engine::ui::CreateCanvas("Canvas");
    auto* menu = engine::NewObject("Menu")->AddComponent<UIMenu>();
    menu->uiNewGift = engine::ui::CreateElement(canvas, "NewGift");
    // This and the update notice start hidden, so a test that finds one active knows that the code
    // under test opened it.
    menu->uiNewGift->SetActive(false);
    auto* v = engine::NewObject("Version")->AddComponent<UIGameVersion>();
    v->InstalledVersion = installed;
    v->UIGameUpdate = engine::ui::CreateElement(canvas, "UIGameUpdate");
    v->UIGameUpdate->SetActive(false);
    v->CurrentVersion = engine::ui::CreateText(canvas, "CurrentVersion", "");
    v->Menu = menu;
    return v;
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
  // The first frame (the fetch starts), the answer, then the four checks (2.25 s and a step).
  static void Visit() {
    // The steps advance game time, while WaitIdle blocks in real milliseconds. Waiting between the
    // two means that the answer is in before the later checks run. 115 steps of 0.02 s make 2.3 s,
    // just past the last check at 2.25 s. A failed ASSERT leaves only this helper, not the calling
    // test.
    Steps(1);
    ASSERT_TRUE(RemoteConfig::WaitIdle(kWaitMs));
    Steps(115);
  }
  static bool Shown(UIGameVersion* v) { return v->UIGameUpdate->activeSelf(); }
};

// "1.2.5" becomes 125, so 126 shows the notice while 125 and 110 do not. "1.10" becomes 110, which
// is below 125, so the notice shows even though 1.10 would rank above 1.2.5 if compared part by
// part.
TEST_F(RemoteSettings, TheNoticeComparesVersionsWithTheirDotsDropped) {
  struct Case {
    const char* installed;
    int remote;
    bool shown;
  } cases[] = {
      {"1.2.5", 126, true}, {"1.2.5", 125, false}, {"1.2.5", 110, false}, {"1.10", 125, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.installed) + " vs " + std::to_string(c.remote));
    // The prefs are not cleared between cases, so from the second case on an older answer is
    // already in the cache. Each case uses a different remote number, so a stale value would fail
    // the apptakeVersion check.
    engine::Runtime::Get().Reset();
    server.Set({200, Settings(c.remote, 1)});
    RemoteConfig::SetUrl(server.Url());
    UIGameVersion* v = Menu(c.installed);
    Visit();
    EXPECT_EQ(v->CurrentVersion->text, std::string("Version ") + c.installed);
    EXPECT_EQ(v->apptakeVersion, c.remote);
    EXPECT_EQ(Shown(v), c.shown);
    EXPECT_EQ(v->countEnterUpdate, 4) << "checks at 0, 0.75, 1.5 and 2.25 s";
    EXPECT_EQ(v->Menu->GiveGift_Ghost, 1) << "the gift switch reaches the menu";
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(RemoteSettings, TheGiftSwitchOpensTheMenusGiftNotice) {
  // The version 1 equals "0.1" without its dot (01), so no update is due and only the gift switch
  // is in play. The gift notice is looked at after the menu's update info has been closed.
  server.Set({200, Settings(1, 1)});
  RemoteConfig::SetUrl(server.Url());
  UIGameVersion* v = Menu("0.1");
  Visit();
  v->Menu->UICloseUpdateInfo();
  EXPECT_TRUE(v->Menu->uiNewGift->activeSelf());
}

TEST_F(RemoteSettings, AnAnswerAfterTheLastCheckLeavesTheNoticeAlone) {
  // The reply stays on hold until Release. 126 is above 125, so any check that ran after the
  // answer would show the notice.
  server.Set({200, Settings(126), /*hold=*/true});
  RemoteConfig::SetUrl(server.Url());
  UIGameVersion* v = Menu("1.2.5");
  Steps(1 + 115);  // 2.3 s: every check has run without an answer
  EXPECT_FALSE(Shown(v));
  // Release must not come before the request has reached the server, or the test would not prove
  // that a fetch was under way during the checks.
  ASSERT_TRUE(server.WaitForRequests(1));
  server.Release();
  ASSERT_TRUE(RemoteConfig::WaitIdle(kWaitMs));
  // 100 steps are 2 s, more than twice the 0.75 s between checks, so a fifth check would have had
  // time to run.
  Steps(100);
  EXPECT_EQ(v->apptakeVersion, 126) << "the answer is taken";
  EXPECT_FALSE(Shown(v)) << "but the notice is not checked again on this visit";
}

TEST_F(RemoteSettings, CachedAndDefaultAnswersAreIgnored) {
  // A good answer is kept; the next start, with the server gone, is served the cache.
  server.Set({200, Settings(126, 1)});
  RemoteConfig::SetUrl(server.Url());
  Menu("1.2.5");
  Visit();
  EXPECT_EQ(RemoteConfig::Origin(), ConfigOrigin::Remote);
  EXPECT_FALSE(engine::Prefs::GetString(RemoteConfig::kCacheKey).empty());

  // Resetting the runtime plays the part of a restart. The prefs stay open, so the cache written
  // by the first visit is there for the second.
  engine::Runtime::Get().Reset();
  RemoteConfig::SetUrl("http://127.0.0.1:" + std::to_string(LoopbackHttp::ClosedPort()) + "/");
  UIGameVersion* cached = Menu("1.2.5");
  Visit();
  EXPECT_EQ(RemoteConfig::Origin(), ConfigOrigin::Cached);
  EXPECT_EQ(RemoteConfig::GetInt("game_version_Android"), 126) << "the seam serves the cache";
  // GetInt gives 126 from the cache, yet the component keeps 0: it takes values only when their
  // origin is Remote. The gift switch, cached as 1, is held back the same way.
  EXPECT_EQ(cached->apptakeVersion, 0);
  EXPECT_EQ(cached->GiveGift_Ghost, 0);
  EXPECT_FALSE(Shown(cached));

  // No URL: nothing is fetched, nothing is logged, only defaults.
  engine::Runtime::Get().Reset();
  // The fetch from the closed port may have left an error line, which would break the check below
  // that the log is empty.
  log.Clear();
  RemoteConfig::SetUrl("");
  UIGameVersion* none = Menu("1.2.5");
  Visit();
  EXPECT_EQ(RemoteConfig::Origin(), ConfigOrigin::Default);
  EXPECT_EQ(none->apptakeVersion, 0);
  EXPECT_FALSE(Shown(none));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteSettings, AFailedFetchLeavesTheValuesAtZeroWithOneErrorLine) {
  // Far below kWaitMs, so the held reply of the "slow" case runs into the fetch's own timeout
  // while Visit is still waiting.
  RemoteConfig::SetTimeoutMs(400);
  struct Case {
    const char* what;
    LoopbackHttp::Reply reply;
    bool down;
    const char* error;
  } cases[] = {
      {"server down", {}, true, "Remote settings: Couldn't connect to server"},
      {"slow", {200, Settings(126), true}, false, "Remote settings: Timeout was reached"},
      {"status 500", {500, Settings(126)}, false, "Remote settings: HTTP status 500"},
      {"malformed",
       {200, "{\"game_version_Android\": 12"},
       false,
       "Remote settings: the answer is not JSON"},
      {"not an int",
       {200, "{\"game_version_Android\": \"126\"}"},
       false,
       "Remote settings: \"game_version_Android\" is not an integer"},
      {"10 MB",
       {200, std::string(10 << 20, ' ')},
       false,
       "Remote settings: the answer is over 64 KiB"},
  };
  // Each bad reply but the first two differs from a good one in one respect: the 500 carries valid
  // settings, the malformed one lacks its closing brace, the third has 126 in quotes, and the last
  // is 10485760 spaces against a limit of 65536 bytes. With the server down the reply is not used,
  // because the URL points at a closed port.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime::Get().Reset();
    log.Clear();
    server.Set(c.reply);
    RemoteConfig::SetUrl(c.down ? "http://127.0.0.1:" + std::to_string(LoopbackHttp::ClosedPort()) +
                                      "/"
                                : server.Url());
    UIGameVersion* v = Menu("1.2.5");
    Visit();
    // Lets the held reply of the "slow" case go before the next case sets its own.
    server.Release();
    // The origin is Default and not Cached because no case in this test gets a good answer, so the
    // fresh prefs hold no cache.
    EXPECT_EQ(RemoteConfig::Origin(), ConfigOrigin::Default);
    EXPECT_EQ(RemoteConfig::GetInt("game_version_Android"), 0);
    EXPECT_EQ(v->apptakeVersion, 0);
    EXPECT_EQ(v->GiveGift_Ghost, 0);
    EXPECT_FALSE(Shown(v));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.error});
  }
}

}  // namespace
