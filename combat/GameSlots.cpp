/*
 * Builds the weapon bar icons and the hidden weapon objects from the loadout and switches between
 * them. The slot number is the shared key: CanvasSlots, AmmmoCanvas and Game_Weapon are all
 * indexed by it, so DrawGun_Canvas and DrawGun_Game append an empty entry when they cannot build
 * something. Start fills the lists and then puts slot 0 in hand through DrawPickGun, which the
 * icons' buttons call later. Weapons report back through SetDataCurrentMainWeapon, which refreshes
 * the reserve texts, the slot's magazine label and the round display.
 */
#include "combat/GameSlots.h"

#include <optional>

#include "combat/GunController.h"
#include "combat/GunHands.h"
#include "combat/RoundDisplay.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/prefs/Analytics.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
  if (engine::Text* text = t.get()) text->text = value;
}
}  // namespace

const std::vector<std::string>* WeaponIconLists::IconList(TypeWeapon t) const {
  // The other overload only picks a member's address and writes nothing, so casting const away
  // here alters no data and one switch serves both.
  return const_cast<WeaponIconLists*>(this)->IconList(t);
}

std::vector<std::string>* WeaponIconLists::IconList(TypeWeapon t) {
  switch (t) {
    case TypeWeapon::Hands:
      return &ItemCanvas_Hands;
    case TypeWeapon::Pistol:
      return &ItemCanvas_Pistol;
    case TypeWeapon::Rifle:
      return &ItemCanvas_Rifle;
    case TypeWeapon::Shotgun:
      return &ItemCanvas_Shotgun;
    case TypeWeapon::Sniper:
      return &ItemCanvas_Sniper;
  }
  // Reached only for a value outside the cases above; PlaceButton takes the null list as "no
  // template".
  return nullptr;
}

namespace weapon_slots {

engine::GameObject* PlaceButton(engine::GameObject& frame, const std::vector<std::string>* list,
                                int numGun) {
  if (engine::GameObject* cover = frame.GetChild(0)) cover->SetActive(false);
  // numGun is a 0-based index: with three templates, 0 to 2 are accepted, while -1 and 3 give
  // null.
  if (!list || numGun < 0 || numGun >= static_cast<int>(list->size())) return nullptr;
  engine::GameObject* button =
      engine::Instantiate((*list)[static_cast<size_t>(numGun)], {}, 0, &frame);
  if (!button) return nullptr;
  button->transform()->SetLocalPosition({0, 0, 0});
  button->transform()->SetLocalScale({1, 1});
  if (auto* rt = button->GetComponent<engine::RectTransform>()) {
    rt->anchoredPosition = {0, 0};
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
  return button;
}

engine::Text* MagazineLabel(engine::GameObject* button) {
  // Each step passes a null on, so callers may hand over a button that was never made, as
  // DrawGun_Canvas does.
  engine::GameObject* panel = button ? button->GetChild(0) : nullptr;
  engine::GameObject* label = panel ? panel->GetChild(0) : nullptr;
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

int HandsPose(TypeWeapon t) {
  switch (t) {
    case TypeWeapon::Pistol:
      return 0;
    case TypeWeapon::Rifle:
    case TypeWeapon::Sniper:
      return 1;
    case TypeWeapon::Shotgun:
      return 2;
    default:
      return -1;
  }
}

engine::GameObject* ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& weapons,
                             const std::array<engine::Ref<engine::GameObject>, 3>& poses,
                             TypeWeapon type, int index) {
  // Everything is hidden first and the chosen pair shown afterwards, so no earlier weapon or pose
  // has to be remembered. The pose follows from the type alone: an index out of range leaves every
  // weapon hidden but still shows the arms of that type.
  for (const auto& w : weapons)
    if (engine::GameObject* go = w.get()) go->SetActive(false);
  for (const auto& h : poses)
    if (engine::GameObject* go = h.get()) go->SetActive(false);
  const int pose = HandsPose(type);
  if (pose >= 0)
    if (engine::GameObject* go = poses[static_cast<size_t>(pose)].get()) go->SetActive(true);
  if (index < 0 || index >= static_cast<int>(weapons.size())) return nullptr;
  engine::GameObject* weapon = weapons[static_cast<size_t>(index)].get();
  if (weapon) weapon->SetActive(true);
  return weapon;
}

void ShowReserves(::InventoryController* inv, const std::vector<engine::Ref<engine::Text>>& texts) {
  static const char* kTypes[] = {"Pistol", "Rifle", "Shotgun", "Sniper", "Special"};
  // Bounded by both the names and the texts: with only three texts, just Pistol, Rifle and Shotgun
  // are written.
  for (size_t i = 0; i < 5 && i < texts.size(); ++i)
    SetText(texts[i],
            std::to_string(inv ? inv->ShowWeaponAmmoByTypeAndName(kTypes[i], "Default") : 0));
}

}  // namespace weapon_slots

::InventoryController* GameSlots::Inventory() const {
  if (::InventoryController* c = InventoryController.get()) return c;
  return engine::FindObjectOfType<::InventoryController>();
}

InventorySimple* GameSlots::Loadout() const {
  ::InventoryController* inv = Inventory();
  if (!inv) return nullptr;
  // Survival carries its chosen set; every other round the main loadout.
  if (engine::SceneManager::ActiveSceneName() == "MapSurvival")
    return &inv->SurvivalModeSelectedSet;
  return &inv->MainInventoryWeapon;
}

void GameSlots::Start() {
  if (InventorySimple* loadout = Loadout()) {
    for (int i = 0; i < loadout->Length(); ++i) {
      const SlotInventorySimple& slot = loadout->Slot[static_cast<size_t>(i)];
      if (slot.Empty()) continue;
      std::optional<SimpleItem> item = slot.TryGetItem<SimpleItem>();
      if (!item) continue;
      const SimpleItem& w = *item;
      // A gap (or an unreadable slot) before this one keeps its place, so that list positions
      // stay equal to loadout slot numbers.
      if (Game_Weapon.size() < static_cast<size_t>(i)) Game_Weapon.resize(static_cast<size_t>(i));
      // Both lists are padded because the calls below append. With only slots 0 and 3 filled, i =
      // 3 finds one entry, grows the list to three, and the append lands at index 3.
      if (AmmmoCanvas.size() < static_cast<size_t>(i)) AmmmoCanvas.resize(static_cast<size_t>(i));
      DrawGun_Canvas(w.NameItem, w.TypeWeapon, i, w.IDNum, 0);
      DrawGun_Game(w.NameItem, w.TypeWeapon, w.IDNum, 0);
    }
  } else {
    engine::Log::Error("GameSlots: no InventoryController in the scene");
  }
  // Has to follow the loop, since it shows an entry of Game_Weapon. The default idMainGun, kNoGun,
  // differs from 0, so DrawPickGun does not return early on this first pick.
  DrawPickGun(TypeWeapon::Hands, 0);
  UpdateTotalAmmoWeapon();
  if (engine::SceneManager::ActiveSceneName() == "MapDefenseBase") UpdateTotalAmmoTurret();
}

const std::vector<std::string>* GameSlots::GameList(TypeWeapon t) const {
  switch (t) {
    case TypeWeapon::Hands:
      return &ItemGame_Hands;
    case TypeWeapon::Pistol:
      return &ItemGame_Pistol;
    case TypeWeapon::Rifle:
      return &ItemGame_Rifle;
    case TypeWeapon::Shotgun:
      return &ItemGame_Shotgun;
    case TypeWeapon::Sniper:
      return &ItemGame_Sniper;
  }
  return nullptr;
}

void GameSlots::DrawGun_Canvas(const std::string&, TypeWeapon idWeapon, int numSlot, int numGun,
                               int) {
  // The label is appended rather than written at numSlot, so it lines up only when AmmmoCanvas
  // already holds exactly numSlot entries. Start sees to that by padding; another caller has to
  // keep the same order.
  if (numSlot < 0 || numSlot >= static_cast<int>(CanvasSlots.size()) || !CanvasSlots[numSlot]) {
    // No frame for this slot: the icon list still keeps its place so slots stay aligned.
    AmmmoCanvas.emplace_back();
    return;
  }
  engine::GameObject* icon =
      weapon_slots::PlaceButton(*CanvasSlots[numSlot], IconList(idWeapon), numGun);
  // An icon that cannot be made keeps its place too.
  AmmmoCanvas.emplace_back(weapon_slots::MagazineLabel(icon));
  if (!icon) return;
  if (auto* button = icon->GetComponent<engine::Button>()) {
    // The listener holds a Ref and tests it at every press, so a press after the slots are gone
    // does nothing. The type and slot number are copied into it, as the parameters do not outlive
    // this call.
    engine::Ref<GameSlots> self(this);
    button->onClick.AddListener([self, idWeapon, numSlot] {
      if (GameSlots* s = self.get()) s->DrawPickGun(idWeapon, numSlot);
    });
  }
}

void GameSlots::DrawGun_Game(const std::string&, TypeWeapon idWeapon, int numGun, int) {
  const std::vector<std::string>* list = GameList(idWeapon);
  engine::GameObject* weapon = nullptr;
  if (list && numGun >= 0 && numGun < static_cast<int>(list->size()))
    weapon = engine::Instantiate((*list)[numGun], {}, 0, childWeapon.get());
  if (weapon) {
    weapon->transform()->SetLocalPosition({0, 0, 0});
    weapon->transform()->SetLocalRotation(0);
    // Overwrites the type the template came with, so that reloads draw on the reserve matching the
    // weapon's type.
    if (auto* gun = weapon->GetComponent<GunController>())
      gun->TypeCurrentAmmo = AmmoOfWeapon(idWeapon);
    // Stays hidden until ShowOnly picks it.
    weapon->SetActive(false);
  }
  // A weapon that cannot be made keeps its slot empty, so later slots stay aligned.
  Game_Weapon.emplace_back(weapon);
}

void GameSlots::SetWeapon(const std::string& nameGun, TypeWeapon idWeapon, int numSlot, int numGun,
                          int ammoInGun) {
  DrawGun_Canvas(nameGun, idWeapon, numSlot, numGun, ammoInGun);
  DrawGun_Game(nameGun, idWeapon, numGun, ammoInGun);
}

void GameSlots::DrawPickGun(TypeWeapon idWeapon, int idWeaponInCanvas) {
  // Picking the slot already in hand stops here, so the display is not refreshed and the poses are
  // not touched.
  if (idWeaponInCanvas == idMainGun) return;
  // Set before MarkSlotInHand, which reads idMainGun to decide which frame to mark.
  idMainGun = idWeaponInCanvas;
  MarkSlotInHand();
  engine::GameObject* weapon =
      weapon_slots::ShowOnly(Game_Weapon, CurrentHands, idWeapon, idWeaponInCanvas);
  if (!weapon) return;
  if (auto* gun = weapon->GetComponent<GunController>()) {
    // The slot number has to be set before the refresh, which writes the magazine count to the
    // label at idCanvas. In the other order, a gun in slot 2 whose idCanvas is still 0 would put
    // its count on slot 0's label.
    gun->idCanvas = idWeaponInCanvas;
    gun->RefreshDisplay();
  } else if (auto* hands = weapon->GetComponent<GunHands>()) {
    hands->RefreshDisplay();
  }
}

void weapon_slots::MarkFrameInHand(const std::vector<engine::Ref<engine::GameObject>>& frames,
                                   int inHand) {
  // Every frame is recoloured on each call, so the one marked before returns to the plain colour.
  // An inHand matching no frame, such as kNoGun with a five-frame bar, leaves them all plain.
  for (size_t i = 0; i < frames.size(); ++i)
    if (engine::GameObject* frame = frames[i].get())
      if (auto* bg = frame->GetComponent<engine::Image>())
        bg->color =
            static_cast<int>(i) == inHand ? GameSlots::kFrameInHandColor : GameSlots::kFrameColor;
}

void GameSlots::MarkSlotInHand() { weapon_slots::MarkFrameInHand(CanvasSlots, idMainGun); }

engine::GameObject* GameSlots::WeaponInHand() const {
  // With a bar-sized list this also turns away kNoGun, so before the first pick the result is
  // null.
  if (idMainGun < 0 || idMainGun >= static_cast<int>(Game_Weapon.size())) return nullptr;
  return Game_Weapon[static_cast<size_t>(idMainGun)].get();
}

void GameSlots::GunReload() {
  // Slot 0 holds the melee weapon, which has no magazine to reload.
  if (idMainGun == 0) return;
  engine::GameObject* weapon = WeaponInHand();
  GunController* gun = weapon ? weapon->GetComponent<GunController>() : nullptr;
  if (!gun) return;
  // Only raises the request; the gun acts on it in its own fixed step. The analytics events below
  // therefore count requests, not finished reloads.
  gun->nowReload = true;
  if (SetupGame::ModeSurvival) engine::Analytics::LogEvent("event_Survival_reload", 1);
  if (SetupGame::ModeDefense) engine::Analytics::LogEvent("event_DefenseBase_reload", 1);
}

void GameSlots::UpdateTotalAmmoWeapon() {
  weapon_slots::ShowReserves(Inventory(), SlotsAmmoWeapon);
}

void GameSlots::UpdateTotalAmmoTurret() {
  static const char* kTypes[] = {"DMG_1", "DMG_2",   "DMG_Slow",   "DMG_Poison",
                                 "DMG_3", "DMG_AOE", "DMG_Through"};
  // Without an inventory the texts keep what they last showed, and the refresh is still queued
  // below, so they catch up once one is found.
  if (::InventoryController* inv = Inventory())
    for (size_t i = 0; i < 7 && i < SlotsAmmoTurret.size(); ++i)
      SetText(SlotsAmmoTurret[i], std::to_string(inv->ShowTowerAmmoByName(kTypes[i])));
  engine::Scheduler::Get().After(this, 0.5f, [this] { UpdateTotalAmmoTurret(); });
}

void GameSlots::SetDataCurrentMainWeapon(int Ammo_inMagazine, int idCanvas, int Main_SizeMagazine,
                                         bool knife) {
  UpdateTotalAmmoWeapon();
  // The knife test matters because GunHands reports zeros for every number: without it, taking the
  // fists would write "0" to the label of slot 0.
  if (!knife && idCanvas >= 0 && idCanvas < static_cast<int>(AmmmoCanvas.size()))
    SetText(AmmmoCanvas[static_cast<size_t>(idCanvas)], std::to_string(Ammo_inMagazine));
  RoundDisplay::Call(RoundDisplay::UpdateMainWeaponUI, static_cast<float>(Ammo_inMagazine),
                     static_cast<float>(Main_SizeMagazine), knife);
}
