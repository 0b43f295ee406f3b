/*
 * Follows towers from the choice window to their destruction: aiming and firing, the rounds they
 * use up, the damage they take and where an owned tower may be placed. The first three tests set
 * CurrentSpawnPoint themselves and call SpawnTower() directly; the last goes through clicks on
 * places and window entries. Templates, the account's towers and its rounds are prepared before
 * BuildRound(), and a step runs before the round is used. Bullets are counted by name among the
 * live objects.
 */
#include "DefenseFixture.h"
#include "defense/PlaceSpawnTower.h"
#include "defense/Tower.h"
#include "defense/TowerSlot.h"
#include "inventory/TowerAmmoSaved.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Button.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// A tower of the low class with `guns` guns on its head, and a bullet that is only a marker.
void RegisterTestTower(int guns) {
  engine::Templates::Register("TestTower", [guns](GameObject& go) {
    auto* t = go.AddComponent<Tower>();
    t->TypeTower = "LowTower";
    t->RangeVision = 120;
    t->AttackSpeed = 1;
    GameObject* head = engine::NewObject("Head", &go);
    t->Head = head;
    for (int i = 0; i < guns; ++i) {
      GameObject* gun = engine::NewObject("Gun" + std::to_string(i), head);
      // Guns sit 8 apart and 12 ahead of the head: x is -4 for the first and -4 + 8 = 4 for the
      // second.
      gun->transform()->SetLocalPosition(engine::Vector3(-4.0f + 8 * i, 12));
      t->Guns.emplace_back(gun);
    }
  });
  // The empty builder gives the bullet no behaviour to move or remove it, so the number of objects
  // with this name is the number of shots fired so far.
  engine::Templates::Register("DMG_1", [](GameObject&) {});
}

size_t CountNamed(const std::string& name) {
  size_t n = 0;
  // Objects already marked for destruction are left out, as they can still be listed.
  for (GameObject* g : engine::Runtime::Get().Objects())
    if (g->name == name && !g->IsDestroying()) ++n;
  return n;
}

}  // namespace

class TowersTest : public DefenseFixture {
 protected:
  void OnlyRounds(const std::string& type, int count) {
    for (auto& slot : Account()->TowerAmmunitionAll.Slot) {
      // r is a copy, so the new count takes effect only through SetItem() below. Other types are
      // set to 0 so that a tower cannot fall back on them.
      TowerAmmoSaved r = slot.GetItem<TowerAmmoSaved>();
      r.Count = r.NameType == type ? count : 0;
      slot.SetItem(r);
    }
  }
  GameObject* EnemyAt(Vector2 at) {
    engine::BuildScope build;
    GameObject* e = engine::NewObject("Enemy");
    e->tag = "Enemy";
    e->transform()->SetPosition(at);
    e->AddComponent<engine::CircleCollider2D>(5.0f);
    return e;
  }
  // A place of a class and level, its spawn point as first child.
  PlaceSpawnTower* PlaceAt(Vector2 at, const std::string& type, int level) {
    engine::BuildScope build;
    GameObject* go = engine::NewObject("Place");
    go->transform()->SetPosition(at);
    auto* p = go->AddComponent<PlaceSpawnTower>();
    p->TypeTower = type;
    p->CanPlaceAtLevel = level;
    engine::NewObject("SpawnPoint", go);
    return p;
  }
  // The choice window with three entries, each with its button as first child.
  std::vector<TowerSlot*> BuildWindow() {
    engine::BuildScope build;
    GameObject* window = engine::NewObject("SpawnWindow");
    // Starts hidden, so that a later activeSelf() shows that a click on a place opened it.
    window->SetActive(false);
    Towers()->SpawnWindow = window;
    std::vector<TowerSlot*> slots;
    for (int i = 0; i < 3; ++i) {
      GameObject* entry = engine::NewObject("Entry" + std::to_string(i), window);
      engine::NewObject("Button", entry)->AddComponent<engine::Button>();
      slots.push_back(entry->AddComponent<TowerSlot>());
      // The controller gets the entries in the order they are returned, so entries[i] in a test is
      // the controller's i-th slot.
      Towers()->SlotTower.emplace_back(entry);
    }
    return slots;
  }
};

TEST_F(TowersTest, ATwoGunVolleyWithOneRoundLeftFiresOnce) {
  RegisterTestTower(2);
  OnlyRounds("DMG_1", 1);
  BuildRound();
  Steps(1);
  GameObject* spot = engine::NewObject("Spot");
  // Stands in for the click on a place, which would otherwise set the spawn point.
  Towers()->CurrentSpawnPoint = spot;
  Tower* tower = Towers()->SpawnTower("TestTower");
  ASSERT_NE(tower, nullptr);
  EnemyAt({0, 60});             // straight ahead of the head: on target at once
  SetupGame::GamePause = true;  // the chain panel is open: nothing fires
  Steps(5);
  EXPECT_EQ(CountNamed("DMG_1"), 0u);
  SetupGame::GamePause = false;
  Steps(2);
  EXPECT_TRUE(tower->Focus);
  EXPECT_EQ(CountNamed("DMG_1"), 1u);
  // The guns draw on the same count one after the other: the first takes the last round, and the
  // second finds none and stays open.
  EXPECT_TRUE(tower->Guns[0].ShutterBullet);
  EXPECT_FALSE(tower->Guns[1].ShutterBullet);
  EXPECT_EQ(Ammo()->TowerAmmo_All[0].Count, 0);
  Seconds(3);  // dry volleys keep reloading and fire nothing
  EXPECT_EQ(CountNamed("DMG_1"), 1u);
  EXPECT_FALSE(tower->Guns[0].ShutterBullet);
}

TEST_F(TowersTest, TheHeadTurnsTenDegreesAStepUntilOnTarget) {
  RegisterTestTower(1);
  OnlyRounds("DMG_1", 50);
  BuildRound();
  Steps(1);
  Towers()->CurrentSpawnPoint = engine::NewObject("Spot");
  Tower* tower = Towers()->SpawnTower("TestTower");
  EnemyAt({80, 0});    // a quarter turn to the right
  EnemyAt({0, -200});  // out of range
  // Turning right is negative. Nine steps of 10 degrees cover the 90, but Focus is still false
  // after the ninth; the tenth finds the head on target and fires in that same step.
  Steps(1);
  EXPECT_FALSE(tower->Focus);
  EXPECT_NEAR(tower->Head->transform()->rotation(), -10, 1e-3);
  Steps(8);
  EXPECT_FALSE(tower->Focus);
  EXPECT_EQ(CountNamed("DMG_1"), 0u);
  Steps(1);
  EXPECT_TRUE(tower->Focus);
  EXPECT_NEAR(tower->Head->transform()->rotation(), -90, 1e-3);
  EXPECT_EQ(CountNamed("DMG_1"), 1u);
}

TEST_F(TowersTest, ATowerWithExactlyNoHitPointsLeftStandsUntilTheNextHit) {
  RegisterTestTower(1);
  BuildRound();
  Steps(1);
  Towers()->CurrentSpawnPoint = engine::NewObject("Spot");
  Tower* tower = Towers()->SpawnTower("TestTower");
  // Exactly uses up the hit points. Zero left is not yet destruction, so even a hit of 0.01
  // afterwards is enough to bring the tower down.
  tower->TakeDamage(Damage(100, "Physics", "Player"));
  EXPECT_FALSE(tower->Destroyed);
  EXPECT_EQ(Towers()->AliveTowers.size(), 1u);
  tower->TakeDamage(Damage(0.01f, "Physics", "Enemy"));
  EXPECT_TRUE(tower->Destroyed);
  EXPECT_TRUE(Towers()->AliveTowers.empty());
  EXPECT_EQ(LogCount("Башне нанесен урон"), 2u);
  EXPECT_EQ(LogCount("Башня уничтожена"), 1u);
  // The flag and the list change within TakeDamage(), but the object itself is looked for only
  // after a step has run.
  Steps(1);
  EXPECT_EQ(engine::Find("TestTower"), nullptr);
}

TEST_F(TowersTest, AnOwnedTowerIsPlaceableOncePerLevel) {
  RegisterTestTower(1);
  for (auto& slot : Account()->TowersMy.Slot) slot.DeleteItem();  // the first launch's towers
  Account()->AddTowerToInventory(TowerSaved("TestTower", "LowTower"));
  Account()->AddTowerToInventory(TowerSaved("OtherClass", "RangeTower"));
  BuildRound();
  PlaceSpawnTower* first = PlaceAt({0, 100}, "LowTower", 0);
  PlaceSpawnTower* second = PlaceAt({0, 200}, "LowTower", 0);
  PlaceSpawnTower* later = PlaceAt({0, 300}, "LowTower", 1);
  std::vector<TowerSlot*> entries = BuildWindow();
  Steps(1);

  later->OnClickColider();  // not its level
  EXPECT_FALSE(SpawnTowerController::UISpawnWindow);
  first->OnClickColider();
  EXPECT_TRUE(SpawnTowerController::UISpawnWindow);
  EXPECT_TRUE(Towers()->SpawnWindow->activeSelf());
  EXPECT_EQ(events_.Count("event_DefenseBase_open_PlaceTower_LowTower"), 1u);
  // The index points into the round's own stock of towers; -1 marks an entry with nothing to
  // offer, whose button is switched off.
  EXPECT_EQ(entries[0]->IndexInInventoryRound, 0);
  EXPECT_EQ(entries[1]->IndexInInventoryRound, -1);  // the range tower is not offered
  EXPECT_FALSE(entries[1]->gameObject()->GetChild(0)->GetComponent<engine::Button>()->interactable);
  second->OnClickColider();  // ignored while the window is open
  EXPECT_EQ(Towers()->CurrentSpawnPoint.get(), first->SpawnPoint());

  entries[0]->ClickButton();
  EXPECT_FALSE(SpawnTowerController::UISpawnWindow);
  ASSERT_EQ(Towers()->AliveTowers.size(), 1u);
  EXPECT_EQ(Towers()->AliveTowers[0]->gameObject()->parent(), first->SpawnPoint());
  // Placing spends the copy held for this round, not the tower the account owns, which is why it
  // can be offered again later.
  EXPECT_TRUE(Account()->TowersInGameRound.Slot[0].Empty());

  log_.Clear();
  first->OnClickColider();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Слот занят"));
  EXPECT_FALSE(SpawnTowerController::UISpawnWindow);
  // A free place still opens the window when the stock is empty, but its entries offer nothing.
  second->OnClickColider();
  EXPECT_EQ(entries[0]->IndexInInventoryRound, -1);  // the only copy is spent
  // A click on an entry at -1 must place nothing, so the count of towers stays at 1.
  entries[0]->ClickButton();
  EXPECT_EQ(Towers()->AliveTowers.size(), 1u);
  Towers()->CloseSpawnWindow();

  // With no enemies listed, level 0 has nobody to wait for and gives way to level 1 within the 2.1
  // s.
  Spawner()->LevelEnemy[0].List.clear();
  Level()->TriggerLevel(0);
  Seconds(2.1f);
  ASSERT_EQ(Level()->CurrentLevel, 1);
  later->OnClickColider();
  EXPECT_EQ(entries[0]->IndexInInventoryRound, 0);  // offered again in the new level
  entries[0]->ClickButton();
  // The tower from level 0 is still standing, so the new one makes two.
  EXPECT_EQ(Towers()->AliveTowers.size(), 2u);
}
