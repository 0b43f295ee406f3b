#include "economy/MenuScene.h"

#include <string>

#include "economy/BattlePass.h"
#include "economy/GiveLootSystem.h"
#include "economy/LootBoxSystem.h"
#include "economy/ShowPickItem.h"
#include "economy/UIBuySetGun.h"
#include "economy/UIStore.h"
#include "economy/UserLevel.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"

namespace {
using engine::GameObject;
using engine::NewObject;

GameObject* Node(const std::string& name, GameObject* parent) { return NewObject(name, parent); }

// A plain screen object with n children named name + index.
std::vector<GameObject*> Row(const std::string& name, int n, GameObject* parent) {
  std::vector<GameObject*> out;
  for (int i = 0; i < n; ++i) out.push_back(Node(name + std::to_string(i), parent));
  return out;
}

// Loot box page: a reel of 64 pictures, 50 prize places (open part with picture and name,
// locked part), the box picture with its lid, the texts and the two buttons.
void BuildLootBoxPage(LootBoxSystem& box, GameObject* root) {
  GameObject* page = Node("LootBoxPage", root);
  box.UISliderLootBox = Node("Reel", page);
  box.RoolSlots = Row("ReelPicture", 64, box.UISliderLootBox);
  GameObject* places = Node("PrizePlaces", page);
  for (int i = 0; i < 50; ++i) {
    GameObject* place = Node("Prize" + std::to_string(i), places);
    GameObject* open = Node("Open", place);
    Node("Picture", open);
    Node("Name", open);
    Node("Locked", place);
    box.BoxSlots.push_back(place);
  }
  box.BtnKeyCount = Row("BoxCount", 5, Node("BoxButtons", page));
  box.UIMainChest = Node("Chest", page);
  Node("Lid", box.UIMainChest);
  box.TextMainChest = Node("ChestTitle", page);
  box.CountKeys = Node("ChestCount", page);
  box.UIBtnOpenChest = Node("OpenButton", page);
  box.UIBtnSkip = Node("SkipButton", page);
  box.ImgChests.resize(5);
  box.ImgLoot.resize(LootBoxSystem::kTableSize);
  for (int k = 0; k < LootBoxSystem::kTableSize; ++k)
    box.ImgLoot[k].name = "loot_" + std::to_string(k);
  for (int k = 0; k < 5; ++k) box.ImgChests[k].name = "chest_" + std::to_string(k);
  box.ImgClear.name = "prize_open";
  box.ImgLook.name = "prize_locked";
}

void BuildPrizeCard(ShowPickItem& card, GameObject* root) {
  card.UIShowItem = Node("PrizeCard", root);
  card.UIShowItemImg = Node("Picture", card.UIShowItem);
  card.UIShowItemName = Node("Name", card.UIShowItem);
  card.UIShowItemText = Node("Amount", card.UIShowItem);
  card.UIShowItem->SetActive(false);
}

// Battle pass page: 30 free and 30 paid reward places (one item with its lock mark, then the
// claim button), 30 tier labels, the bar, the texts and the tier purchase panel.
void BuildBattlePassPage(BattlePass& pass, GameObject* root) {
  GameObject* page = Node("BattlePassPage", root);
  auto places = [&](const std::string& name, std::vector<GameObject*>& out) {
    GameObject* track = Node(name, page);
    for (int i = 0; i < BattlePass::kTiers; ++i) {
      GameObject* place = Node(name + std::to_string(i), track);
      GameObject* item = Node("Item", place);
      Node("Lock", Node("Frame", item));
      Node("Claim", place);
      out.push_back(place);
    }
  };
  places("Free", pass.FreeSlot);
  places("Pay", pass.PaySlot);
  pass.TextLevel = Row("Tier", BattlePass::kTiers, Node("TierLabels", page));
  pass.NeedToNextLevel = Node("NeedToNextLevel", page);
  pass.ProgresSlider = Node("Progress", page);
  pass.ImgLevelSlider = Node("Bar", page);
  pass.UICurrentTiers = Node("CurrentTier", page);
  pass.UIBuyTiers = Node("BuyTiers", page);
  pass.UIBuyTiersValue = Node("Value", pass.UIBuyTiers);
  pass.UIBuyTiersPrice = Node("Price", pass.UIBuyTiers);
  pass.UIXpBoost = Node("XpBoost", pass.UIBuyTiers);
  pass.UIBuyTiers->SetActive(false);
}

void BuildUserLevel(UserLevel& level, GameObject* root) {
  GameObject* panel = Node("UserLevelPanel", root);
  level.UserName = Node("UserName", panel);
  level.UserCurrentLevel = Node("Level", panel);
  level.CurrentScoreMaxScoreLevel = Node("Score", panel);
  level.SliderProgress = Node("Progress", panel);
}

// Store positions: bags (name, picture, price and button, owned mark) and skins (picture, then
// the buy buttons with the owned mark last); survival set positions.
void BuildStorePages(UIStore& store, UIBuySetGun& sets, GameObject* root) {
  GameObject* bags = Node("StoreBags", root);
  for (int i = 0; i < 4; ++i) {
    GameObject* bag = Node("Bag" + std::to_string(i), bags);
    Node("Name", bag);
    Node("Picture", bag);
    Node("Buy", bag);
    Node("Owned", bag)->SetActive(false);
    store.Bag.push_back(bag);
  }
  GameObject* skins = Node("StoreSkins", root);
  for (int i = 0; i < 22; ++i) {
    GameObject* skin = Node("Skin" + std::to_string(i + 1), skins);
    Node("Picture", skin);
    GameObject* buttons = Node("Buttons", skin);
    Node("BuyRuby", buttons);
    Node("BuyZoded", buttons);
    Node("Owned", buttons)->SetActive(false);
    store.SkinPlayer.push_back(skin);
  }
  GameObject* setPage = Node("SurvivalSets", root);
  for (int i = 0; i < 6; ++i) {
    GameObject* set = Node("Set" + std::to_string(i), setPage);
    sets.SetPick.push_back(Node("Owned", set));
    sets.SetPrice.push_back(Node("Price", set));
    sets.SetBuyButton.push_back(Node("Buy", set));
  }
}
}  // namespace

GameObject* BuildMenuScene() {
  engine::BuildScope build;  // every reference is set before anything wakes
  GameObject* menu = NewObject("Menu");
  // The account first: its creation seeds a new account and runs the patches.
  menu->AddComponent<InventoryController>();
  menu->AddComponent<DataUser>();
  auto* loot = menu->AddComponent<GiveLootSystem>();
  auto* box = menu->AddComponent<LootBoxSystem>();
  auto* card = menu->AddComponent<ShowPickItem>();
  auto* pass = menu->AddComponent<BattlePass>();
  auto* store = menu->AddComponent<UIStore>();
  auto* sets = menu->AddComponent<UIBuySetGun>();
  auto* level = menu->AddComponent<UserLevel>();
  (void)loot;

  GameObject* canvas = NewObject("Canvas");
  BuildLootBoxPage(*box, canvas);
  BuildPrizeCard(*card, canvas);
  BuildBattlePassPage(*pass, canvas);
  BuildUserLevel(*level, canvas);
  BuildStorePages(*store, *sets, canvas);
  return menu;
}

void RegisterMenuScene() {
  engine::SceneManager::Register("Menu", [] { BuildMenuScene(); });
}
