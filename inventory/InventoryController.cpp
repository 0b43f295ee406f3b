/*
 * Carries out the operations on weapons, ammunition, towers, skins, bags and survival sets. A type
 * text picks an inventory, an index or a name search picks the slot, and the record is read as a
 * copy, changed and written back with SetItem. Giving or opening an item does not redraw the
 * screen, so a drawing method has to be called afterwards. The weapon, skin and bag previews leave
 * their choice in a Picked field, and the later Pick and Put calls act on that field. FirstInstall
 * and InstallUpdates fill the slots that the other methods read.
 */
#include "inventory/InventoryController.h"

#include <algorithm>

#include "foundation/DisplayNames.h"
#include "inventory/DataUser.h"
#include "inventory/IntMath.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

using engine::GameObject;
using engine::Log;
using engine::Prefs;

namespace {

// Button colour and shadow pairs: the Equip pair marks something owned, the Shop pairs something
// still to be obtained, and the Worn pair the skin in use.
const UiColor kEquipColor{45, 90, 165, 255}, kEquipShadow{30, 55, 100, 255};
const UiColor kShopColor{225, 115, 15, 255}, kShopShadow{115, 60, 10, 255};
const UiColor kWornColor{110, 145, 30, 255}, kWornShadow{40, 50, 10, 255};
const UiColor kBagShopColor{220, 140, 25, 255}, kBagShopShadow{110, 70, 25, 255};
const UiColor kOwnedSkinCard{0, 120, 255, 250};

// The loadout of the survival mode never holds more weapons than the largest set.
constexpr int kLargestSurvivalSet = 6;

// A null parent gives a null child, and the helpers below ignore null objects, so lookups can be
// nested without tests and a screen without a frame draws nothing.
GameObject* Child(GameObject* g, size_t i) { return g ? g->GetChild(i) : nullptr; }

void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
// The painter is asked for on each call. When there is none the drawing is skipped, while the data
// operations around it still take effect.
void Text(GameObject* g, const std::string& text) {
  if (g)
    if (auto* p = InventoryPainter()) p->SetText(*g, text);
}
void Picture(GameObject* g, const engine::PictureRef& picture) {
  if (g)
    if (auto* p = InventoryPainter()) p->SetPicture(*g, picture);
}
void Colors(GameObject* g, UiColor color, UiColor shadow) {
  if (g)
    if (auto* p = InventoryPainter()) {
      p->SetColor(*g, color);
      p->SetShadowColor(*g, shadow);
    }
}
// A button's text sits on its first child when it has one.
GameObject* ButtonLabel(GameObject* button) {
  GameObject* first = Child(button, 0);
  return first ? first : button;
}

// Linear search in which the first entry with the key wins. An unknown key gives notFound, so the
// caller needs no test of its own.
engine::PictureRef Lookup(const std::vector<InvImage>& table, const std::string& key,
                          const engine::PictureRef& notFound) {
  for (const InvImage& e : table)
    if (e.NameItem == key) return e.ImgMainInventory;
  return notFound;
}

// Returns -1 for a full inventory and for one of length 0, so callers test for a negative result
// before indexing.
int FirstEmptyIndex(const InventorySimple& inv) {
  for (int i = 0; i < inv.Length(); ++i)
    if (inv.Slot[i].Empty()) return i;
  return -1;
}

// The record of the first filled slot for which match(record) holds.
template <class T, class Match>
std::optional<T> FindFirst(const InventorySimple& inv, Match match) {
  for (const auto& s : inv.Slot) {
    if (s.Empty()) continue;
    // A filled slot that cannot be read as T is passed over like an empty one, and the search goes
    // on.
    if (auto r = s.TryGetItem<T>(); r && match(*r)) return r;
  }
  return std::nullopt;
}

}  // namespace

// Null when this component has no object or no menu component stands beside it. Callers then skip
// opening pages but keep their other effects.
IMenuPages* InventoryController::Menu() const {
  return gameObject() ? gameObject()->GetComponent<IMenuPages>() : nullptr;
}

// ---- Inventory set and first install ----

void InventoryController::Awake() {
  // created_ is set only after the account test below, so a call that returned early there can be
  // repeated and then does the work.
  if (created_) return;
  // A new account is seeded by the account component first; it calls back when done.
  if (gameObject())
    if (auto* account = gameObject()->GetComponent<DataUser>(); account && !account->HasAwoken())
      return;
  created_ = true;
  int length = Prefs::GetInt("SurvivalModeSelectedSet.Length");
  // The length decides how many slots are made, so a stored 9 is read as 6 and a stored -2 as 0,
  // each with an error line.
  if (length < 0 || length > kLargestSurvivalSet) {
    Log::Error("SurvivalModeSelectedSet.Length=" + std::to_string(length) +
               " is not a set length; read as " +
               std::to_string(std::clamp(length, 0, kLargestSurvivalSet)));
    length = std::clamp(length, 0, kLargestSurvivalSet);
  }
  SurvivalModeSelectedSet = InventorySimple("SurvivalModeSelectedSet", length);
  PickedSimpleItem.reset();
  // SurvivalSet is an ordinary member and not stored, so it is rebuilt for existing accounts too,
  // not just by FirstInstall.
  InstallSurvivalSets();
  LoadTowersOnLevel();
}

// Writes straight into the slots by index, so the catalog lists must not be longer than the
// inventories declared in the header, for example 5 bags or 18 towers. Skins are not filled here;
// they come with UpdateHalloween.
void InventoryController::FirstInstall() {
  const auto& bags = ItemCatalog::Bags();
  for (size_t i = 0; i < bags.size(); ++i) BagsShop.Slot[i].SetItem(bags[i]);
  BagsMy.Slot[0].SetItem(BagSaved("Bag_5", 5));
  // Read back from the shop, so the loop above has to run first. The bag's Count then becomes the
  // number of slots of BagSurvival.
  const BagSaved picked = BagsShop.Slot[0].GetItem<BagSaved>();
  BagsMyPickedNowToPlay.Slot[0].SetItem(picked);
  BagSurvival = InventorySimple("BagSurvival", picked.Count);

  for (const SimpleItem& w : ItemCatalog::Weapons()) {
    // Stays null unless a case below matches, so a new weapon type needs its own case before the
    // slot is written.
    InventorySimple* catalog = nullptr;
    switch (w.TypeWeapon) {
      case TypeWeapon::Hands:
        catalog = &AllMelee;
        break;
      case TypeWeapon::Pistol:
        catalog = &AllPistol;
        break;
      case TypeWeapon::Rifle:
        catalog = &AllRifle;
        break;
      case TypeWeapon::Shotgun:
        catalog = &AllShotgun;
        break;
      case TypeWeapon::Sniper:
        catalog = &AllSniper;
        break;
    }
    // IDNum is the weapon's position within its own type, not in the whole list. Pistols must
    // therefore use 0 to 5, and these positions are what the survival sets and the index lookups
    // refer to.
    catalog->Slot[w.IDNum].SetItem(w);
  }

  // The starting loadout is copied from the catalogs, so it must come after they are filled. Slot
  // 1 has to hold a firearm from the start, because PutPickedItemInSlotDefenseBase replaces slot 1
  // only when it is already filled.
  MainInventoryWeapon.Slot[0].SetItem(AllMelee.Slot[0].GetItem<SimpleItem>());
  MainInventoryWeapon.Slot[1].SetItem(AllPistol.Slot[0].GetItem<SimpleItem>());
  MainInventoryWeapon.Slot[2].SetItem(AllRifle.Slot[0].GetItem<SimpleItem>());

  // The give methods only raise the Count of a record that exists, so each type needs its
  // "Default" entry with 0 before any ammunition can be given.
  for (InventorySimple* ammo :
       {&WeaponAmmunitionPistol, &WeaponAmmunitionRifle, &WeaponAmmunitionShotgun,
        &WeaponAmmunitionSniper, &WeaponAmmunitionSpecial})
    ammo->Slot[0].SetItem(WeaponAmmoSaved("Default", 0));

  const auto& towers = ItemCatalog::Towers();
  for (size_t i = 0; i < towers.size(); ++i) TowersShop.Slot[i].SetItem(towers[i]);

  const auto& towerAmmo = ItemCatalog::TowerAmmo();
  for (size_t i = 0; i < towerAmmo.size(); ++i) TowerAmmunitionAll.Slot[i].SetItem(towerAmmo[i]);

  // Each of the three chains starts with the seven tower ammunition positions 0 to 6 in order,
  // matching the seven slots of TowerAmmunitionAll.
  for (InventorySimple* chain :
       {&TowerAmmunitionChainLow, &TowerAmmunitionChainMiddle, &TowerAmmunitionChainRange})
    chain->Slot[0].SetItem(ChainQueueTowerAmmo({0, 1, 2, 3, 4, 5, 6}));

  Log::Info("FirstInstall() END");
  InstallSurvivalSets();
}

void InventoryController::InstallUpdates() {
  Log::Info("InstallUpdates");
  // The patch rewrites the skin slots from the catalog, which would undo bought skins, so this
  // mark lets it run once per account. The mark is written after the patch; a run broken off in
  // between is repeated on the next call.
  if (Prefs::GetString("Hallowen") != "true") {
    UpdateHalloween();
    Prefs::SetString("Hallowen", "true");
  }
}

void InventoryController::UpdateHalloween() {
  Log::Info("PATCH UpdateHalloween");
  const auto& skins = ItemCatalog::Skins();
  for (size_t i = 0; i < skins.size(); ++i) SkinsPlayer.Slot[i].SetItem(skins[i]);
  // The first skin is the one worn at the start. It is read from the inventory, so the loop above
  // must have filled slot 0.
  SkinsPlayerOnPlayer.Slot[0].SetItem(SkinsPlayer.Slot[0].GetItem<SkinPlayer>());
  Log::Info("PATCH UpdateHalloween OK");
}

// Pictures are keyed by the catalog name, not by the visual name on the card, so changing a
// displayed text does not lose the picture.
engine::PictureRef InventoryController::GetImage(const SimpleItem& item) const {
  return Lookup(InvImage, item.NameItem, ImageNotFound);
}
engine::PictureRef InventoryController::GetImageTower(const TowerSaved& tower) const {
  return Lookup(InvImageTower, tower.NameTower, ImageNotFound);
}
engine::PictureRef InventoryController::GetImageTowerAmmo(const TowerAmmoSaved& ammo) const {
  return Lookup(InvImageTowerAmmo, ammo.NameType, ImageNotFound);
}
engine::PictureRef InventoryController::GetImageSkinPlayer(const SkinPlayer& skin) const {
  return Lookup(InvImageSkinPlayer, skin.NameSkin, ImageNotFound);
}
engine::PictureRef InventoryController::GetImageSkinPlayer(
    const std::string& NameSkinPlayer) const {
  return Lookup(InvImageSkinPlayer, NameSkinPlayer, ImageNotFound);
}

// ---- Weapons, weapon ammunition and the main loadout ----

InventorySimple* InventoryController::CatalogByType(const std::string& TypeWeapon) {
  // The texts must match exactly, including case. "Melee" selects the inventory that FirstInstall
  // fills from TypeWeapon::Hands.
  if (TypeWeapon == "Melee") return &AllMelee;
  if (TypeWeapon == "Pistol") return &AllPistol;
  if (TypeWeapon == "Rifle") return &AllRifle;
  if (TypeWeapon == "Shotgun") return &AllShotgun;
  if (TypeWeapon == "Sniper") return &AllSniper;
  if (TypeWeapon == "Special") return &AllSpecial;
  return nullptr;
}

InventorySimple* InventoryController::WeaponAmmoByType(const std::string& WeaponType) {
  if (WeaponType == "Pistol") return &WeaponAmmunitionPistol;
  if (WeaponType == "Rifle") return &WeaponAmmunitionRifle;
  if (WeaponType == "Shotgun") return &WeaponAmmunitionShotgun;
  if (WeaponType == "Sniper") return &WeaponAmmunitionSniper;
  if (WeaponType == "Special") return &WeaponAmmunitionSpecial;
  return nullptr;
}

// None for an unknown type, an index outside the catalog or a slot without a readable weapon.
// Whether the weapon is open is not tested, so locked weapons are returned as well.
std::optional<SimpleItem> InventoryController::WeaponByTypeAndIndexInShop(
    const std::string& TypeWeapon, int IndexWeaponShop) {
  InventorySimple* catalog = CatalogByType(TypeWeapon);
  if (!catalog) return std::nullopt;
  const SlotInventorySimple* slot = catalog->SlotAt(IndexWeaponShop);
  if (!slot) return std::nullopt;
  return slot->TryGetItem<SimpleItem>();
}

// A refused index gives a default SimpleItem instead of none; callers that must tell the two apart
// use WeaponByTypeAndIndexInShop.
SimpleItem InventoryController::FindWeaponInShopByShopInventoryAndIndex(
    InventorySimple& InventoryShopWeapon, int IndexWeaponShop) {
  const SlotInventorySimple* slot = InventoryShopWeapon.SlotAt(IndexWeaponShop);
  return slot ? slot->GetItem<SimpleItem>() : SimpleItem{};
}

bool InventoryController::OpenWeaponByTypeAndIndexInShop(const std::string& TypeWeapon,
                                                         int IndexWeaponShop) {
  InventorySimple* catalog = CatalogByType(TypeWeapon);
  return catalog && FindWeaponAndOpen(*catalog, IndexWeaponShop);
}

bool InventoryController::FindWeaponAndOpen(InventorySimple& InventoryShopWeapon,
                                            int IndexWeaponShop) {
  SlotInventorySimple* slot = InventoryShopWeapon.SlotAt(IndexWeaponShop);
  if (!slot) return false;
  std::optional<SimpleItem> item = slot->TryGetItem<SimpleItem>();
  // True is returned only when this call did the opening, so a repeated call gives false. Any Open
  // text other than "true" counts as locked.
  if (!item || item->Open == "true") return false;
  item->Open = "true";
  Log::Info("GUN=" + item->Open);
  Log::Info("NAME=" + item->NameItem);
  // item is a copy; without this write the slot would keep the locked record. Copies in the
  // loadout or in PickedSimpleItem are not touched.
  slot->SetItem(*item);
  return true;
}

int InventoryController::ShowWeaponAmmoByTypeAndName(const std::string& WeaponType,
                                                     const std::string& NameType) {
  InventorySimple* ammo = WeaponAmmoByType(WeaponType);
  return ammo ? ShowWeaponAmmoByInventory(*ammo, NameType) : 0;
}

int InventoryController::ShowWeaponAmmoByInventory(InventorySimple& SomeWeaponAmmunition,
                                                   const std::string& NameType) {
  // Read as tower ammunition on purpose: both records share NameType and Count.
  auto r = FindFirst<TowerAmmoSaved>(
      SomeWeaponAmmunition, [&](const TowerAmmoSaved& a) { return a.NameType == NameType; });
  // 0 stands both for an entry with nothing left and for a name that is not there.
  return r ? r->Count : 0;
}

bool InventoryController::GiveWeaponAmmo(const std::string& WeaponType, const std::string& NameType,
                                         int CountToAdd) {
  InventorySimple* ammo = WeaponAmmoByType(WeaponType);
  return ammo && GiveWeaponAmmoByInventory(*ammo, NameType, CountToAdd);
}

// Adds to the first record with this name and stops. It makes no new entry, so an unknown name
// gives false and changes nothing.
bool InventoryController::GiveWeaponAmmoByInventory(InventorySimple& SomeWeaponAmmunition,
                                                    const std::string& NameType, int CountToAdd) {
  for (auto& slot : SomeWeaponAmmunition.Slot) {
    if (slot.Empty()) continue;
    std::optional<WeaponAmmoSaved> r = slot.TryGetItem<WeaponAmmoSaved>();
    if (!r || r->NameType != NameType) continue;
    // A negative CountToAdd takes ammunition away: 10 with -4 leaves 6. The sum may go below zero,
    // and past 2147483647 it wraps to the negative end.
    r->Count = AddWrapped(r->Count, CountToAdd);
    slot.SetItem(*r);
    return true;
  }
  return false;
}

void InventoryController::TestBuyAmmoWeapon(const std::string& WeaponType,
                                            const std::string& NameType, int CountToAdd) {
  Log::Info("TestBuyAmmoTowers");
  if (GiveWeaponAmmo(WeaponType, NameType, CountToAdd))
    Log::Info("WeaponType= NameType=" + NameType + " CountToAdd=" + std::to_string(CountToAdd));
}

void InventoryController::ChangeTab(const std::string& NameTab) {
  if (NameTab == "AllMelee")
    UpdateUI(AllMelee, SlotsUI_AllMelee);
  else if (NameTab == "AllPistol")
    UpdateUI(AllPistol, SlotsUI_AllPistol);
  else if (NameTab == "AllRifle")
    UpdateUI(AllRifle, SlotsUI_AllRifle);
  else if (NameTab == "AllShotgun")
    UpdateUI(AllShotgun, SlotsUI_AllShotgun);
  else if (NameTab == "AllSniper")
    UpdateUI(AllSniper, SlotsUI_AllSniper);
  else if (NameTab == "AllSpecial")
    UpdateUI(AllSpecial, SlotsUI_AllSpecial);
  else
    Log::Info("NameTab ERROR NAME");
}

// Draws each tab by the names ChangeTab knows, so a new tab has to be added in both places.
// AllSpecial is made with length 0 and draws no card.
void InventoryController::DrawInventoryItems() {
  for (const char* tab :
       {"AllMelee", "AllPistol", "AllRifle", "AllShotgun", "AllSniper", "AllSpecial"})
    ChangeTab(tab);
}

// Slot i is drawn on card i. The inventory's length drives the loop, so cards beyond it keep what
// they showed before.
void InventoryController::UpdateUI(InventorySimple& Inventory, const CardList& SlotsUI) {
  for (int i = 0; i < Inventory.Length(); ++i) {
    GameObject* card = i < static_cast<int>(SlotsUI.size()) ? SlotsUI[i].get() : nullptr;
    if (!card) continue;  // a list shorter than its inventory draws what it has
    const SlotInventorySimple& slot = Inventory.Slot[i];
    // The card's view is not told about an empty slot; just the name and the picture are cleared.
    if (slot.Empty()) {
      Text(Child(card, 0), "");
      Picture(Child(card, 1), EmptySpriteSlot);
      continue;
    }
    const SimpleItem r = slot.GetItem<SimpleItem>();
    if (auto* view = card->GetComponent<IWeaponCardView>()) view->ShowWeapon(this, r.NameItem, r);
    Text(Child(card, 0), r.VisualName);
    Picture(Child(card, 1), GetImage(r));
    // The cover is only ever hidden here. For a weapon not owned it stays as the scene or an
    // earlier draw left it.
    if (r.Open == "true" && card->childCount() > 2) Show(Child(card, 2), false);
  }
}

void InventoryController::UpdateUIWeaponDefenseBase() {
  UpdateUI(MainInventoryWeapon, SlotsUI_GameMode_DefenseBase);
}

void InventoryController::UpdateUIWeaponWave() {
  UpdateUI(MainInventoryWeapon, SlotsUI_GameMode_Wave);
}

// Remembers the weapon for PickItemDefenseBase and PutPickedItemInSlotDefenseBase. It is a copy,
// so opening the weapon in the catalog later does not change the picked record until it is
// previewed again.
void InventoryController::SetPreviewItem(const SimpleItem& InputSimpleItem) {
  const SimpleItem& r = InputSimpleItem;
  PickedSimpleItem = r;
  GameObject* frame = PreviewFrame_obj.get();
  Picture(Child(frame, 0), GetImage(r));
  Text(Child(frame, 2), r.VisualName);
  GameObject* stats = Child(frame, 3);
  // The order here is the order of the six text children of the stats block; changing one without
  // the other puts values under the wrong captions.
  const std::string* texts[] = {&r.VisualDamage,   &r.VisualFireRate,   &r.VisualScatter,
                                &r.VisualDistance, &r.VisualReloadTime, &r.VisualMagazineSize};
  for (size_t k = 0; k < 6; ++k) Text(Child(stats, k), *texts[k]);
  GameObject* button = BtnPickWeapon.get();
  if (r.Open == "true") {
    Text(ButtonLabel(button), "Equip");
    Colors(button, kEquipColor, kEquipShadow);
  } else {
    Text(ButtonLabel(button), "Found in\n Survival & Chests");
    Colors(button, kShopColor, kShopShadow);
  }
}

void InventoryController::PickItemDefenseBase() {
  if (!PickedSimpleItem) return;
  IMenuPages* menu = Menu();
  // An owned weapon leads to the slot choice and a redraw of the loadout, which happens even
  // without a menu. Any other weapon leads to the shop and leaves the loadout alone.
  if (PickedSimpleItem->Open == "true") {
    if (menu) menu->OpenSlotPickWeapon(0);
    UpdateUI(MainInventoryWeapon, SlotsUI_MainInventoryWeapon);
  } else if (menu) {
    menu->OpenMenu(2);
    menu->OpenShop(0);
  }
}

// Slot 0 takes only melee weapons, the other slots only firearms. A refused weapon leaves the
// loadout unchanged without a message.
void InventoryController::PutPickedItemInSlotDefenseBase(int SlotGameInventory) {
  if (!PickedSimpleItem) return;
  const SimpleItem P = *PickedSimpleItem;
  const int S = SlotGameInventory;
  InventorySimple& M = MainInventoryWeapon;

  // HasIndex has to be tested before the slot accesses below, which use S and S - 1 directly.
  if (P.Open == "true" && M.HasIndex(S)) {
    if (S == 0) {
      if (P.Type == "Melee") {
        M.Slot[0].SetItem(P);
        UpdateUI(M, SlotsUI_MainInventoryWeapon);
        Log::Info("Melee SlotGameInventory=" + std::to_string(0));
      }
    } else if (P.Type != "Melee" && !M.Slot[S == 1 ? 1 : S - 1].Empty()) {
      bool duplicate = false;
      for (int i = 0; i < M.Length(); ++i) {
        if (M.Slot[i].Empty()) continue;
        const SimpleItem held = M.Slot[i].GetItem<SimpleItem>();
        const bool same = held.NameItem == P.NameItem;
        // Example: slots 1 and 2 hold A and B, slot 3 is empty, and B is put in slot 1. Slot 2 is
        // emptied, B replaces A in slot 1, and A leaves the loadout. With slot 3 filled, B counts
        // as a duplicate and nothing changes, since emptying slot 2 would leave a gap before slot
        // 3.
        if (S == 1 && i >= 1 && same && M.Slot[3].Empty()) {
          // Moving a firearm into slot 1 while slot 3 is free takes it out of its old slot.
          Log::Info("Name " + held.NameItem + "==" + P.NameItem);
          M.Slot[i].DeleteItem();
        } else if (same) {
          // A weapon already held blocks the placing, even when it stands in the target slot
          // itself, so for slots 2 and up the same weapon cannot be carried twice.
          duplicate = true;
        }
      }
      if (!duplicate) {
        Log::Info("Range SlotGameInventory=" + std::to_string(S));
        M.Slot[S].SetItem(P);
        UpdateUI(M, SlotsUI_MainInventoryWeapon);
      }
    }
  }
  // Reached for refused weapons too, so the accept button gets the same state whatever the
  // outcome.
  if (GameObject* accept = BtnAcceptWeapon.get())
    if (auto* p = InventoryPainter()) p->SetButtonState(*accept, 1.0f, true);
}

// ---- Towers and tower ammunition ----

bool InventoryController::AddTowerToInventory(const TowerSaved& InputTower) {
  int sameClass = 0;
  for (const auto& slot : TowersMy.Slot) {
    if (slot.Empty()) continue;
    // Counted by class, not by tower name, so several copies of one tower are allowed within the
    // limit.
    if (auto t = slot.TryGetItem<TowerSaved>(); t && t->TypeTower == InputTower.TypeTower)
      ++sameClass;
  }
  // With 20 per class, the three classes the screens draw fill the 60 slots of TowersMy exactly,
  // so one class cannot use up the room of another.
  if (sameClass >= 20) return false;
  const int free = FirstEmptyIndex(TowersMy);
  if (free < 0) return false;
  TowersMy.Slot[free].SetItem(InputTower);
  return true;
}

// The shop slot keeps its tower; only a copy goes to the player, so the same index can be used
// again. No currency is taken here.
bool InventoryController::MoveFromShopToInventory(int IndexShopTower) {
  const SlotInventorySimple* slot = TowersShop.SlotAt(IndexShopTower);
  if (!slot) return false;
  std::optional<TowerSaved> tower = slot->TryGetItem<TowerSaved>();
  return tower && AddTowerToInventory(*tower);
}

void InventoryController::TestBuyTowers(int IndexTower) { MoveFromShopToInventory(IndexTower); }

void InventoryController::TestTowers() {
  for (int i = 0; i <= 5; ++i) MoveFromShopToInventory(i);
}

// Returns copies in slot order with the gaps closed up, so a position in the list is not a slot
// index, and changing an element does not change TowersMy.
std::vector<TowerSaved> InventoryController::GetTowersByType(const std::string& TypeTower) {
  std::vector<TowerSaved> out;
  for (const auto& slot : TowersMy.Slot) {
    if (slot.Empty()) continue;
    if (auto t = slot.TryGetItem<TowerSaved>(); t && t->TypeTower == TypeTower)
      out.push_back(std::move(*t));
  }
  return out;
}

void InventoryController::LoadTowersOnLevel() {
  // The smallest of the three keeps both inventories in range. With lengths 20 and 60 it is 20, so
  // a tower in slot 25 of TowersMy does not enter the round.
  const int n = std::min({20, TowersInGameRound.Length(), TowersMy.Length()});
  for (int i = 0; i < n; ++i) {
    // Cleared before the test for an empty source, so a tower that is no longer in the player's
    // slot does not stay in the round. Towers gained later appear after the next call.
    TowersInGameRound.Slot[i].DeleteItem();
    if (TowersMy.Slot[i].Empty()) continue;
    if (auto t = TowersMy.Slot[i].TryGetItem<TowerSaved>()) TowersInGameRound.Slot[i].SetItem(*t);
  }
}

bool InventoryController::GiveTowerAmmo(const std::string& NameType, int CountToAdd) {
  return GiveTowerAmmoByInventory(TowerAmmunitionAll, NameType, CountToAdd);
}

// Works as GiveWeaponAmmoByInventory does, but on tower records, so that the description stored
// beside the count is written back with it.
bool InventoryController::GiveTowerAmmoByInventory(InventorySimple& SomeTowerAmmunition,
                                                   const std::string& NameType, int CountToAdd) {
  for (auto& slot : SomeTowerAmmunition.Slot) {
    if (slot.Empty()) continue;
    std::optional<TowerAmmoSaved> r = slot.TryGetItem<TowerAmmoSaved>();
    if (!r || r->NameType != NameType) continue;
    r->Count = AddWrapped(r->Count, CountToAdd);
    slot.SetItem(*r);
    return true;
  }
  return false;
}

void InventoryController::TestBuyAmmoTowers(const std::string& NameType, int CountToAdd) {
  GiveTowerAmmoByInventory(TowerAmmunitionAll, NameType, CountToAdd);
}

int InventoryController::ShowTowerAmmoByName(const std::string& NameType) {
  auto r = FindFirst<TowerAmmoSaved>(
      TowerAmmunitionAll, [&](const TowerAmmoSaved& a) { return a.NameType == NameType; });
  return r ? r->Count : 0;
}

void InventoryController::DrawAllTower() {
  DrawOneBlockTower(GetTowersByType("LowTower"), SlotsUI_TowerLow.get());
  DrawOneBlockTower(GetTowersByType("MiddleTower"), SlotsUI_TowerMiddle.get());
  DrawOneBlockTower(GetTowersByType("RangeTower"), SlotsUI_TowerRange.get());
}

void InventoryController::DrawAllTowerInStartMenuGameModeDefenseBase() {
  DrawOneBlockTower(GetTowersByType("LowTower"), SlotsUI_PreGame_TowerLow.get());
  DrawOneBlockTower(GetTowersByType("MiddleTower"), SlotsUI_PreGame_TowerMiddle.get());
  DrawOneBlockTower(GetTowersByType("RangeTower"), SlotsUI_PreGame_TowerRange.get());
}

void InventoryController::DrawOneBlockTower(const std::vector<TowerSaved>& TowerList,
                                            GameObject* SlotsUITower) {
  if (!SlotsUITower) return;
  for (size_t k = 0; k < SlotsUITower->childCount(); ++k) {
    GameObject* card = SlotsUITower->GetChild(k);
    // The number of cards limits what is seen: 3 towers on a block of 20 cards show 3 and hide 17,
    // while towers beyond the last card are not drawn.
    if (k >= TowerList.size()) {
      card->SetActive(false);
      continue;
    }
    // A card may have been hidden by an earlier draw with fewer towers, so it is switched on
    // again.
    card->SetActive(true);
    if (auto* view = card->GetComponent<ITowerCardView>()) view->ShowTower(this, TowerList[k]);
    Picture(Child(card, 1), GetImageTower(TowerList[k]));
  }
}

namespace {
void TowerTexts(GameObject* nameText, GameObject* stats, const TowerSaved& t) {
  Text(nameText, DisplayNames::Tower(t.NameTower));
  // Kept in a named variable because the table below holds pointers; the text must live until the
  // loop has used it.
  const std::string kind = DisplayNames::TowerClass(t.TypeTower);
  const std::string* texts[] = {&kind,
                                &t.VisualHp,
                                &t.VisualDMG,
                                &t.VisualAttackSpeed,
                                &t.VisualAttackRange,
                                &t.VisualGunsCount};
  for (size_t k = 0; k < 6; ++k) Text(Child(stats, k), *texts[k]);
}
}  // namespace

void InventoryController::SetPreviewTower(const TowerSaved& InputTowerSaved) {
  GameObject* frame = PreviewFrameTower_obj.get();
  Picture(Child(frame, 0), GetImageTower(InputTowerSaved));
  TowerTexts(Child(frame, 2), Child(frame, 3), InputTowerSaved);
}

void InventoryController::SetPreviewTowerInShop(int IndexShopTower) {
  const SlotInventorySimple* slot = TowersShop.SlotAt(IndexShopTower);
  if (!slot) return;
  const TowerSaved t = slot->GetItem<TowerSaved>();
  GameObject* frame = PreviewFrameTowerShop_obj.get();
  // The shop frame has another layout than the one in SetPreviewTower: picture, name and stats are
  // children 2, 3 and 4 here, but 0, 2 and 3 there.
  Picture(Child(frame, 2), GetImageTower(t));
  TowerTexts(Child(frame, 3), Child(frame, 4), t);
}

void InventoryController::SetPreviewAmmoTower(int IndexTowerAmmo) {
  const SlotInventorySimple* slot = TowerAmmunitionAll.SlotAt(IndexTowerAmmo);
  if (!slot) return;
  const TowerAmmoSaved a = slot->GetItem<TowerAmmoSaved>();
  GameObject* frame = PreviewFrameAmmoTower_obj.get();
  Picture(Child(frame, 2), GetImageTowerAmmo(a));
  Text(Child(frame, 3), DisplayNames::TowerAmmo(a.NameType));
  Text(Child(frame, 4), a.VisualDescription);
}

// ---- Player skins and bags ----

bool InventoryController::GiveSkinPlayerByName(const std::string& NameSkin) {
  for (auto& slot : SkinsPlayer.Slot) {
    if (slot.Empty()) continue;
    std::optional<SkinPlayer> s = slot.TryGetItem<SkinPlayer>();
    if (!s || s->NameSkin != NameSkin) continue;
    if (s->Open != "false") return false;  // owned already
    s->Open = "true";
    slot.SetItem(*s);
    return true;
  }
  return false;
}

void InventoryController::TestBuySkinPlayerByName(const std::string& NameSkin) {
  if (GiveSkinPlayerByName(NameSkin))
    Log::Info("Скин открыт" + NameSkin);
  else
    Log::Info("Скин не открыт " + NameSkin);
}

// Looks the skin up in SkinsPlayer and ignores the Open text of records held elsewhere, since
// cards and PickedSkinPlayer carry copies that may date from before the purchase. An unknown name
// counts as not bought.
bool InventoryController::isBuyedSkinPlayerByName(const std::string& NameSkinPlayer) {
  auto s = FindFirst<SkinPlayer>(SkinsPlayer,
                                 [&](const SkinPlayer& r) { return r.NameSkin == NameSkinPlayer; });
  return s && s->Open == "true";
}

void InventoryController::UpdateUISkinPlayer() {
  Log::Info("UpdateUISkinPlayer()");
  for (int k = 0; k < SkinsPlayer.Length(); ++k) {
    GameObject* card =
        k < static_cast<int>(SlotsUI_SkinsPlayer.size()) ? SlotsUI_SkinsPlayer[k].get() : nullptr;
    if (!card) continue;
    Log::Info("UI_" + std::to_string(k) + "=" + card->name);
    const SkinPlayer s = SkinsPlayer.Slot[k].GetItem<SkinPlayer>();
    if (auto* view = card->GetComponent<ISkinCardView>()) view->ShowSkin(this, s);
    Log::Info("LoadedSkinPlayer.NameSkin=" + s.NameSkin);
    Text(Child(card, 0), s.VisualNameSkin);
    if (s.Open == "true") {
      Show(Child(card, 2), false);
      if (auto* p = InventoryPainter()) p->SetColor(*card, kOwnedSkinCard);
    } else {
      Show(Child(card, 2), true);
    }
  }
  // After a redraw the preview goes back to the worn skin, which also replaces PickedSkinPlayer,
  // so an earlier choice is dropped.
  if (auto worn = SkinsPlayerOnPlayer.Slot[0].TryGetItem<SkinPlayer>()) SetPreviewSkin(*worn);
}

void InventoryController::SetPreviewSkin(const SkinPlayer& InputSkinPlayer) {
  const SkinPlayer s = InputSkinPlayer;  // the argument may be PickedSkinPlayer itself
  PickedSkinPlayer = s;
  GameObject* frame = PreviewFrameSkinPlayer_obj.get();
  Picture(Child(frame, 2), GetImageSkinPlayer(s));
  Text(Child(frame, 4), s.VisualNameSkin);
  Log::Info("SkinPlayer.VisualNameSkin=" + s.VisualNameSkin);

  GameObject* button = Child(frame, 5);
  const auto worn = SkinsPlayerOnPlayer.Slot[0].TryGetItem<SkinPlayer>();
  // Worn is tested before bought, because a worn skin is normally owned as well and would
  // otherwise be offered with "Equip".
  if (worn && worn->NameSkin == s.NameSkin) {
    Text(Child(button, 0), "Equiped");
    Colors(button, kWornColor, kWornShadow);
  } else if (isBuyedSkinPlayerByName(s.NameSkin)) {
    Text(Child(button, 0), "Equip");
    Colors(button, kEquipColor, kEquipShadow);
  } else {
    Text(Child(button, 0), "Buy in shop");
    Colors(button, kShopColor, kShopShadow);
  }
}

void InventoryController::PickSkinFromFrame() {
  if (!PickedSkinPlayer) return;
  const SkinPlayer s = *PickedSkinPlayer;
  if (isBuyedSkinPlayerByName(s.NameSkin)) {
    Log::Info("Одет скин=" + s.VisualNameSkin);
    // Must come before SetPreviewSkin, which reads this slot to decide between "Equiped" and
    // "Equip".
    SkinsPlayerOnPlayer.Slot[0].SetItem(s);
    SetPreviewSkin(s);
  } else if (IMenuPages* menu = Menu()) {
    menu->OpenMenu(2);
    menu->OpenShop(1);
  }
}

// Each bag can be owned once. False covers an unknown name, a bag already owned and no free slot,
// and BagsMy changes only on success.
bool InventoryController::GiveBagByName(const std::string& Name) {
  std::optional<BagSaved> bag = FindBagByNameInShop(Name);
  if (!bag) return false;
  for (const auto& slot : BagsMy.Slot) {
    if (slot.Empty()) continue;
    const std::string owned = slot.GetItem<BagSaved>().Name;
    Log::Info("BagsMy.Slot[j].GetItem<BagSaved>().Name=" + owned +
              "    BagSaved_Loaded.Name=" + Name);
    if (owned == Name) return false;
  }
  const int free = FirstEmptyIndex(BagsMy);
  if (free < 0) return false;
  BagsMy.Slot[free].SetItem(*bag);
  return true;
}

void InventoryController::TestBuyBagByName(const std::string& Name) {
  if (GiveBagByName(Name))
    Log::Info("Сумка добавлена " + Name);
  else
    Log::Info("Сумка не добавлена " + Name);
}

std::optional<BagSaved> InventoryController::FindBagByNameInMyInventory(const std::string& Name) {
  return FindFirst<BagSaved>(BagsMy, [&](const BagSaved& b) { return b.Name == Name; });
}

std::optional<BagSaved> InventoryController::FindBagByNameInShop(const std::string& Name) {
  return FindFirst<BagSaved>(BagsShop, [&](const BagSaved& b) { return b.Name == Name; });
}

// The player's own bags are searched first, which settles both the button's text and whether
// PickBagInFrame may act. An unknown name returns early and keeps the earlier selection.
void InventoryController::SelectBagInFrameByName(const std::string& Name) {
  std::optional<BagSaved> bag = FindBagByNameInMyInventory(Name);
  const bool owned = bag.has_value();
  if (!owned) bag = FindBagByNameInShop(Name);
  if (!bag) {
    Log::Error("SelectBagInFrameByName: no bag named " + Name);
    return;
  }
  GameObject* frame = PreviewFrameBag_obj.get();
  if (owned)
    PickedBagSaved = bag;
  else
    PickedBagSaved.reset();
  Text(PreviewFrameBag_obj_Text_Name.get(), DisplayNames::Bag(bag->Name));
  Text(PreviewFrameBag_obj_Text_Count.get(), std::to_string(bag->Count));
  if (owned) {
    Text(Child(frame, 0), "Equip");
    Colors(frame, kEquipColor, kEquipShadow);
    Log::Info("Сумка куплена");
  } else {
    Text(Child(frame, 0), "Buy in Shop");
    Colors(frame, kBagShopColor, kBagShopShadow);
    Log::Info("Сумка не куплена");
  }
}

void InventoryController::PickBagInFrame() {
  if (!PickedBagSaved) return;
  BagsMyPickedNowToPlay.Slot[0].SetItem(*PickedBagSaved);
  // The survival bag has as many slots as the chosen bag's Count, so it is made anew each time a
  // bag is equipped.
  BagSurvival = InventorySimple("BagSurvival", PickedBagSaved->Count);
}

// ---- Survival weapon sets ----

void InventoryController::InstallSurvivalSets() {
  SurvivalSet = {
      {{"Melee", 0}, {"Rifle", 0}, {"Pistol", 0}},
      {{"Melee", 0}, {"Rifle", 1}, {"Pistol", 3}},
      {{"Melee", 0}, {"Rifle", 1}, {"Rifle", 2}, {"Pistol", 1}},
      {{"Melee", 0}, {"Shotgun", 0}, {"Rifle", 3}, {"Pistol", 2}},
      {{"Melee", 0}, {"Shotgun", 1}, {"Shotgun", 2}, {"Rifle", 1}},
      {{"Melee", 0}, {"Pistol", 3}, {"Rifle", 4}, {"Rifle", 3}, {"Sniper", 1}, {"Shotgun", 0}},
      {{"Melee", 0}, {"Rifle", 5}, {"Rifle", 4}, {"Sniper", 0}, {"Shotgun", 1}, {"Pistol", 5}},
  };
}

void InventoryController::PickSetSurvival(int SetIndex) {
  if (SetIndex < 0 || SetIndex >= static_cast<int>(SurvivalSet.size())) {
    Log::Error("PickSetSurvival: no survival set " + std::to_string(SetIndex));
    return;
  }
  const auto& set = SurvivalSet[SetIndex];
  const int n = static_cast<int>(set.size());
  SurvivalModeSelectedSet = InventorySimple("SurvivalModeSelectedSet", n);
  // Stored so that Awake can make the inventory with the same number of slots on the next start.
  Prefs::SetInt("SurvivalModeSelectedSet.Length", n);
  Log::Info("SET COUNT=" + std::to_string(n));
  Log::Info("INV LENGTH=" + std::to_string(SurvivalModeSelectedSet.Length()));
  // PutInInventorySurvival uses empty slots only, so anything left in them would keep weapons of
  // the new set out.
  for (auto& slot : SurvivalModeSelectedSet.Slot) slot.DeleteItem();
  // Weapons go in by set order. One that is not found is skipped and the later ones move up,
  // leaving the empty slot at the end. Locked weapons are included.
  for (const auto& entry : set)
    if (auto w = WeaponByTypeAndIndexInShop(entry.TypeWeapon, entry.IndexWeaponShop))
      PutInInventorySurvival(*w);
}

// Takes the first free slot; when the set is full the weapon is dropped without a message.
void InventoryController::PutInInventorySurvival(const SimpleItem& Item) {
  const int free = FirstEmptyIndex(SurvivalModeSelectedSet);
  if (free >= 0) SurvivalModeSelectedSet.Slot[free].SetItem(Item);
}
