#pragma once
// The chain panel of the defense round. Opening it pauses the round; tapping two positions of a
// class's chain swaps them, and the new order is stored in the class's chain inventory at once.
#include <map>
#include <string>
#include <vector>

#include "inventory/ChainQueueTowerAmmo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class InventoryController;
class TowerAmmunitionController;
class VisualSlotChainAmmo;

class SwapChainAmmoController : public engine::Component {
 public:
  using ChainSlots = std::vector<engine::Ref<engine::GameObject>>;

  engine::Ref<::TowerAmmunitionController> TowerAmmunitionController;  // found when left empty
  engine::Ref<::InventoryController> InventoryController;              // found when left empty
  ChainSlots ChainLow, ChainMiddle, ChainRange;  // 7 positions each, carrying VisualSlotChainAmmo
  std::vector<std::string> AmmoSprite;           // picture of each type, by index
  std::map<std::string, std::vector<engine::Ref<VisualSlotChainAmmo>>> SwapPlan;
  engine::Ref<engine::GameObject> UITowerAmmo;  // the panel
  engine::Ref<engine::GameObject> UIAmmoName;   // the name of the ammunition tapped last

  void Awake() override;
  void Start() override;

  void UIAmmoOpen();
  void UIAmmoClose();
  void OnClick(const std::string& TypeTower, VisualSlotChainAmmo* Slot);
  void SwapChain(int From, int To, const std::string& TypeTower);
  static void SwapInt(std::vector<int>& ArrInts, int From, int To);
  void InstallVisualSlot(const ChainSlots& ChainGOArr, const ChainQueueTowerAmmo& Chain,
                         const std::string& TypeTower);
  void ReDrawSprites();
  void RefreshVisual(const ChainSlots& ChainGOArr, const ChainQueueTowerAmmo& Chain);

  std::string PictureOf(int AmmoId) const;
};
