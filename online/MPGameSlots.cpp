/*
 * Gives an online player its weapons and keeps the one in hand the same on every client.
 * RegisterMPWeaponTemplates has to run first, because Awake builds the weapons from those
 * templates, all hidden, after setting up the pick call. Start fills the bar for the own player
 * only. A click on the bar goes through SendPickGun to the server, and DrawPickGun then does the
 * actual switch on each client, the sender included. Game_Weapon is indexed by the catalog's
 * GlobalInit, which is the number these calls carry.
 */
#include "online/MPGameSlots.h"

#include "combat/PlayerTemplates.h"
#include "combat/RoundDisplay.h"
#include "combat/WeaponTable.h"
#include "inventory/InventoryController.h"
#include "inventory/ItemCatalog.h"
#include "online/MPBullet.h"
#include "online/MPGunController.h"
#include "online/MPGunHands.h"
#include "online/MPPlayer.h"
#include "online/WaveProtocol.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/render/Button.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"

using engine::GameObject;

void RegisterMPWeaponTemplates() {
  engine::Templates::Register("MPPlayerBullet", [](GameObject& go) {
    BuildProjectileBody(go);
    go.AddComponent<MPBullet>();
  });
  for (const WeaponStats& w : WeaponTable::All()) {
    // The builder runs later, when the template is instantiated, so it captures its own copy of
    // the row.
    WeaponStats row = w;
    engine::Templates::Register("MPWeapon_" + row.NameItem, [row](GameObject& go) {
      if (row.TypeWeapon == TypeWeapon::Hands) {
        BuildFistsBody(go, row, *go.AddComponent<MPGunHands>(),
                       [](GameObject& hand) { return hand.AddComponent<MPBullet>(); });
        return;
      }
      auto* gun = go.AddComponent<MPGunController>();
      // Set before the body is built, so that BuildFirearmBody already finds the ammunition type
      // on the gun.
      gun->TypeCurrentAmmo = AmmoOfWeapon(row.TypeWeapon);
      BuildFirearmBody(go, row, *gun);
    });
  }
}

// Places each name at its item's GlobalInit and fills gaps with empty text: items numbered 0 and 3
// give four entries, with 1 and 2 empty. If two items share a number, the later one wins.
std::vector<std::string> MPGameSlots::WeaponTemplates() {
  std::vector<std::string> out;
  for (const SimpleItem& item : ItemCatalog::Weapons()) {
    if (out.size() <= static_cast<size_t>(item.GlobalInit))
      out.resize(static_cast<size_t>(item.GlobalInit) + 1);
    out[static_cast<size_t>(item.GlobalInit)] = "MPWeapon_" + item.NameItem;
  }
  return out;
}

::InventoryController* MPGameSlots::Inventory() const {
  // The assigned controller is preferred; the scene is searched only when there is none.
  if (::InventoryController* c = InventoryController.get()) return c;
  return engine::FindObjectOfType<::InventoryController>();
}

void MPGameSlots::Awake() {
  if (!MPPlayer) MPPlayer = gameObject()->GetComponent<::MPPlayer>();
  for (int pose = 0; pose < 3; ++pose)
    CurrentHands[static_cast<size_t>(pose)] =
        gameObject()->FindChild("HandsPose" + std::to_string(pose));
  // The player's view carries the switch, in the server's order.
  if (::MPPlayer* p = MPPlayer.get()) {
    engine::Ref<MPGameSlots> self(this);
    p->View().SetMethod(wire::DrawPickGun, [self](const std::vector<engine::RoomValue>& a,
                                                  const engine::RoomCallInfo&) {
      auto* type = engine::RoomArg<int32_t>(a, 0);
      auto* slot = engine::RoomArg<int32_t>(a, 1);
      auto* id = engine::RoomArg<int32_t>(a, 2);
      // A call with a missing or wrongly typed argument, or a type outside Hands (0) to Sniper
      // (4), is dropped. The weapon number is checked in DrawPickGun.
      if (MPGameSlots* s = self.get(); s && type && slot && id && *type >= 0 && *type <= 4)
        s->DrawPickGun(static_cast<TypeWeapon>(*type), *slot, *id);
    });
  }
  BuildWeapons();
}

void MPGameSlots::BuildWeapons() {
  // A second run would append every weapon again and register its view twice.
  if (built_) return;
  built_ = true;
  GameObject* anchor = gameObject()->FindChild("WeaponAnchor");
  ::MPPlayer* owner = MPPlayer.get();
  std::vector<std::string> templates = WeaponTemplates();
  for (size_t i = 0; i < templates.size(); ++i) {
    GameObject* w =
        templates[i].empty() ? nullptr : engine::Instantiate(templates[i], {}, 0, anchor);
    if (w) {
      w->transform()->SetLocalPosition({0, 0, 0});
      w->transform()->SetLocalRotation(0);
      w->SetActive(false);
      // Views are matched to weapons by the same index. An id of 0 means none was assigned, and
      // the view is then not registered.
      const int32_t viewId = i < WeaponViews.size() ? WeaponViews[i] : 0;
      if (auto* gun = w->GetComponent<MPGunController>()) {
        gun->MPGameSlots = this;
        gun->View.viewId = viewId;
        engine::Ref<MPGunController> g(gun);
        // The handler is attached before the view is registered, so no call can arrive without
        // one. Its Ref turns the call into nothing once the gun is destroyed.
        gun->View.SetMethod(wire::SpawnBullet, [g](const std::vector<engine::RoomValue>&,
                                                   const engine::RoomCallInfo&) {
          if (MPGunController* c = g.get()) c->SpawnBullet();
        });
        if (viewId && owner) owner->Client().RegisterView(gun->View);
      } else if (auto* hands = w->GetComponent<MPGunHands>()) {
        hands->MPGameSlots = this;
        hands->View.viewId = viewId;
        engine::Ref<MPGunHands> h(hands);
        hands->View.SetMethod(
            wire::Shoot, [h](const std::vector<engine::RoomValue>&, const engine::RoomCallInfo&) {
              if (MPGunHands* f = h.get()) f->Shoot();
            });
        // The order written here, two bools and then a float, must match positions 0, 1 and 2 in
        // onStreamRead.
        hands->View.onStreamWrite = [h](std::vector<engine::RoomValue>& out) {
          if (MPGunHands* f = h.get()) {
            out.emplace_back(f->handSwitch);
            out.emplace_back(f->handAttack);
            out.emplace_back(f->timeWaitShoot);
          }
        };
        hands->View.onStreamRead = [h](const std::vector<engine::RoomValue>& v,
                                       const engine::RoomCallInfo&) {
          MPGunHands* f = h.get();
          auto* sw = engine::RoomArg<bool>(v, 0);
          auto* at = engine::RoomArg<bool>(v, 1);
          auto* t = engine::RoomArg<float>(v, 2);
          // The three values are applied together or not at all, so a malformed update leaves the
          // fists unchanged.
          if (f && sw && at && t) {
            f->handSwitch = *sw;
            f->handAttack = *at;
            f->timeWaitShoot = *t;
          }
        };
        if (viewId && owner) owner->Client().RegisterView(hands->View);
      }
    }
    // A weapon that could not be made is stored as null, because skipping it would shift the later
    // weapons away from their GlobalInit.
    Game_Weapon.emplace_back(w);
  }
}

void MPGameSlots::Start() {
  ::MPPlayer* p = MPPlayer.get();
  // The partner's copy stops here: it has no bar to fill, and its picks arrive from its owner.
  if (!p || !p->MyPlayer) return;
  if (::InventoryController* inv = Inventory()) {
    InventorySimple& loadout = inv->MainInventoryWeapon;
    for (int i = 0; i < loadout.Length(); ++i) {
      const SlotInventorySimple& slot = loadout.Slot[static_cast<size_t>(i)];
      // Empty slots get no button, and neither do slots whose record cannot be read.
      if (slot.Empty()) continue;
      if (auto w = slot.TryGetItem<SimpleItem>())
        DrawGun_Canvas("", w->TypeWeapon, i, w->IDNum, w->GlobalInit);
    }
  }
  // The starting weapon is requested like any other pick, so the partner sees it too.
  SendPickGun(TypeWeapon::Pistol, 1, 1);
  UpdateTotalAmmoWeapon();
}

void MPGameSlots::SetWeapon(const std::string& nameGun, TypeWeapon idWeapon, int numSlot,
                            int numGun, int GlobalID) {
  DrawGun_Canvas(nameGun, idWeapon, numSlot, numGun, GlobalID);
}

void MPGameSlots::DrawGun_Canvas(const std::string&, TypeWeapon idWeapon, int numSlot, int numGun,
                                 int GlobalID) {
  if (numSlot < 0 || numSlot >= static_cast<int>(CanvasSlots.size()) || !CanvasSlots[numSlot])
    return;
  GameObject* button = weapon_slots::PlaceButton(*CanvasSlots[static_cast<size_t>(numSlot)],
                                                 IconList(idWeapon), numGun);
  if (!button) return;
  AmmmoCanvas.emplace_back(weapon_slots::MagazineLabel(button));
  if (auto* b = button->GetComponent<engine::Button>()) {
    engine::Ref<MPGameSlots> self(this);
    // Type, slot and number are captured by value, so the button keeps asking for the weapon it
    // was made for.
    b->onClick.AddListener([self, idWeapon, numSlot, GlobalID] {
      if (MPGameSlots* s = self.get()) s->SendPickGun(idWeapon, numSlot, GlobalID);
    });
  }
}

void MPGameSlots::SendPickGun(TypeWeapon idWeapon, int numSlot, int GlobalID) {
  ::MPPlayer* p = MPPlayer.get();
  if (!p) return;
  // Nothing changes locally yet: the sender also waits for the server's copy, so all clients apply
  // the picks in one order. The values go out as the 32-bit integers the handler in Awake expects.
  p->Client().Rpc(p->ViewId, wire::DrawPickGun, engine::RoomTarget::AllViaServer,
                  {static_cast<int32_t>(idWeapon), numSlot, GlobalID});
}

void MPGameSlots::DrawPickGun(TypeWeapon idWeapon, int numSlot, int GlobalID) {
  // Picking the weapon already in hand changes nothing.
  if (GlobalID == idMainGun) return;
  // Checked before idMainGun is stored, so an unknown number leaves the current weapon in hand.
  if (GlobalID < 0 || GlobalID >= static_cast<int>(Game_Weapon.size())) return;
  idMainGun = GlobalID;
  weapon_slots::MarkFrameInHand(CanvasSlots, numSlot);  // the own bar (a copy has none)
  GameObject* shown = weapon_slots::ShowOnly(Game_Weapon, CurrentHands, idWeapon, GlobalID);
  if (!shown) return;
  if (auto* gun = shown->GetComponent<MPGunController>()) {
    // The gun learns its bar slot before it draws its ammunition.
    gun->idCanvas = numSlot;
    gun->DrawAmmoInfo();
  } else if (auto* hands = shown->GetComponent<MPGunHands>()) {
    hands->DrawAmmoInfo();
  }
}

void MPGameSlots::GunReload() {
  // Weapon number 0 is left out here, as are numbers outside the list. Of the rest only a firearm
  // reacts, since fists have no MPGunController.
  if (idMainGun == 0 || idMainGun < 0 || idMainGun >= static_cast<int>(Game_Weapon.size())) return;
  if (GameObject* go = Game_Weapon[static_cast<size_t>(idMainGun)].get())
    if (auto* gun = go->GetComponent<MPGunController>()) gun->nowReload = true;
}

void MPGameSlots::UpdateTotalAmmoWeapon() {
  weapon_slots::ShowReserves(Inventory(), SlotsAmmoWeapon);
}

void MPGameSlots::SetDataCurrentMainWeapon(float Ammo_inMagazine, int idCanvas,
                                           float Main_SizeMagazine, bool knife) {
  UpdateTotalAmmoWeapon();
  // A knife has no magazine label to update, but the main display below is still told. The count
  // is cut to a whole number, so 7.9 shows as 7.
  if (!knife && idCanvas >= 0 && idCanvas < static_cast<int>(AmmmoCanvas.size()))
    if (engine::Text* t = AmmmoCanvas[static_cast<size_t>(idCanvas)].get())
      t->text = std::to_string(static_cast<int>(Ammo_inMagazine));
  RoundDisplay::Call(RoundDisplay::UpdateMainWeaponUI, Ammo_inMagazine, Main_SizeMagazine, knife);
}
