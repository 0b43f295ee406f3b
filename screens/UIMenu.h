#pragma once
// The menu's page switcher: four main pages (inventory, battle, shop, rating) and their
// sub-pages, the overlays (loot box, battle pass, tower and ammunition details, weapon slot
// picker), the online waves panels, and the three notices shown at start (welcome on the very
// first launch, update, one-time gift). Buttons call the handlers with their page numbers;
// every page opening is reported to analytics. It only decides what is visible: what the
// pages show comes from the inventory, the store, the loot boxes and the battle pass.
//
// Every panel reference may be missing; a handler then skips it.
#include <string>
#include <vector>

#include "inventory/InventoryScreen.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class InventoryController;
class LootBoxSystem;
class BattlePass;
class UIStore;

class UIMenu : public engine::Component, public IMenuPages {
 public:
  using Panel = engine::Ref<engine::GameObject>;

  // Main pages and overlays.
  Panel uiInv, uiBattle, uiShop, uiRating;
  Panel uiTowerDetails, uiAmmoDetails, uiInvSlotsWeapon, uiInvChest, uiBattlePass;
  // Inventory sub-pages, weapon class pages, the weapon accept button.
  Panel InvBody, InvGun, InvTurret, InvChest, InvBad;
  Panel uiInvMelee, uiInvPistol, uiInvRifle, uiInvShotgun, uiInvSniper, uiInvSpecial;
  Panel BtnAcceptWeapon;
  // Battle sub-pages.
  Panel uiGame, GameMode1, GameMode2, GameMode3;
  // Shop sub-pages; each has a scrolled content as the first child of its first child.
  Panel uiShopMarket, uiShopAmmo, uiShopTurret, uiShopBag, uiShopSkins;
  // Online waves panels (uiWaveRoomCreate's third child is its cancel button).
  Panel uiWave, uiWaveOpen, uiWaveSelect, uiWaveSelectGroup, uiWaveRoomCreate, uiWaveRoomFindFriend,
      uiWaveQuick, BtnWaveCencel;
  // Notices.
  Panel uiWelcome, uiUpdate, uiNewGift;
  // Counter texts: 5 weapon classes (Pistol, Rifle, Shotgun, Sniper, Special) and 7 tower
  // ammunition types ("DMG_1", "DMG_2", "DMG_Slow", "DMG_Poison", "DMG_3", "DMG_AOE",
  // "DMG_Through").
  std::vector<Panel> uiAmmoInShopGun, uiAmmoInDefenseGun, uiAmmoInWaveGun;
  std::vector<Panel> uiAmmoInShopTurret, uiAmmoInDefenseTurret;

  // The remote switch for the one-time gift (1: on). Remote settings set it; off by default.
  int GiveGift_Ghost = 0;

  static constexpr const char* kGiftKey = "GiveNewGift_0";

  void Start() override;

  // Main pages: 0 inventory, 1 battle, 2 shop, 3 rating; any other id hides them all.
  void OpenMenu(int idMenu) override;
  void OpenInvSlot(int idMenu);
  void OpenInvenoryGun(int idMenu);
  void OpenGameMode(int idMenu);
  void OpenShop(int idShop) override;
  void OpenGiveCoins(int idType);
  void OpenWaveMode(int idMenu);
  void OpenSlotPickWeapon(int idMenu) override;
  void OpenLootBox(int idChest);
  void CloseLootBox();
  void OpenBattlePass();
  void CloseBattlePass();
  void OpenTurretDetails();
  void CloseTurretDetails();
  void OpenAmmoDetails();
  void CloseAmmoDetails();
  void BtnChangeGun();
  void RefreshRating();
  void OpenFakeCalendar();
  // Deletes the whole account and quits.
  void ClearRAM();
  void UIOpenWelcome() override;
  void UICloseWelcome();
  void UIOpenUpdateInfo() override;
  void UICloseUpdateInfo();
  void UIOpenNewGift();
  void UICloseNewGift();
  void UpdateAmmoWeapon();
  void UpdateAmmoTurret();

 private:
  InventoryController* Inventory() const;
  LootBoxSystem* LootBoxes() const;
  void GivePendingPrize();
  bool GiftOffered() const;
};
