/*
 * Checks the tower ammunition pool and the chains that rank its types for a tower class, in memory
 * and in the prefs store. Stored counts and chains are edited through the account before the first
 * step, because the round's controllers start at that step. From then on shots change the pool in
 * memory, and the tests compare it with the JSON read from the store to see when and what is
 * written back.
 */
#include "DefenseFixture.h"
#include "defense/SwapChainAmmoController.h"
#include "defense/VisualSlotChainAmmo.h"
#include "inventory/TowerAmmoSaved.h"

class AmmunitionTest : public DefenseFixture {
 protected:
  // Edits the stored record, not the running pool: r is a local value, so the new count is lost
  // unless SetItem() puts it back. A type found in no slot is passed over silently.
  void SetCount(const std::string& type, int count) {
    for (auto& slot : Account()->TowerAmmunitionAll.Slot) {
      TowerAmmoSaved r = slot.GetItem<TowerAmmoSaved>();
      if (r.NameType != type) continue;
      r.Count = count;
      slot.SetItem(r);
    }
  }
  // Returns -1 when no slot holds the type, which keeps a missing record distinct from one with 0
  // rounds.
  int StoredCount(const std::string& type) {
    // Straight from the store, past every cached copy.
    for (int i = 0; i < 7; ++i) {
      std::string key = "Inv_TowerAmmunition_All_Slot" + std::to_string(i) + "_DataJson";
      auto r = engine::FromJson<TowerAmmoSaved>(engine::Prefs::GetString(key));
      if (r && r->NameType == type) return r->Count;
    }
    return -1;
  }
  static std::string StoredChain(const std::string& inventory) {
    return engine::Prefs::GetString("Inv_" + inventory + "_Slot0_DataJson");
  }
};

TEST_F(AmmunitionTest, AClassFiresTheFirstTypeOfItsChainThatHasRounds) {
  Account();
  for (const char* t : {"DMG_2", "DMG_Poison", "DMG_3", "DMG_Through"}) SetCount(t, 0);
  SetCount("DMG_Slow", 0);
  SetCount("DMG_1", 5);
  SetCount("DMG_AOE", 9);
  // Chain entries are indices into TowerAmmo_All. Only indices 0 (5 rounds) and 5 (9 rounds) have
  // stock here, so the leading 2 is skipped as empty and LowTower gets index 0, "DMG_1".
  Account()->TowerAmmunitionChainLow.Slot[0].SetItem(ChainQueueTowerAmmo({2, 0, 1, 3, 4, 5, 6}));
  BuildRound();
  Steps(1);
  TowerAmmunitionController* a = Ammo();
  ASSERT_EQ(a->TowerAmmo_All.size(), 7u);
  EXPECT_EQ(a->TowerAmmo_All[5].BulletTemplate, "DMG_AOE");

  TowerAmmo& low = a->GetAmmo("LowTower");
  EXPECT_EQ(low.NameType, "DMG_1");
  EXPECT_TRUE(low.GetOneBullet());
  EXPECT_EQ(a->TowerAmmo_All[0].Count, 4);  // the pool's own record
  // Classes draw on one shared pool, so the shot fired through LowTower also costs MiddleTower a
  // round.
  EXPECT_EQ(a->GetAmmo("MiddleTower").NameType, "DMG_1");

  // GetAmmo() is asked again for each shot because its answer moves on once a type runs dry. The 4
  // rounds left of "DMG_1" go here, then the 9 of "DMG_AOE" below.
  for (int i = 0; i < 4; ++i) a->GetAmmo("LowTower").GetOneBullet();
  EXPECT_EQ(a->GetAmmo("LowTower").NameType, "DMG_AOE");  // 0 spent, 1-4 empty
  for (int i = 0; i < 9; ++i) a->GetAmmo("LowTower").GetOneBullet();
  TowerAmmo& none = a->GetAmmo("LowTower");
  // With the whole chain empty GetAmmo() still returns a record, one with an empty name that
  // refuses to fire, so the caller has no null to test for.
  EXPECT_EQ(none.NameType, "");
  EXPECT_FALSE(none.GetOneBullet());
  EXPECT_EQ(a->GetAmmo("Tank").Count, 0);  // not a tower class
}

TEST_F(AmmunitionTest, ThePoolIsWrittenBackWithinHalfASecond) {
  Account();
  SetCount("DMG_2", 100);
  BuildRound();
  Steps(1);
  // The pool drops to 70 in memory at once while the store keeps 100 until the periodic write,
  // which the 0.52 s below just covers.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(Ammo()->TowerAmmo_All[1].GetOneBullet());
  EXPECT_EQ(StoredCount("DMG_2"), 100);
  Seconds(0.52f);
  EXPECT_EQ(StoredCount("DMG_2"), 70);
  // The record's other fields stay as stored.
  TowerAmmoSaved r = Account()->TowerAmmunitionAll.Slot[1].GetItem<TowerAmmoSaved>();
  EXPECT_EQ(r.VisualName, "Bullet\nXL");

  SetupGame::GamePause = true;  // frozen: nothing is written
  // Memory now holds 69, so a write during the pause would show up as a stored 69.
  Ammo()->TowerAmmo_All[1].GetOneBullet();
  Seconds(2);
  EXPECT_EQ(StoredCount("DMG_2"), 70);
}

TEST_F(AmmunitionTest, ASwapIsStoredAtOnceAndOnlyForItsClass) {
  BuildRound();
  engine::GameObject* panel;
  SwapChainAmmoController* swap;
  {
    engine::BuildScope build;
    panel = engine::NewObject("ChainPanel");
    panel->SetActive(false);
    engine::GameObject* ui = engine::NewObject("UI");
    swap = ui->AddComponent<SwapChainAmmoController>();
    swap->UITowerAmmo = panel;
    for (auto* chain : {&swap->ChainLow, &swap->ChainMiddle, &swap->ChainRange})
      for (int i = 0; i < 7; ++i) chain->emplace_back(engine::NewObject("Pos", panel));
  }
  Steps(1);
  auto slot = [](const SwapChainAmmoController::ChainSlots& c, int i) {
    return c[i]->GetComponent<VisualSlotChainAmmo>();
  };
  // The test made bare "Pos" objects; the slot components on them come from the swap controller's
  // own start-up, numbered from the chain.
  ASSERT_NE(slot(swap->ChainRange, 0), nullptr);
  EXPECT_EQ(slot(swap->ChainRange, 6)->AmmoId, 6);

  swap->UIAmmoOpen();
  EXPECT_TRUE(SetupGame::GamePause);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(events_.Count("event_DefenseBase_open_ChangeAmmo"), 1u);

  log_.Clear();
  // The first tap only selects and leaves the stored order alone. The second tap exchanges the two
  // positions' entries, and the new chain is in the store before another step runs.
  slot(swap->ChainRange, 0)->ClickAmmo();
  EXPECT_EQ(StoredChain("TowerAmmunitionChainRange"), "{\"DataArr\":[0,1,2,3,4,5,6]}");
  slot(swap->ChainRange, 6)->ClickAmmo();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "From=0 To=6"));
  EXPECT_EQ(StoredChain("TowerAmmunitionChainRange"), "{\"DataArr\":[6,1,2,3,4,5,0]}");
  EXPECT_EQ(StoredChain("TowerAmmunitionChainLow"), "{\"DataArr\":[0,1,2,3,4,5,6]}");
  EXPECT_EQ(slot(swap->ChainRange, 0)->AmmoId, 6);
  EXPECT_EQ(slot(swap->ChainRange, 6)->AmmoId, 0);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Chain Rng=6,1,2,3,4,5,0,"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Chain Low=0,1,2,3,4,5,6,"));
  EXPECT_EQ(Ammo()->ChainQueueTowerAmmo_Range.DataArr, (std::vector<int>{6, 1, 2, 3, 4, 5, 0}));

  // A class's selection does not pair with another class's tap.
  slot(swap->ChainLow, 1)->ClickAmmo();
  slot(swap->ChainMiddle, 2)->ClickAmmo();
  EXPECT_EQ(StoredChain("TowerAmmunitionChainLow"), "{\"DataArr\":[0,1,2,3,4,5,6]}");
  slot(swap->ChainLow, 1)->ClickAmmo();  // the same position twice: stored unchanged
  EXPECT_EQ(Ammo()->ChainQueueTowerAmmo_Low.DataArr, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

  swap->UIAmmoClose();
  EXPECT_FALSE(SetupGame::GamePause);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AmmunitionTest, ABrokenStoredChainReadsAsTheFirstInstallOrder) {
  // This chain is too short and repeats index 0, and the next one is missing altogether. Each
  // falls back to 0 to 6 and logs one error, hence the count of 2; the intact low chain adds none.
  Account()->TowerAmmunitionChainMiddle.Slot[0].SetItem(ChainQueueTowerAmmo({0, 0, 1}));
  Account()->TowerAmmunitionChainRange.Slot[0].DeleteItem();
  BuildRound();
  Steps(1);
  const std::vector<int> first{0, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(Ammo()->ChainQueueTowerAmmo_Middle.DataArr, first);
  EXPECT_EQ(Ammo()->ChainQueueTowerAmmo_Range.DataArr, first);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2u);
}
