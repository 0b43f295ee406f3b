/*
 * Switches the menu's pages by number. An opener usually hides a group of sibling panels, lets the
 * component that owns the data redraw it, and then shows the one panel asked for. Handlers build
 * on each other: a main page opens its default sub-page, and overlays call OpenMenu(99) to clear
 * the main pages first. The inventory, store, loot boxes and battle pass are looked up on the
 * menu's own object at the time of use, and a missing one is skipped.
 */
#include "screens/UIMenu.h"

#include <array>

#include "economy/BattlePass.h"
#include "economy/LootBoxSystem.h"
#include "economy/ScreenAccess.h"
#include "economy/UIStore.h"
#include "inventory/InventoryController.h"
#include "platform/core/Application.h"
#include "platform/core/Scheduler.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RectTransform.h"

namespace {

using Panel = UIMenu::Panel;

void Show(const Panel& p, bool on) {
  if (p) p->SetActive(on);
}

void Event(const char* name) { engine::Analytics::LogEvent(name, 1); }

// A shop page's scrolled content: the first child of its first child.
engine::GameObject* ScrollContent(const Panel& page) {
  return page ? economy_ui::Child(economy_ui::Child(page.get(), 0), 0) : nullptr;
}

void ScrollTo(engine::GameObject* content, engine::Vector2 position) {
  if (!content) return;
  if (auto* rect = content->GetComponent<engine::RectTransform>())
    rect->anchoredPosition = position;
}

// Pairs texts and counts by position and stops at the shorter list, so a row with fewer texts is
// filled as far as it goes.
void WriteCounts(const std::vector<Panel>& texts, const std::vector<int>& counts) {
  for (size_t i = 0; i < texts.size() && i < counts.size(); ++i)
    if (texts[i]) economy_ui::SetText(texts[i].get(), std::to_string(counts[i]));
}

// The order is that of the counter texts: the third count, for "Shotgun", goes to the third text
// of each row. Reordering one side alone would put counts under the wrong class.
constexpr std::array<const char*, 5> kGunClasses = {"Pistol", "Rifle", "Shotgun", "Sniper",
                                                    "Special"};
constexpr std::array<const char*, 7> kTowerAmmo = {"DMG_1", "DMG_2",   "DMG_Slow",   "DMG_Poison",
                                                   "DMG_3", "DMG_AOE", "DMG_Through"};

}  // namespace

InventoryController* UIMenu::Inventory() const {
  return gameObject()->GetComponent<InventoryController>();
}

LootBoxSystem* UIMenu::LootBoxes() const { return gameObject()->GetComponent<LootBoxSystem>(); }

// Called on each main page change and when the loot box closes, so leaving the box by another
// button also hands over its prize.
void UIMenu::GivePendingPrize() {
  if (LootBoxSystem* box = LootBoxes()) box->GivePrizeLootUser();
}

void UIMenu::Start() {
  UpdateAmmoWeapon();
  UpdateAmmoTurret();
  // The inventory draws its items on the first frame too (MenuFirstDraw, beside the account).
  // The menu opens on the weapons: their preview starts filled, not blank.
  if (uiInv && uiInv->activeSelf() && InvGun && InvGun->activeSelf()) OpenInvenoryGun(0);
}

void UIMenu::UpdateAmmoWeapon() {
  InventoryController* inv = Inventory();
  if (!inv) return;
  std::vector<int> counts;
  for (const char* type : kGunClasses)
    counts.push_back(inv->ShowWeaponAmmoByTypeAndName(type, "Default"));
  // The counts are gathered once and written to the shop, defense and wave rows, so the three
  // agree.
  for (const auto* row : {&uiAmmoInShopGun, &uiAmmoInDefenseGun, &uiAmmoInWaveGun})
    WriteCounts(*row, counts);
}

void UIMenu::UpdateAmmoTurret() {
  InventoryController* inv = Inventory();
  if (!inv) return;
  std::vector<int> counts;
  for (const char* type : kTowerAmmo) counts.push_back(inv->ShowTowerAmmoByName(type));
  for (const auto* row : {&uiAmmoInShopTurret, &uiAmmoInDefenseTurret}) WriteCounts(*row, counts);
}

// Hides the main pages and the listed overlays before showing one. The battle pass and the online
// waves panels are not in the list and keep their state.
void UIMenu::OpenMenu(int idMenu) {
  for (const Panel* p : {&uiTowerDetails, &uiAmmoDetails, &uiInvSlotsWeapon, &uiInvChest, &uiInv,
                         &uiBattle, &uiShop, &uiRating})
    Show(*p, false);
  // Comes before the page is opened, so the redraws below already work with the prize given.
  GivePendingPrize();
  switch (idMenu) {
    case 0:
      // The inventory opens on its body page, whichever sub-page was seen last.
      OpenInvSlot(0);
      Show(uiInv, true);
      Event("event_open_Inventory");
      break;
    case 1:
      // Here 99 means the page for choosing a mode, unlike OpenMenu, where 99 matches no page and
      // hides them all.
      OpenGameMode(99);
      Show(uiBattle, true);
      Event("event_open_Battle");
      break;
    case 2:
      OpenShop(0);
      Show(uiShop, true);
      Event("event_open_Shop");
      break;
    case 3:
      Show(uiRating, true);
      Event("event_open_Rating");
      break;
    default:
      break;  // every main page stays hidden
  }
}

// Each case refreshes its data before showing the panel, so old contents are not seen. An id
// outside 0 to 4 leaves all five sub-pages hidden.
void UIMenu::OpenInvSlot(int idMenu) {
  for (const Panel* p : {&InvBody, &InvGun, &InvTurret, &InvChest, &InvBad}) Show(*p, false);
  InventoryController* inv = Inventory();
  switch (idMenu) {
    case 0:
      if (inv) inv->UpdateUISkinPlayer();
      Show(InvBody, true);
      break;
    case 1:
      if (inv) inv->DrawInventoryItems();
      // The weapons open on the melee class, which also sets the preview to the first melee
      // weapon.
      OpenInvenoryGun(0);
      Show(InvGun, true);
      break;
    case 2:
      if (inv) inv->DrawAllTower();
      Show(InvTurret, true);
      break;
    case 3:
      if (LootBoxSystem* box = LootBoxes()) box->UIOpenPage();
      Show(InvChest, true);
      break;
    case 4:
      Show(InvBad, true);
      break;
    default:
      break;
  }
}

void UIMenu::OpenInvenoryGun(int idMenu) {
  // The class number indexes both this list and the catalogs below, so their orders must agree: 2
  // shows uiInvRifle and previews from AllRifle. The catalogs have five entries, so 5 has to
  // return before they are read.
  const Panel* pages[] = {&uiInvMelee,   &uiInvPistol, &uiInvRifle,
                          &uiInvShotgun, &uiInvSniper, &uiInvSpecial};
  for (const Panel* p : pages) Show(*p, false);
  if (idMenu < 0 || idMenu > 5) return;
  Show(*pages[idMenu], true);
  if (idMenu == 5) return;  // the special page has no preview
  InventoryController* inv = Inventory();
  if (!inv) return;
  InventorySimple* catalogs[] = {&inv->AllMelee, &inv->AllPistol, &inv->AllRifle, &inv->AllShotgun,
                                 &inv->AllSniper};
  InventorySimple& catalog = *catalogs[idMenu];
  // An empty catalog or an empty first slot leaves the preview as it was.
  if (catalog.Length() > 0 && !catalog.Slot[0].Empty())
    inv->SetPreviewItem(catalog.Slot[0].GetItem<SimpleItem>());
}

void UIMenu::OpenGameMode(int idMenu) {
  for (const Panel* p : {&uiGame, &GameMode1, &GameMode2, &GameMode3}) Show(*p, false);
  InventoryController* inv = Inventory();
  switch (idMenu) {
    case 0:
      Show(GameMode1, true);
      break;
    case 1:
      // The weapons and towers of this mode are redrawn on each opening, so changes made in the
      // inventory since the last visit show up.
      if (inv) {
        inv->UpdateUIWeaponDefenseBase();
        inv->DrawAllTowerInStartMenuGameModeDefenseBase();
      }
      Show(GameMode2, true);
      break;
    case 2:
      if (inv) inv->UpdateUIWeaponWave();
      Show(GameMode3, true);
      break;
    case 99:
      Show(uiGame, true);
      break;
    default:
      break;
  }
}

void UIMenu::OpenShop(int idShop) {
  struct Page {
    const Panel* panel;
    const char* event;
  };
  // The position in this list is the shop page number, and each page keeps its analytics name
  // beside it.
  const Page pages[] = {{&uiShopMarket, "event_open_shop_market"},
                        {&uiShopSkins, "event_open_shop_skins"},
                        {&uiShopAmmo, "event_open_shop_ammo"},
                        {&uiShopTurret, "event_open_shop_turret"},
                        {&uiShopBag, "event_open_shop_bag"}};
  for (const Page& p : pages) Show(*p.panel, false);
  // Checked after the hiding and before the list is indexed: a wrong number closes the shop's
  // sub-pages and logs nothing.
  if (idShop < 0 || idShop > 4) return;
  if (idShop == 1)
    if (auto* store = gameObject()->GetComponent<UIStore>()) store->UIDrawPlayerSkin();
  const Page& page = pages[idShop];
  // A page starts from its top again, even if it was left scrolled down.
  ScrollTo(ScrollContent(*page.panel), {0, 0});
  Show(*page.panel, true);
  Event(page.event);
}

void UIMenu::OpenGiveCoins(int idType) {
  // Type 0 is Ruby and 1 is Zoded; another number does nothing, so the current page stays open.
  if (idType != 0 && idType != 1) return;
  // Has to come before the scrolling below, because opening the shop puts the market back to its
  // top.
  OpenMenu(2);
  Event(idType == 1 ? "event_add_zoded" : "event_add_ruby");
  // Zoded: the market scrolled to its exchange, wherever its layout put it.
  engine::GameObject* market = ScrollContent(uiShopMarket);
  engine::GameObject* exchange = market ? market->FindChild("ExchangeTitle") : nullptr;
  engine::RectTransform* at = exchange ? exchange->GetComponent<engine::RectTransform>() : nullptr;
  // The sign is turned because the content moves up by as much as the title lies below its top: a
  // title at y = -900 gives a content position of 900. For Ruby, or with no title found, the
  // market stays at the top.
  ScrollTo(market,
           idType == 1 && at ? engine::Vector2{0, -at->anchoredPosition.y} : engine::Vector2{});
}

// Numbers 0 to 4 pick a panel, 900 shows the entry panel and leaves the others alone, and 999
// closes the waves screen.
void UIMenu::OpenWaveMode(int idMenu) {
  if (idMenu == 900) {
    Show(uiWaveOpen, true);
    return;
  }
  // Shown for every other number, even 999, whose case hides it again after its sub-panels have
  // been hidden.
  Show(uiWave, true);
  for (const Panel* p :
       {&uiWaveSelect, &uiWaveSelectGroup, &uiWaveRoomCreate, &uiWaveRoomFindFriend, &uiWaveQuick})
    Show(*p, false);
  engine::Scheduler& later = engine::Scheduler::Get();
  switch (idMenu) {
    case 0:
      Show(uiWaveSelect, true);
      break;
    case 1:
      Show(uiWaveSelectGroup, true);
      break;
    case 2: {
      Show(uiWaveRoomCreate, true);
      // Cancelling a room being made is offered once the request had time to reach the server.
      engine::GameObject* cancel =
          uiWaveRoomCreate ? economy_ui::Child(uiWaveRoomCreate.get(), 2) : nullptr;
      if (cancel) {
        // The button may still be visible from an earlier visit, so it is hidden before the
        // three-second wait starts.
        cancel->SetActive(false);
        later.After(cancel, 3.0f, [cancel] { cancel->SetActive(true); });
      }
      break;
    }
    case 3:
      Show(uiWaveRoomFindFriend, true);
      break;
    case 4:
      Show(BtnWaveCencel, false);
      Show(uiWaveQuick, true);
      // The callback keeps its own reference to the button, and Show tests it again when the two
      // seconds are over.
      if (BtnWaveCencel)
        later.After(BtnWaveCencel.get(), 2.0f, [b = BtnWaveCencel] { Show(b, true); });
      break;
    case 999:
      Show(uiWave, false);
      break;
    default:
      break;
  }
}

// Only 0 opens the picker; another number closes it and leaves the main pages as they are.
void UIMenu::OpenSlotPickWeapon(int idMenu) {
  Show(uiInvSlotsWeapon, false);
  if (idMenu != 0) return;
  // This hides the picker too, so the picker is shown after it, not before.
  OpenMenu(99);
  Show(uiInvSlotsWeapon, true);
}

void UIMenu::OpenLootBox(int idChest) {
  // Clears the main pages and hands over a prize still waiting from the previous box before the
  // next one is opened.
  OpenMenu(99);
  if (LootBoxSystem* box = LootBoxes()) box->OpenChest(idChest);
  Show(uiInvChest, true);
}

void UIMenu::CloseLootBox() {
  GivePendingPrize();
  Show(uiInvChest, false);
  // The inventory opens on its body page first; the next call then switches it to the chests, so
  // the player returns to where the box was opened.
  OpenMenu(0);
  OpenInvSlot(3);
}

void UIMenu::OpenBattlePass() {
  // The slots are checked on each opening, before the pass becomes visible.
  if (auto* pass = gameObject()->GetComponent<BattlePass>()) pass->CheckSlotOpen();
  Show(uiBattlePass, true);
  Event("event_open_battlepass");
}

void UIMenu::CloseBattlePass() { Show(uiBattlePass, false); }
void UIMenu::OpenTurretDetails() { Show(uiTowerDetails, true); }
void UIMenu::CloseTurretDetails() { Show(uiTowerDetails, false); }
void UIMenu::OpenAmmoDetails() { Show(uiAmmoDetails, true); }
void UIMenu::CloseAmmoDetails() { Show(uiAmmoDetails, false); }

void UIMenu::BtnChangeGun() {
  if (BtnAcceptWeapon) economy_ui::SetGroup(BtnAcceptWeapon.get(), 0.5f, false, true);
  OpenMenu(0);
  OpenInvSlot(1);
  OpenInvenoryGun(0);
}

void UIMenu::RefreshRating() { Event("event_rating_refresh"); }
void UIMenu::OpenFakeCalendar() { Event("event_test_calendar"); }

void UIMenu::ClearRAM() {
  engine::Prefs::DeleteAll();
  engine::Application::RequestQuit();
}

void UIMenu::UIOpenWelcome() {
  Show(uiWelcome, true);
  Event("event_tutorial_first_open");
}

// The notices follow one another: closing the welcome opens the update notice, and closing that
// one opens the gift if it is still offered.
void UIMenu::UICloseWelcome() {
  Show(uiWelcome, false);
  UIOpenUpdateInfo();
  Event("event_tutorial_first_close");
}

void UIMenu::UIOpenUpdateInfo() {
  Show(uiUpdate, true);
  Event("event_update_open_11.2020");
}

// Needs both the remote switch at 1 and no saved mark, so turning the switch on again does not
// repeat a gift already taken.
bool UIMenu::GiftOffered() const {
  return GiveGift_Ghost == 1 && engine::Prefs::GetInt(kGiftKey) == 0;
}

void UIMenu::UICloseUpdateInfo() {
  Show(uiUpdate, false);
  if (GiftOffered()) UIOpenNewGift();
  Event("event_update_close_11.2020");
}

void UIMenu::UIOpenNewGift() {
  Show(uiNewGift, true);
  Event("event_gift_show_ghost");
}

void UIMenu::UICloseNewGift() {
  Show(uiNewGift, false);
  // Asked again here because this is where the gift is given: once the mark is saved, closing the
  // notice a second time gives nothing more.
  if (GiftOffered()) {
    engine::Prefs::Transaction saveTogether;  // the mark and the skin, or neither
    engine::Prefs::SetInt(kGiftKey, 1);
    if (InventoryController* inv = Inventory()) inv->GiveSkinPlayerByName("Skin_13");
  }
  Event("event_gift_take_ghost");
}
