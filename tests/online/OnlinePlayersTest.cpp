// Two real clients' players in one room: each client creates its own player through the room and
// gets a copy of the other's; hit points and the pose stream to the copy; a player at 0 is downed,
// brought back by the director, and the round is lost only when both are down.
#include <gtest/gtest.h>

#include "combat/CombatTemplates.h"
#include "combat/FactoryEnemy.h"
#include "combat/PlayerTemplates.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "inventory/ItemCatalog.h"
#include "online/MPBullet.h"
#include "online/MPGameSlots.h"
#include "online/MPGunController.h"
#include "online/MPPlayer.h"
#include "online/MPRoomObjects.h"
#include "online/MPSpawnController.h"
#include "platform/core/Random.h"
#include "platform/nav/NavSystem.h"
#include "platform/prefs/Prefs.h"
#include "screens/round/MP_UIGameEnd.h"
#include "screens/round/RoundScreens.h"
#include "tests/online/OnlineTestKit.h"
#include "tests/support/RoundReset.h"
#include "tests/support/ScratchPrefs.h"

namespace {

using engine::GameObject;
using namespace std::chrono_literals;

struct Side {
  MPRoomObjects* objects = nullptr;
  MPSpawnController* director = nullptr;
  MP_UIGameEnd* end = nullptr;
  MPPlayer* own() const { return objects->Own(); }
  MPPlayer* copy() const {
    for (const auto& [id, go] : objects->Objects)
      if (go)
        if (MPPlayer* p = go->GetComponent<MPPlayer>(); p && !p->MyPlayer) return p;
    return nullptr;
  }
};

class OnlinePlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(prefs_.Open("gh_online_players_"));
    testsupport::ResetRound();
    engine::NavSystem::Get().Invalidate();
    engine::Random::Seed(5);
    RegisterPlayerTemplates();
    RegisterMPPlayerTemplate();
    CombatTemplates::RegisterAll();
    SetupGame::ModeWave = true;
    ASSERT_TRUE(room_.Open("01234", faults_));
  }
  void TearDown() override {
    testsupport::ResetRound();
    room_.Close();
    prefs_.Close();
  }

  Side Make(engine::RoomClient& client, float x) {
    Side s;
    engine::BuildScope build;
    GameObject* go = engine::NewObject("Side");
    s.objects = go->AddComponent<MPRoomObjects>();
    s.objects->SetClient(client);
    s.objects->Starts = {{x, 0}, {x + 60, 0}};
    s.director = go->AddComponent<MPSpawnController>();
    s.director->SetClient(client);
    s.end = engine::NewObject("End")->AddComponent<MP_UIGameEnd>();
    s.end->Net = &client;
    s.director->MP_UIGameEnd = s.end;
    engine::Ref<MPSpawnController> d(s.director);
    s.objects->OnAnyPlayer = [d](MPPlayer& p) { p.MPSpawnController = d; };
    return s;
  }

  // Both sides as the map's load makes them (the master's first), each with both players.
  std::pair<Side, Side> Both() {
    room_.b.SetMessageQueueRunning(false);
    Side a = Make(room_.a, 0);
    room_.Steps(1);
    room_.Pump([] { return false; }, false, 150ms);
    Side b = Make(room_.b, 0);
    room_.b.SetMessageQueueRunning(true);
    EXPECT_TRUE(room_.Pump([&] { return a.copy() && b.copy() && b.own(); }, true));
    return {a, b};
  }

  static void Hit(MPPlayer* p, float value) { p->TakeDamage(Damage(value, "Physics", "Enemy")); }

  testsupport::ScratchPrefs prefs_;
  onlinetest::Room2 room_;
  std::optional<testsupport::UdpRelay::Faults> faults_;
};

// The same through a relay at 80 ms +- 20 ms one way and 3 % loss.
class OnlinePlayersLossyTest : public OnlinePlayersTest {
 protected:
  OnlinePlayersLossyTest() { faults_ = testsupport::UdpRelay::Faults{80, 20, 0.03, 11}; }
};

// Both players down with none of their streamed hit points reaching the other client: the
// owners' reports alone lose the round on each client.
void LossWithoutStreams(onlinetest::Room2& room, Side& a, Side& b) {
  room.Steps(260);  // the directors find their players 5 s after the start
  // (A pump steps far faster than 50 a second: through the relay a copy can come after that.)
  a.director->FindAllPlayers();
  b.director->FindAllPlayers();
  ASSERT_EQ(a.director->AllMPPlayer.size(), 2u);
  ASSERT_EQ(b.director->AllMPPlayer.size(), 2u);
  for (MPPlayer* copy : {a.copy(), b.copy()})
    copy->View().onStreamRead = [](const std::vector<engine::RoomValue>&,
                                   const engine::RoomCallInfo&) {};  // lost on the way
  engine::LogCapture log;
  auto losses = [&] {
    size_t n = 0;
    for (const std::string& m : log.Messages(engine::LogLevel::Info))
      if (m == "SetupGame.GameLose=true;") ++n;
    return n;
  };

  // The reports travel without the game stepping on (a pump steps far faster than the game
  // would, and the revival 5 s later must not come first); then the checks 0.3 s later run.
  // One down: its copy is down on the other client by the report alone; nothing is lost.
  a.own()->TakeDamage(Damage(200, "Physics", "Enemy"));
  ASSERT_TRUE(room.Pump([&] { return b.copy()->IsDown(); }));
  EXPECT_EQ(b.copy()->curHp(), 100);
  room.Steps(30);
  EXPECT_EQ(losses(), 0u);

  // Both down: each client loses by the reports, with the copies still at 100 there.
  b.own()->TakeDamage(Damage(200, "Physics", "Enemy"));
  ASSERT_TRUE(room.Pump([&] { return a.copy()->IsDown(); }));
  room.Steps(30);
  EXPECT_EQ(losses(), 2u);
  EXPECT_EQ(a.copy()->curHp(), 100);
  EXPECT_EQ(b.copy()->curHp(), 100);
}

TEST_F(OnlinePlayersTest, EachClientOwnsOnePlayerAndSeesTheOthersMoveAndHitPoints) {
  auto [a, b] = Both();
  EXPECT_EQ(a.own()->Identifier(), b.copy()->Identifier());
  EXPECT_EQ(b.own()->Identifier(), a.copy()->Identifier());
  EXPECT_EQ(a.copy()->OwnerNickname, "Bob");
  EXPECT_TRUE(a.own()->gameObject()->tag == "Player");

  // Bob walks; Alice's copy of him follows, a little behind.
  b.own()->transform()->SetPosition(engine::Vector2(300, 120));
  Hit(b.own(), 30);
  EXPECT_EQ(b.own()->curHp(), 70);
  EXPECT_EQ(a.copy()->curHp(), 100);
  ASSERT_TRUE(room_.Pump(
      [&] {
        engine::Vector2 p = a.copy()->transform()->position2D();
        return a.copy()->curHp() == 70 && std::abs(p.x - 300) < 0.01f &&
               std::abs(p.y - 120) < 0.01f;
      },
      true));
  // Player-made hits hurt nobody.
  a.own()->TakeDamage(Damage(50, "Physics", b.own()->OwnerUserId));
  a.own()->TakeDamage(Damage(50, "Physics", "Player"));
  EXPECT_EQ(a.own()->curHp(), 100);
}

TEST_F(OnlinePlayersTest, ADownedPlayerComesBackAndOnlyBothDownLoseTheRound) {
  auto [a, b] = Both();
  room_.Steps(260);  // the directors find their players 5 s after the start
  ASSERT_EQ(a.director->AllMPPlayer.size(), 2u);
  ASSERT_EQ(b.director->AllMPPlayer.size(), 2u);

  engine::LogCapture log;
  Hit(a.own(), 95);
  Hit(a.own(), 20);  // from 5 to 0: downed once
  Hit(a.own(), 20);  // hits while down change nothing
  EXPECT_EQ(a.own()->curHp(), 0);
  EXPECT_TRUE(SetupGame::GameWaitRecive);
  ASSERT_TRUE(room_.Pump([&] { return b.director->DiePlayers.size() == 1; }, true));
  EXPECT_EQ(a.director->DiePlayers.size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, a.own()->Identifier() + " ALIVE=false"));
  ASSERT_TRUE(room_.Pump([&] { return b.copy()->curHp() == 0; }, true));
  EXPECT_FALSE(SetupGame::GameLose);

  // Brought back after 5 to 6 s, at full hit points.
  room_.Steps(320);
  EXPECT_EQ(a.own()->curHp(), 100);
  EXPECT_FALSE(SetupGame::GameWaitRecive);
  EXPECT_TRUE(a.director->DiePlayers.empty());
  EXPECT_FALSE(SetupGame::GameLose);

  // Both down: lost on both clients. The enemies of each client hit both players there, the
  // copies too (their owners' streams confirm it later).
  for (Side* side : {&a, &b}) {
    Hit(side->own(), 200);
    Hit(side->copy(), 200);
  }
  ASSERT_TRUE(room_.Pump([&] { return SetupGame::GameLose; }, true));
}

TEST_F(OnlinePlayersTest, TheLossNeedsOnlyTheOwnersReportsNotTheirStreams) {
  auto [a, b] = Both();
  LossWithoutStreams(room_, a, b);
}

TEST_F(OnlinePlayersLossyTest, TheLossNeedsOnlyTheOwnersReportsThroughALossyRelay) {
  auto [a, b] = Both();
  LossWithoutStreams(room_, a, b);
}

TEST_F(OnlinePlayersTest, AStreamShowingAPlayerBackEndsItsReportedDownState) {
  auto [a, b] = Both();
  room_.Steps(260);
  b.copy()->View().onStreamRead = [](const std::vector<engine::RoomValue>&,
                                     const engine::RoomCallInfo&) {};  // fed by hand below
  Hit(a.own(), 200);
  ASSERT_TRUE(room_.Pump([&] { return b.copy()->IsDown(); }, true));
  // A late value from before the report does not bring it back; the owner's revival does.
  b.copy()->ReadStream({engine::RoomValue(50.0f)});
  EXPECT_TRUE(b.copy()->IsDown());
  b.copy()->ReadStream({engine::RoomValue(0.0f)});
  b.copy()->ReadStream({engine::RoomValue(100.0f)});
  EXPECT_FALSE(b.copy()->IsDown());
}

TEST_F(OnlinePlayersTest, WeaponSwitchesAndShotsShowOnTheOtherClient) {
  auto [a, b] = Both();
  MPGameSlots* mine = a.own()->gameObject()->GetComponent<MPGameSlots>();
  MPGameSlots* theirs = b.copy()->gameObject()->GetComponent<MPGameSlots>();
  ASSERT_TRUE(mine && theirs);
  ASSERT_EQ(mine->Game_Weapon.size(), theirs->Game_Weapon.size());
  // Every client starts with the weapon of global number 1 shown, through the server.
  ASSERT_TRUE(room_.Pump([&] { return mine->idMainGun == 1 && theirs->idMainGun == 1; }, true));
  int shotgun = -1;
  for (const SimpleItem& w : ItemCatalog::Weapons())
    if (w.NameItem == "AllShotgun_1") shotgun = w.GlobalInit;
  ASSERT_GE(shotgun, 0);
  mine->SendPickGun(TypeWeapon::Shotgun, 2, shotgun);
  EXPECT_EQ(mine->idMainGun, 1);  // the owner too waits for the server's order
  ASSERT_TRUE(
      room_.Pump([&] { return mine->idMainGun == shotgun && theirs->idMainGun == shotgun; }, true));
  EXPECT_TRUE(theirs->Game_Weapon[static_cast<size_t>(shotgun)]->activeSelf());
  EXPECT_FALSE(theirs->Game_Weapon[1]->activeSelf());

  // One shot: one call, the pellets made on both clients, authored by the owner's user id.
  auto* gun = mine->Game_Weapon[static_cast<size_t>(shotgun)]->GetComponent<MPGunController>();
  ASSERT_GT(gun->countBullet, 1);
  auto pellets = [] {
    int n = 0;
    for (MPBullet* p : engine::FindObjectsOfType<MPBullet>())
      if (!p->hands) ++n;
    return n;
  };
  const int magazine = gun->ammo_inMagazine;
  gun->Shoot();
  EXPECT_EQ(gun->ammo_inMagazine, magazine - 1);
  EXPECT_EQ(pellets(), gun->countBullet);
  ASSERT_TRUE(room_.Pump([&] { return pellets() == 2 * gun->countBullet; }));
  for (MPBullet* p : engine::FindObjectsOfType<MPBullet>()) {
    if (!p->hands) {
      EXPECT_EQ(p->Damage.Author, room_.a.UserId());
    }
  }
}

TEST_F(OnlinePlayersTest, TheRoundEndPaysTheRoundsCoinsOnce) {
  auto [a, b] = Both();
  const int before = engine::Prefs::GetInt("CoinZoded");
  SetupGame::WinCoinZoded = 40;
  SetupGame::KillEnemy = 10;
  SetupGame::KillBoss = 2;
  a.end->ToLose();
  EXPECT_EQ(a.end->iLevel, 3);  // 10 ordinary kills and 2 bosses
  EXPECT_EQ(a.end->iBattlePass, 1);
  a.end->PayOut();
  a.end->PayOut();
  EXPECT_EQ(engine::Prefs::GetInt("CoinZoded"), before + 40);
  a.end->Ads_DoubleCoins();  // the advertisement's reward pays them again
  EXPECT_EQ(engine::Prefs::GetInt("CoinZoded"), before + 80);
}

TEST_F(OnlinePlayersTest, APlayerWhoLeavesTakesItsCopyAlongAndTheOtherPlaysOn) {
  auto [a, b] = Both();
  room_.Steps(260);
  room_.a.LeaveRoom(false);
  ASSERT_TRUE(room_.Pump([&] { return !b.copy() && b.director->AdminControl; }, true));
  // Alone and down: brought back, never lost.
  Hit(b.own(), 200);
  room_.Steps(340);
  EXPECT_FALSE(SetupGame::GameLose);
  EXPECT_EQ(b.own()->curHp(), 100);
}

}  // namespace
