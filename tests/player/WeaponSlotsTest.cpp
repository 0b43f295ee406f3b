/*
 * Builds defense rounds through the player fixture and drives the hero's weapons from the slot
 * icons down to the single projectile. Pick or an icon takes a gun in hand, GunReload or an empty
 * magazine starts a reload, and GunFire makes objects that NewProjectiles finds by watching the
 * runtime's object list grow. Time passes only through Frame and Frames, at 0.02 s a frame, and
 * the counts of frames are derived from that. The weapon table is shared static state checked
 * against the item catalog, so a test that loads another table has to load the default one again.
 */
#include <cmath>
#include <set>
#include <string>

#include "PlayerFixture.h"
#include "combat/GunHands.h"
#include "combat/WeaponTable.h"
#include "combat/bullet.h"
#include "inventory/ItemCatalog.h"
#include "platform/prefs/Analytics.h"
#include "platform/render/Audio.h"
#include "platform/render/Button.h"
#include "platform/render/Text.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class WeaponSlotsTest : public PlayerFixture {};

std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

// The projectiles made since the list was last taken.
std::vector<GameObject*> NewProjectiles(size_t& seen) {
  // `seen` is an index into the runtime's object list and counts on new objects being appended.
  // Set it to the list's size just before firing; each call then moves it to the end, so no
  // projectile is returned twice. Projectiles already being destroyed are skipped.
  std::vector<GameObject*> out;
  const auto& all = engine::Runtime::Get().Objects();
  for (size_t i = seen; i < all.size(); ++i)
    if (all[i]->name == "PlayerBullet" && !all[i]->IsDestroying()) out.push_back(all[i]);
  seen = all.size();
  return out;
}

// Drops the unit from a catalog text: "1.1s" gives 1.1, and "0.1/s" loses the 's' and then the
// '/'. A text without a leading number makes stof throw, which fails the test.
float Number(std::string s) {
  while (!s.empty() && (s.back() == 's' || s.back() == '/')) s.pop_back();
  return std::stof(s);
}

}  // namespace

TEST_F(WeaponSlotsTest, MainLoadoutBecomesIconsAndHiddenWeaponsWithFistsInHand) {
  BuildRound();
  // A new account carries fists, P2000 and UMP45 in slots 0-2.
  ASSERT_EQ(slots->Game_Weapon.size(), 3u);
  // AmmmoCanvas is indexed by slot, with one entry for each weapon, the fists included.
  ASSERT_EQ(slots->AmmmoCanvas.size(), 3u);
  EXPECT_EQ(slots->idMainGun, 0);
  EXPECT_TRUE(slots->Game_Weapon[0]->activeSelf());
  EXPECT_NE(slots->Game_Weapon[0]->GetComponent<GunHands>(), nullptr);
  EXPECT_FALSE(slots->Game_Weapon[1]->activeSelf());
  EXPECT_FALSE(slots->Game_Weapon[2]->activeSelf());
  // The hidden weapons already hang from the hero's anchor, so picking one has only to activate
  // it.
  EXPECT_EQ(slots->Game_Weapon[2]->parent(), hero->FindChild("WeaponAnchor"));
  EXPECT_EQ(slots->Game_Weapon[1]->GetComponent<GunController>()->TypeCurrentAmmo, TypeAmmo::Ammo0);
  EXPECT_EQ(slots->Game_Weapon[2]->GetComponent<GunController>()->TypeCurrentAmmo, TypeAmmo::Ammo1);
  // Frames 0-2 show icons (their placeholder hidden), frames 3-4 stay empty.
  EXPECT_FALSE(slots->CanvasSlots[2]->GetChild(0)->activeSelf());
  EXPECT_TRUE(slots->CanvasSlots[3]->GetChild(0)->activeSelf());
  EXPECT_EQ(TextOf(slots->AmmmoCanvas[1]), "6");
  // SlotsAmmoWeapon is indexed by kind of ammo, not by slot: the rifle sits in slot 2, but its
  // pool is shown at index 1.
  EXPECT_EQ(TextOf(slots->SlotsAmmoWeapon[1]), std::to_string(Pool("Rifle")));

  // Pressing the rifle's icon takes it in hand with the rifle pose; pressing it again does nothing.
  auto* button = slots->CanvasSlots[2]->GetChild(1)->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.Invoke();
  EXPECT_EQ(slots->idMainGun, 2);
  EXPECT_TRUE(slots->Game_Weapon[2]->activeSelf());
  EXPECT_FALSE(slots->Game_Weapon[0]->activeSelf());
  // CurrentHands is indexed by pose: 0 for the fists, 1 for the rifle. It needn't match the slot
  // number, as the shotgun shows with pose 2 in slot 3.
  EXPECT_TRUE(slots->CurrentHands[1]->activeSelf());
  EXPECT_FALSE(slots->CurrentHands[0]->activeSelf());
  slots->Game_Weapon[0]->SetActive(true);  // marks whether a repeated pick hides weapons again
  button->onClick.Invoke();
  // Still active means the second press returned before the step that hides the other weapons.
  EXPECT_TRUE(slots->Game_Weapon[0]->activeSelf());
}

TEST_F(WeaponSlotsTest, ManualReloadMovesWhatThePoolHolds) {
  struct Case {
    // A reload moves min(size - magazine, pool) rounds. With 12 of 30 loaded, 18 are lacking: a
    // pool of 10 gives 22 and leaves 0, a pool of 50 gives 30 and leaves 32.
    int magazine, size, pool, magazineAfter, poolAfter;
    bool reloads;
  } cases[] = {
      {12, 30, 10, 22, 0, true},    // the whole pool
      {12, 30, 50, 30, 32, true},   // just what is lacking
      {30, 30, 50, 30, 50, false},  // full magazine
      {12, 30, 0, 12, 0, false},    // empty pool
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.magazine) + "/" + std::to_string(c.size) + " pool " +
                 std::to_string(c.pool));
    // Each case gets a round of its own, so no reload, pool or magazine carries over from the case
    // before.
    Clean();
    BuildRound();
    GunController* rifle = Pick(TypeWeapon::Rifle, 2);
    ASSERT_NE(rifle, nullptr);
    rifle->sizeMagazine = c.size;
    rifle->ammo_inMagazine = c.magazine;
    SetPool("Rifle", c.pool);
    slots->GunReload();
    Frame();
    // One frame after the request a reload of 1.1 s is still running, so the flag tells an
    // accepted request from a refused one.
    EXPECT_EQ(rifle->reloadGun, c.reloads);
    // 60 frames of 0.02 s are 1.2 s, just past the end of the reload.
    Frames(60);  // 1.1 s of reload
    EXPECT_FALSE(rifle->reloadGun);
    EXPECT_EQ(rifle->ammo_inMagazine, c.magazineAfter);
    EXPECT_EQ(Pool("Rifle"), c.poolAfter);
    if (c.reloads) {  // the texts follow the finished reload
      EXPECT_EQ(TextOf(slots->AmmmoCanvas[2]), std::to_string(c.magazineAfter));
      EXPECT_EQ(TextOf(slots->SlotsAmmoWeapon[1]), std::to_string(c.poolAfter));
    }
  }
}

TEST_F(WeaponSlotsTest, ReloadIsTakenWhileFrozenButRunsOnlyWhenPlayGoesOn) {
  BuildRound();
  GunController* rifle = Pick(TypeWeapon::Rifle, 2);
  rifle->ammo_inMagazine = 5;
  SetPool("Rifle", 100);
  float last = -1;
  int reloadCalls = 0;
  // The display hook records the elapsed time and the number of calls, which shows whether the
  // reload's clock is moving.
  RoundDisplay::UIReload = [&](float elapsed, float total) {
    last = elapsed;
    ++reloadCalls;
    EXPECT_FLOAT_EQ(total, 1.1f);
  };
  SetupGame::GamePause = true;
  slots->GunReload();
  // 0.4 s pass while frozen. The request is kept, but its clock must not start, or the 0.2 s
  // expected below would come out larger.
  Frames(20);
  EXPECT_TRUE(rifle->reloadGun);
  EXPECT_EQ(reloadCalls, 0);
  SetupGame::GamePause = false;
  Frames(10);
  // Ten frames of play are 0.2 s, with nothing added for the frozen ones.
  EXPECT_NEAR(last, 0.2f, 1e-4);
  // Together with the ten frames above this makes 1.2 s. The magazine goes from 5 to its full 25,
  // so 20 rounds leave the pool of 100.
  Frames(50);
  EXPECT_EQ(rifle->ammo_inMagazine, 25);
  EXPECT_EQ(Pool("Rifle"), 80);
  // The reload button does nothing with the fists in hand, and sends the mode's event.
  engine::AnalyticsCapture events;
  // The mode flag selects the event's name, so it has to be set before GunReload is called.
  SetupGame::ModeDefense = true;
  rifle->ammo_inMagazine = 1;
  slots->GunReload();
  EXPECT_EQ(events.Count("event_DefenseBase_reload"), 1u);
  slots->DrawPickGun(TypeWeapon::Hands, 0);
  slots->GunReload();
  // The count stays at 1: with the fists in hand the call ends before it logs anything.
  EXPECT_EQ(events.Count("event_DefenseBase_reload"), 1u);
}

TEST_F(WeaponSlotsTest, EmptyMagazineReloadsInsteadOfFiringAndDryFiresWithoutAPool) {
  BuildRound();
  // The desktop scheme is the one under which the mouse button pulls the trigger.
  Player::SelectScheme(ControlScheme::Desktop);
  GunController* rifle = Pick(TypeWeapon::Rifle, 2);
  rifle->ammo_inMagazine = 0;
  SetPool("Rifle", 5);
  Frame([] { engine::Input::MouseButtonEvent(0, true); });
  EXPECT_EQ(Projectiles(), 0);
  EXPECT_TRUE(rifle->reloadGun);
  // The button is let go before the reload ends. Held on, it would fire the five new rounds, and
  // the magazine check below would fail.
  Frame([] { engine::Input::MouseButtonEvent(0, false); });
  Frames(60);
  EXPECT_EQ(rifle->ammo_inMagazine, 5);
  EXPECT_EQ(Pool("Rifle"), 0);

  // Fire held through the last five rounds and beyond: shots, then only the dry sound at the
  // pause between shots (0.1 s), never a reload.
  rifle->ammo_inMagazine = 0;
  // The counter runs on from earlier sounds, so only the difference counts.
  uint64_t before = engine::Audio::playsRequested();
  Frame([] { engine::Input::MouseButtonEvent(0, true); });
  Frames(29);  // 0.6 s held
  EXPECT_EQ(Projectiles(), 0);
  EXPECT_FALSE(rifle->reloadGun);
  uint64_t dry = engine::Audio::playsRequested() - before;
  // 0.6 s at one dry sound per 0.1 s is about six. One more or less is allowed for where the first
  // and last fall.
  EXPECT_GE(dry, 5u);
  EXPECT_LE(dry, 7u);
}

TEST_F(WeaponSlotsTest, ShotsScatterWithinTheWeaponsAngleAndCarryItsDamage) {
  BuildRound();
  GunController* rifle = Pick(TypeWeapon::Rifle, 2);
  hero->transform()->SetRotation(30);
  Frame();
  const float aim = 30;
  // 500 rounds outlast the 200 shots, so no reload breaks the loop, and 300 must be left at the
  // end.
  rifle->sizeMagazine = rifle->ammo_inMagazine = 500;
  float lo = 1e9f, hi = -1e9f;
  size_t seen = engine::Runtime::Get().Objects().size();
  for (int i = 0; i < 200; ++i) {
    // Puts the time since the last shot far above the weapon's pause, so GunFire shoots on every
    // pass without a frame in between.
    rifle->CurrentTimeToShoot = 100;
    rifle->GunFire();
    std::vector<GameObject*> shot = NewProjectiles(seen);
    ASSERT_EQ(shot.size(), 1u);
    auto* body = shot[0]->GetComponent<engine::Rigidbody2D>();
    Vector2 v = body->velocity();
    EXPECT_NEAR(v.Length(), WeaponTable::BulletSpeed(), 1.0f);
    // At rotation 0 the hero aims along +y, which atan2 reports as 90 degrees. At rotation 30 a
    // dead straight shot flies at 120, and 120 - 90 - 30 leaves 0, so deg is the scatter alone.
    float deg = std::atan2(v.y, v.x) * engine::kRad2Deg - 90 - aim;
    EXPECT_LE(std::fabs(deg), rifle->scatter + 1e-3f);
    lo = std::min(lo, deg);
    hi = std::max(hi, deg);
    EXPECT_FLOAT_EQ(shot[0]->GetComponent<bullet>()->Damage.Value, 14);
    EXPECT_EQ(shot[0]->GetComponent<bullet>()->Damage.Author, "Player");
  }
  // No draw lies further than `scatter` from the aim, so a spread wider than `scatter` also proves
  // that shots went to both sides of it.
  EXPECT_GT(hi - lo, rifle->scatter);  // the draws spread over the cone
  EXPECT_EQ(rifle->ammo_inMagazine, 300);
}

TEST_F(WeaponSlotsTest, ShotgunSpendsOneRoundForSeveralIndependentPellets) {
  // The callback puts the first shotgun into main slot 3, which a new account leaves empty.
  BuildRound("MapDefenseBase", [](InventoryController& inv) {
    inv.MainInventoryWeapon.Slot[3].SetItem(inv.AllShotgun.Slot[0].GetItem<SimpleItem>());
  });
  GunController* shotgun = Pick(TypeWeapon::Shotgun, 3);
  ASSERT_NE(shotgun, nullptr);
  // With a single pellet the comparison of angles below would prove nothing.
  ASSERT_GT(shotgun->countBullet, 1);
  EXPECT_TRUE(slots->CurrentHands[2]->activeSelf());
  size_t seen = engine::Runtime::Get().Objects().size();
  shotgun->GunFire();
  std::vector<GameObject*> pellets = NewProjectiles(seen);
  ASSERT_EQ(static_cast<int>(pellets.size()), shotgun->countBullet);
  // One round is spent for the whole shot, however many pellets it makes.
  EXPECT_EQ(shotgun->ammo_inMagazine, shotgun->sizeMagazine - 1);
  // A set keeps equal angles once, so the sizes match only if no two pellets share a direction. A
  // single draw used for the whole shot would leave one entry.
  std::set<float> angles;
  for (GameObject* p : pellets) {
    Vector2 v = p->GetComponent<engine::Rigidbody2D>()->velocity();
    angles.insert(std::atan2(v.y, v.x));
  }
  EXPECT_EQ(angles.size(), pellets.size());
  // Pellets neither push each other nor the hero; they are gone after their flight time.
  Frames(static_cast<int>(GunController::kBulletLifetime / 0.02f) + 2);
  EXPECT_EQ(Projectiles(), 0);
}

// Compares two sources of the same numbers: the texts the shop items show and the stats the guns
// use. A change to one without the other fails here under the item's name.
TEST_F(WeaponSlotsTest, WeaponTableFollowsTheCatalogTexts) {
  const auto& catalog = ItemCatalog::Weapons();
  ASSERT_EQ(catalog.size(), 19u);
  ASSERT_EQ(WeaponTable::All().size(), 19u);
  for (const SimpleItem& item : catalog) {
    SCOPED_TRACE(item.NameItem);
    // Type and number together form the key; NameItem is then checked to agree with it.
    const WeaponStats* w = WeaponTable::Find(item.TypeWeapon, item.IDNum);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NameItem, item.NameItem);
    EXPECT_TRUE(engine::Templates::Has("Weapon_" + item.NameItem));
    EXPECT_TRUE(engine::Templates::Has("WeaponIcon_" + item.NameItem));
    if (item.TypeWeapon == TypeWeapon::Hands) {
      EXPECT_FLOAT_EQ(w->reach, Number(item.VisualDistance));
      // Fists are compared by reach alone, and the checks below are for firearms.
      continue;
    }
    EXPECT_FLOAT_EQ(w->damage, Number(item.VisualDamage));
    EXPECT_FLOAT_EQ(w->timeWaitShoot, Number(item.VisualFireRate));
    EXPECT_FLOAT_EQ(w->scatter, Number(item.VisualScatter));
    EXPECT_FLOAT_EQ(w->timeWaitReload, Number(item.VisualReloadTime));
    EXPECT_EQ(w->sizeMagazine, std::stoi(item.VisualMagazineSize));
    EXPECT_EQ(w->ammo_inMagazine, w->sizeMagazine);
    // Holds in both directions: each shotgun has several pellets, and no other firearm has more
    // than one.
    EXPECT_EQ(w->countBullet > 1, item.TypeWeapon == TypeWeapon::Shotgun);
  }
}

TEST_F(WeaponSlotsTest, BadWeaponTableRowsAreLeftOutWithAReason) {
  engine::LogCapture log;
  EXPECT_FALSE(WeaponTable::LoadFromText("not json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "weapons.json: malformed JSON"));
  // The load succeeds although two of three rows are dropped. The first has a magazine size of 0,
  // the second a type outside 0..4, and just the third is kept.
  EXPECT_TRUE(WeaponTable::LoadFromText(R"({"Weapons":[
      {"NameItem":"AllPistol_1","TypeWeapon":1,"IDNum":0,"damage":12,"timeWaitShoot":0.5,
       "timeWaitReload":1,"sizeMagazine":0,"ammo_inMagazine":0},
      {"NameItem":"AllPistol_2","TypeWeapon":7,"IDNum":1},
      {"NameItem":"AllPistol_3","TypeWeapon":1,"IDNum":2,"damage":60,"timeWaitShoot":1.5,
       "timeWaitReload":2,"sizeMagazine":6,"ammo_inMagazine":6,"countBullet":1}]})"));
  ASSERT_EQ(WeaponTable::All().size(), 1u);
  EXPECT_EQ(WeaponTable::All()[0].NameItem, "AllPistol_3");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "weapons.json: AllPistol_1 left out: sizeMagazine must be above 0"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "weapons.json: AllPistol_2 left out: TypeWeapon 7 is not 0..4"));
  // The table is static and outlives this test, so the default file is loaded again for the tests
  // that run after it.
  ASSERT_TRUE(WeaponTable::LoadFromFile(WeaponTable::DefaultPath()));
  EXPECT_EQ(WeaponTable::All().size(), 19u);
}

TEST_F(WeaponSlotsTest, EveryFirearmsProjectileLivesEightTenthsOfASecond) {
  BuildRound();
  for (const WeaponStats& w : WeaponTable::All()) {
    if (w.TypeWeapon == TypeWeapon::Hands) continue;
    SCOPED_TRACE(w.NameItem);
    // The gun is made from its template without going through the slots, so firearms that a new
    // account doesn't carry are covered too.
    GameObject* gun = engine::Instantiate("Weapon_" + w.NameItem);
    ASSERT_NE(gun, nullptr);
    auto* g = gun->GetComponent<GunController>();
    Frame();
    // Taken after the frame and right before the shot, so the gun's own objects lie below the
    // index.
    size_t seen = engine::Runtime::Get().Objects().size();
    g->CurrentTimeToShoot = 100;
    g->GunFire();
    std::vector<GameObject*> shot = NewProjectiles(seen);
    ASSERT_FALSE(shot.empty());
    // A raw pointer would dangle once the projectile is gone. The Ref turns false instead, so the
    // check below can ask it.
    engine::Ref<GameObject> first(shot[0]);
    Frames(38);  // 0.76 s
    EXPECT_TRUE(first && !first->IsDestroying()) << "still flying before 0.8 s";
    // 42 frames in all are 0.84 s, just past the lifetime. The two checks together hold it between
    // 0.76 and 0.84 s.
    Frames(4);
    EXPECT_EQ(Projectiles(), 0) << "gone after 0.8 s";
    // The gun is removed and a frame run, so the next weapon starts without this one in the scene.
    engine::Destroy(gun);
    Frame();
  }
}
