#pragma once
// The one component through which the program reaches the player's possessions. It holds
// every inventory (below, made when the component is made), installs a new account's
// inventories from the catalog (FirstInstall), runs the data patches (InstallUpdates) and
// offers every operation on weapons, ammunition, towers, skins, bags and survival sets.
//
// API summary (type texts: "Melee", "Pistol", "Rifle", "Shotgun", "Sniper", "Special"):
//  creation   Awake(): remakes SurvivalModeSelectedSet with "SurvivalModeSelectedSet.Length",
//             clears PickedSimpleItem, InstallSurvivalSets(), LoadTowersOnLevel(). Runs once;
//             with a DataUser beside it, after that one's start-up.
//             FirstInstall(), InstallUpdates(), UpdateHalloween()
//  pictures   GetImage(SimpleItem), GetImageTower, GetImageTowerAmmo, GetImageSkinPlayer
//  weapons    WeaponByTypeAndIndexInShop(type, i) -> optional<SimpleItem>
//             FindWeaponInShopByShopInventoryAndIndex(inv, i) -> SimpleItem
//             OpenWeaponByTypeAndIndexInShop(type, i) -> bool, FindWeaponAndOpen(inv, i) -> bool
//  w. ammo    ShowWeaponAmmoByTypeAndName(type, "Default") -> int, ShowWeaponAmmoByInventory
//             GiveWeaponAmmo(type, "Default", n) -> bool, GiveWeaponAmmoByInventory
//             TestBuyAmmoWeapon(type, "Default", n)
//  loadout    SetPreviewItem(r), PickItemDefenseBase(), PutPickedItemInSlotDefenseBase(S)
//             ChangeTab(name), DrawInventoryItems(), UpdateUI(inv, cards),
//             UpdateUIWeaponDefenseBase(), UpdateUIWeaponWave()
//  towers     AddTowerToInventory(t) -> bool, MoveFromShopToInventory(i) -> bool,
//             TestBuyTowers(i), TestTowers(), GetTowersByType(class) -> vector<TowerSaved>,
//             LoadTowersOnLevel(), DrawAllTower(), DrawAllTowerInStartMenuGameModeDefenseBase(),
//             DrawOneBlockTower(list, block), SetPreviewTower(t), SetPreviewTowerInShop(i),
//             SetPreviewAmmoTower(i)
//  t. ammo    GiveTowerAmmo(type, n) -> bool, GiveTowerAmmoByInventory(inv, type, n) -> bool,
//             TestBuyAmmoTowers(type, n), ShowTowerAmmoByName(type) -> int
//  skins      GiveSkinPlayerByName(name) -> bool, TestBuySkinPlayerByName(name),
//             isBuyedSkinPlayerByName(name) -> bool, UpdateUISkinPlayer(), SetPreviewSkin(s),
//             PickSkinFromFrame()
//  bags       GiveBagByName(name) -> bool, TestBuyBagByName(name),
//             FindBagByNameInMyInventory(name) / FindBagByNameInShop(name) -> optional<BagSaved>,
//             SelectBagInFrameByName(name), PickBagInFrame()
//  survival   InstallSurvivalSets(), PickSetSurvival(k), PutInInventorySurvival(item)
//
// Indexes from buttons or callers that fall outside an inventory are refused with an error
// line (false, none or nothing done). Screen references may all be null.
#include <optional>
#include <string>
#include <vector>

#include "inventory/AdressWeaponSimpleItemInShop.h"
#include "inventory/InventoryScreen.h"
#include "inventory/InventorySimple.h"
#include "inventory/SavedRecords.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class InventoryController : public engine::Component {
 public:
  using ScreenRef = engine::Ref<engine::GameObject>;
  using CardList = std::vector<ScreenRef>;

  // The inventories, in the order they are made.
  InventorySimple AllMelee{"AllMelee", 1};
  InventorySimple AllPistol{"AllPistol", 6};
  InventorySimple AllRifle{"AllRifle", 6};
  InventorySimple AllShotgun{"AllShotgun", 3};
  InventorySimple AllSniper{"AllSniper", 3};
  InventorySimple AllSpecial{"AllSpecial", 0};
  InventorySimple WeaponAmmunitionPistol{"WeaponAmmunition_Pistol", 1};
  InventorySimple WeaponAmmunitionRifle{"WeaponAmmunition_Rifle", 1};
  InventorySimple WeaponAmmunitionShotgun{"WeaponAmmunition_Shotgun", 1};
  InventorySimple WeaponAmmunitionSniper{"WeaponAmmunition_Sniper", 1};
  InventorySimple WeaponAmmunitionSpecial{"WeaponAmmunition_Special", 1};
  InventorySimple MainInventoryWeapon{"MainInventoryWeapon", 5};
  InventorySimple SurvivalModeSelectedSet{"SurvivalModeSelectedSet", 0};
  InventorySimple TowersShop{"TowersShop", 18};
  InventorySimple TowersMy{"TowersMy", 60};
  InventorySimple TowersInGameRound{"TowersInGameRound", 20};
  InventorySimple TowerAmmunitionAll{"TowerAmmunition_All", 7};
  InventorySimple TowerAmmunitionChainLow{"TowerAmmunitionChainLow", 1};
  InventorySimple TowerAmmunitionChainMiddle{"TowerAmmunitionChainMiddle", 1};
  InventorySimple TowerAmmunitionChainRange{"TowerAmmunitionChainRange", 1};
  InventorySimple BagsShop{"BagsShop", 5};
  InventorySimple BagsMy{"BagsMy", 5};
  InventorySimple BagsMyPickedNowToPlay{"BagsMyPickedNowToPlay", 1};
  InventorySimple BagSurvival{"BagSurvival", 5};
  InventorySimple SkinsPlayer{"SkinsShop", 23};
  InventorySimple SkinsPlayerOnPlayer{"SkinOnPlayer", 1};

  std::vector<std::vector<AdressWeaponSimpleItemInShop>> SurvivalSet;
  std::optional<SimpleItem> PickedSimpleItem;
  std::optional<BagSaved> PickedBagSaved;
  std::optional<SkinPlayer> PickedSkinPlayer;

  // Picture tables and fixed pictures (screen data, empty when made).
  std::vector<::InvImage> InvImage;
  std::vector<::InvImage> InvImageTower;
  std::vector<::InvImage> InvImageTowerAmmo;
  std::vector<::InvImage> InvImageSkinPlayer;
  engine::PictureRef EmptySpriteSlot;
  engine::PictureRef ImageNotFound;

  // Screen objects (scene data; any may be null). A weapon card: child 0 name text, child 1
  // picture, optional child 2 cover of a weapon not owned; an IWeaponCardView on the card.
  CardList SlotsUI_AllMelee, SlotsUI_AllPistol, SlotsUI_AllRifle, SlotsUI_AllShotgun,
      SlotsUI_AllSniper, SlotsUI_AllSpecial;
  CardList SlotsUI_MainInventoryWeapon, SlotsUI_GameMode_DefenseBase, SlotsUI_GameMode_Wave;
  ScreenRef PreviewFrame_obj, BtnPickWeapon, BtnAcceptWeapon;
  // Tower blocks: every child is a card (ITowerCardView, picture in its child 1).
  ScreenRef SlotsUI_TowerLow, SlotsUI_TowerMiddle, SlotsUI_TowerRange;
  ScreenRef SlotsUI_PreGame_TowerLow, SlotsUI_PreGame_TowerMiddle, SlotsUI_PreGame_TowerRange;
  ScreenRef PreviewFrameTower_obj, PreviewFrameTowerShop_obj, PreviewFrameAmmoTower_obj;
  // Skin cards: child 0 name text, child 2 lock mark; an ISkinCardView on the card.
  CardList SlotsUI_SkinsPlayer;
  ScreenRef PreviewFrameSkinPlayer_obj;
  ScreenRef PreviewFrameBag_obj, PreviewFrameBag_obj_Text_Name, PreviewFrameBag_obj_Text_Count;

  void Awake() override;

  // Inventory set and first install.
  void FirstInstall();
  void InstallUpdates();
  void UpdateHalloween();
  engine::PictureRef GetImage(const SimpleItem& item) const;
  engine::PictureRef GetImageTower(const TowerSaved& tower) const;
  engine::PictureRef GetImageTowerAmmo(const TowerAmmoSaved& ammo) const;
  engine::PictureRef GetImageSkinPlayer(const SkinPlayer& skin) const;
  engine::PictureRef GetImageSkinPlayer(const std::string& NameSkinPlayer) const;

  // Weapons, weapon ammunition and the main loadout.
  std::optional<SimpleItem> WeaponByTypeAndIndexInShop(const std::string& TypeWeapon,
                                                       int IndexWeaponShop);
  SimpleItem FindWeaponInShopByShopInventoryAndIndex(InventorySimple& InventoryShopWeapon,
                                                     int IndexWeaponShop);
  bool OpenWeaponByTypeAndIndexInShop(const std::string& TypeWeapon, int IndexWeaponShop);
  bool FindWeaponAndOpen(InventorySimple& InventoryShopWeapon, int IndexWeaponShop);
  int ShowWeaponAmmoByTypeAndName(const std::string& WeaponType, const std::string& NameType);
  int ShowWeaponAmmoByInventory(InventorySimple& SomeWeaponAmmunition, const std::string& NameType);
  bool GiveWeaponAmmo(const std::string& WeaponType, const std::string& NameType, int CountToAdd);
  bool GiveWeaponAmmoByInventory(InventorySimple& SomeWeaponAmmunition, const std::string& NameType,
                                 int CountToAdd);
  void TestBuyAmmoWeapon(const std::string& WeaponType, const std::string& NameType,
                         int CountToAdd);
  void ChangeTab(const std::string& NameTab);
  void DrawInventoryItems();
  void UpdateUI(InventorySimple& Inventory, const CardList& SlotsUI);
  void UpdateUIWeaponDefenseBase();
  void UpdateUIWeaponWave();
  void SetPreviewItem(const SimpleItem& InputSimpleItem);
  void PickItemDefenseBase();
  void PutPickedItemInSlotDefenseBase(int SlotGameInventory);

  // Towers and tower ammunition.
  bool AddTowerToInventory(const TowerSaved& InputTower);
  bool MoveFromShopToInventory(int IndexShopTower);
  void TestBuyTowers(int IndexTower);
  void TestTowers();
  std::vector<TowerSaved> GetTowersByType(const std::string& TypeTower);
  void LoadTowersOnLevel();
  bool GiveTowerAmmo(const std::string& NameType, int CountToAdd);
  bool GiveTowerAmmoByInventory(InventorySimple& SomeTowerAmmunition, const std::string& NameType,
                                int CountToAdd);
  void TestBuyAmmoTowers(const std::string& NameType, int CountToAdd);
  int ShowTowerAmmoByName(const std::string& NameType);
  void DrawAllTower();
  void DrawAllTowerInStartMenuGameModeDefenseBase();
  void DrawOneBlockTower(const std::vector<TowerSaved>& TowerList,
                         engine::GameObject* SlotsUITower);
  void SetPreviewTower(const TowerSaved& InputTowerSaved);
  void SetPreviewTowerInShop(int IndexShopTower);
  void SetPreviewAmmoTower(int IndexTowerAmmo);

  // Player skins and bags.
  bool GiveSkinPlayerByName(const std::string& NameSkin);
  void TestBuySkinPlayerByName(const std::string& NameSkin);
  bool isBuyedSkinPlayerByName(const std::string& NameSkinPlayer);
  void UpdateUISkinPlayer();
  void SetPreviewSkin(const SkinPlayer& InputSkinPlayer);
  void PickSkinFromFrame();
  bool GiveBagByName(const std::string& Name);
  void TestBuyBagByName(const std::string& Name);
  std::optional<BagSaved> FindBagByNameInMyInventory(const std::string& Name);
  std::optional<BagSaved> FindBagByNameInShop(const std::string& Name);
  void SelectBagInFrameByName(const std::string& Name);
  void PickBagInFrame();

  // Survival weapon sets.
  void InstallSurvivalSets();
  void PickSetSurvival(int SetIndex);
  void PutInInventorySurvival(const SimpleItem& Item);

  // The catalog and ammunition inventories a type text selects (null for other texts).
  InventorySimple* CatalogByType(const std::string& TypeWeapon);
  InventorySimple* WeaponAmmoByType(const std::string& WeaponType);

 private:
  IMenuPages* Menu() const;
  bool created_ = false;
};
