#pragma once
// The survival round bag: as many places as the capacity of the bag chosen in the menu, filled
// from the first place upwards during the round. It is paid out through the grant catalog only
// when the player leaves the round-end screen after surviving; on death it is lost. The round-end
// screen reaches it through UIGameEnd::Survival, which this component fills in.
#include <optional>
#include <vector>

#include "inventory/LootBoxItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class GiveLootSystem;
class InventoryController;
class VisualLootSlot;

class SurvivalGameBag : public engine::Component {
 public:
  // Largest bag the store will make: a stored capacity beyond it is read as this.
  static constexpr int kMaxCapacity = 1000;

  // Found on this object, then in the scene, when not set.
  engine::Ref<::InventoryController> InventoryController;
  engine::Ref<::GiveLootSystem> GiveLootSystem;

  std::vector<std::optional<::LootBoxItem>> ThisGameRoundLootBoxItem;   // empty places: none
  std::vector<engine::Ref<::VisualLootSlot>> BugVisualLootSlot;         // HUD bag view
  std::vector<engine::Ref<::VisualLootSlot>> BugVisualLootSlotGameEnd;  // round-end bag view
  engine::Ref<engine::GameObject> BagTitle;  // the HUD bag view's title: the bag's name

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void BagInstall();
  const std::vector<std::optional<::LootBoxItem>>& GetLootBag() const {
    return ThisGameRoundLootBoxItem;
  }
  bool PutInBag(const ::LootBoxItem& InputLootBoxItem);
  void DrawBagUI();
  void DrawBagUIGameEnd();
  void GiveLoopAfterGame();
  void ClearBag();

 private:
  void Draw(const std::vector<engine::Ref<::VisualLootSlot>>& places) const;
  bool paidOut_ = false;
};
