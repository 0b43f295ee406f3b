#pragma once
// Loot boxes of the menu: five kinds of box, a weighted table of 63 loot names, a draw stored
// before anything is shown, a reel that reveals the prizes one by one on the fixed step, and
// the grant of the stored draw, exactly once, at the end of the reveal or at the menu's call.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "inventory/InventorySimple.h"
#include "inventory/SavedRecords.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Records.h"

class GiveLootSystem;

class LootBoxSystem : public engine::Component {
 public:
  struct TableRow {
    const char* name;
    float chance;
  };
  static constexpr int kTableSize = 63;
  // The loot table as stored weights (32-bit floats).
  static const std::array<TableRow, kTableSize>& Table();
  static constexpr std::array<int, 5> PrizesPerBox = {2, 2, 10, 25, 50};
  // Prize count of a box kind, 0 for anything but 0..4.
  static int PrizeCount(int idChest);

  // The loot table, built at the first frame (entry k takes ImgLoot[k]).
  std::vector<::LootBoxItem> LootBoxItem;
  float MaxRandom = 0;
  InventorySimple LastDropFromBox{"LastDropFromBox", 1};

  int NowOpenChest = 0;
  std::vector<::LootBoxItem> LootFromChest;
  int countRool = 0;
  int nowRool = 0;
  bool bStartRoolBox = false;
  bool bSetNewData = false;
  bool bSkipOne = false;
  bool bSkipAll = false;
  float TimeToNextStep = 0;
  float NextStep = 1.5f;
  engine::Vector2 EndPos{};

  // Screen objects and pictures (any may be null or empty).
  engine::GameObject* UISliderLootBox = nullptr;
  std::vector<engine::GameObject*> RoolSlots;
  std::vector<engine::GameObject*> RoolSlots222;
  std::vector<engine::GameObject*> BoxSlots;
  std::vector<engine::GameObject*> BtnKeyCount;
  std::vector<engine::PictureRef> ImgChests;
  std::vector<engine::PictureRef> ImgLoot;
  engine::PictureRef ImgClear, ImgLook;
  engine::GameObject* UIMainChest = nullptr;
  engine::GameObject* TextMainChest = nullptr;
  engine::GameObject* CountKeys = nullptr;
  engine::GameObject* UIBtnOpenChest = nullptr;
  engine::GameObject* UIBtnSkip = nullptr;

  // Found on the same object at creation when not set.
  ::GiveLootSystem* GiveLootSystem = nullptr;
  // Run after a grant so the menu can refresh its ammunition counters.
  std::function<void()> OnPrizesGranted;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void BuildTable();
  void UIOpenPage();
  void OpenChest(int idChest);
  void StartLootBox();
  void BSkipOne();
  // Ends the reveal at once: the prizes not yet shown go to their places and the draw is granted.
  void BSkipAll();
  void GivePrizeLootUser();
  ::LootBoxItem GiveDrop();
  // The entry a roll r in [0, MaxRandom] selects: the first whose running weight total exceeds
  // r, the "Zoded 2" fallback when r reaches the total.
  ::LootBoxItem DropForRoll(float r) const;
  std::vector<::LootBoxItem> AllLootFromBox(int Count);
  void SaveLoot(const std::vector<::LootBoxItem>& draw);
  std::vector<::LootBoxItem> LoadLootAndDelete();
  void SetDefaultSetting();
  void SetDD();

  // Where the reel strip is, kept here too so the reveal runs without a reel on screen.
  engine::Vector2 ReelPosition() const { return reel_; }

 private:
  void ShowPrize(int k);  // prize k of the draw in its place
  void PreparePrizePlaces(int n);
  void FillReel();
  void PlaceReel(engine::Vector2 at, engine::Vector2 end);
  void ShowCount(engine::GameObject* text, int idChest);
  engine::PictureRef LootPicture(int k) const;
  engine::Vector2 reel_{};
};
