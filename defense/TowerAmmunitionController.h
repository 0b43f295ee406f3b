#pragma once
// The shared tower ammunition of the defense round: one pool of the seven types, loaded from the
// inventory "TowerAmmunition_All" at the first frame and written back every 0.5 s of unfrozen
// play, and the fire order (chain) of each tower class. A tower of a class fires the first type
// of its chain that still has rounds. Lives on the object tagged "CoreController".
#include <string>
#include <vector>

#include "defense/TowerAmmo.h"
#include "foundation/TimerManager.h"
#include "inventory/ChainQueueTowerAmmo.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class InventoryController;
class InventorySimple;

class TowerAmmunitionController : public engine::Component {
 public:
  static constexpr float kAutoSavePause = 0.5f;

  engine::Ref<::InventoryController> InventoryController;  // found in the scene when left empty
  std::vector<TowerAmmo> TowerAmmo_All;
  ::ChainQueueTowerAmmo ChainQueueTowerAmmo_Low;
  ::ChainQueueTowerAmmo ChainQueueTowerAmmo_Middle;
  ::ChainQueueTowerAmmo ChainQueueTowerAmmo_Range;
  bool ChainsLoaded = false;
  ::TimerManager TimerManager_;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // The record to fire for a class: a pool entry (whose Count the shot lowers), or an empty
  // record when the class has no rounds left or is not one of the three.
  TowerAmmo& GetAmmo(const std::string& TypeTower);
  TowerAmmo& SearchAmmo(std::vector<TowerAmmo>& ArrAmmo, const ::ChainQueueTowerAmmo& Chain);
  // The chain of a class, or null for any other text.
  ::ChainQueueTowerAmmo* ChainOf(const std::string& TypeTower);

  void LoadAllAmmoAndChains();
  void LoadOneTypeAmmo(std::vector<TowerAmmo>& TargetLoad,
                       InventorySimple& InventoryNameAmmunition);
  void LoadChains();
  void SaveAllAmmo();
  void SaveOneTypeAmmo(const std::vector<TowerAmmo>& TargetSave,
                       InventorySimple& InventoryNameAmmunition);
  void DebugAllChain() const;
  void DebugOneChain(const std::string& PrefixText, const ::ChainQueueTowerAmmo& Chain) const;

  static std::string BulletTemplateFor(const std::string& NameType) { return NameType; }

 private:
  bool FindInventory();
  TowerAmmo empty_;
};
