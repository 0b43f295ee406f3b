#include "screens/MenuScene.h"

#include <string>

#include "economy/BattlePass.h"
#include "economy/GiveLootSystem.h"
#include "economy/LootBoxSystem.h"
#include "economy/UIBuySetGun.h"
#include "economy/UIStore.h"
#include "economy/UserLevel.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Audio.h"
#include "platform/render/Canvas.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"
#include "screens/InventoryPages.h"
#include "screens/InventoryPainter.h"
#include "screens/MenuFirstDraw.h"
#include "screens/ShowPickItem.h"

namespace {
using engine::GameObject;
using engine::NewObject;

// Every screen object is a UI element; some carry the widget the economy writes to.
GameObject* Node(const std::string& name, GameObject* parent) {
  GameObject* go = NewObject(name, parent);
  go->AddComponent<engine::RectTransform>();
  return go;
}
GameObject* Label(const std::string& name, GameObject* parent) {
  GameObject* go = Node(name, parent);
  go->AddComponent<engine::Text>();
  return go;
}
GameObject* Picture(const std::string& name, GameObject* parent) {
  GameObject* go = Node(name, parent);
  go->AddComponent<engine::Image>();
  return go;
}
GameObject* Group(const std::string& name, GameObject* parent) {
  GameObject* go = Picture(name, parent);
  go->AddComponent<engine::CanvasGroup>();
  return go;
}
GameObject* Bar(const std::string& name, GameObject* parent) {
  GameObject* go = Node(name, parent);
  go->AddComponent<engine::Slider>();
  return go;
}

// n objects named name + index under parent, each made by make.
template <class Make>
std::vector<GameObject*> Row(const std::string& name, int n, GameObject* parent, Make make) {
  std::vector<GameObject*> out;
  for (int i = 0; i < n; ++i) out.push_back(make(name + std::to_string(i), parent));
  return out;
}

// Loot box page: a reel of 64 pictures, 50 prize places (open part with picture and name,
// locked part), the box picture with its lid, the texts and the two buttons.
void BuildLootBoxPage(LootBoxSystem& box, GameObject* root) {
  GameObject* page = Node("LootBoxPage", root);
  box.UISliderLootBox = Node("Reel", page);
  box.RoolSlots = Row("ReelPicture", 64, box.UISliderLootBox, Picture);
  GameObject* places = Node("PrizePlaces", page);
  for (int i = 0; i < 50; ++i) {
    GameObject* place = Node("Prize" + std::to_string(i), places);
    GameObject* open = Node("Open", place);
    Picture("Picture", open);
    Label("Name", open);
    Picture("Locked", place);
    box.BoxSlots.push_back(place);
  }
  box.BtnKeyCount = Row("BoxCount", 5, Node("BoxButtons", page), Label);
  box.UIMainChest = Picture("Chest", page);
  Picture("Lid", box.UIMainChest);
  box.TextMainChest = Label("ChestTitle", page);
  box.CountKeys = Label("ChestCount", page);
  box.UIBtnOpenChest = Group("OpenButton", page);
  box.UIBtnSkip = Group("SkipButton", page);
  // The pictures are the menu's art, still to come: until then every picture is empty.
  box.ImgChests.resize(5);
  box.ImgLoot.resize(LootBoxSystem::kTableSize);
}

void BuildPrizeCard(ShowPickItem& card, GameObject* root) {
  card.UIShowItem = Node("PrizeCard", root);
  card.UIShowItemImg = Picture("Picture", card.UIShowItem);
  card.UIShowItemName = Label("Name", card.UIShowItem);
  card.UIShowItemText = Label("Amount", card.UIShowItem);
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
      GameObject* item = Picture("Item", place);
      Picture("Lock", Node("Frame", item));
      Group("Claim", place);
      out.push_back(place);
    }
  };
  places("Free", pass.FreeSlot);
  places("Pay", pass.PaySlot);
  pass.TextLevel = Row("Tier", BattlePass::kTiers, Node("TierLabels", page),
                       [](const std::string& n, GameObject* p) {
                         GameObject* go = Label(n, p);
                         go->AddComponent<engine::CanvasGroup>();
                         return go;
                       });
  pass.NeedToNextLevel = Label("NeedToNextLevel", page);
  pass.ProgresSlider = Bar("Progress", page);
  pass.ImgLevelSlider = Picture("Bar", page);
  pass.UICurrentTiers = Label("CurrentTier", page);
  pass.UIBuyTiers = Node("BuyTiers", page);
  pass.UIBuyTiersValue = Label("Value", pass.UIBuyTiers);
  pass.UIBuyTiersPrice = Label("Price", pass.UIBuyTiers);
  pass.UIXpBoost = Label("XpBoost", pass.UIBuyTiers);
  pass.UIBuyTiers->SetActive(false);
}

void BuildUserLevel(UserLevel& level, GameObject* root) {
  GameObject* panel = Node("UserLevelPanel", root);
  level.UserName = Label("UserName", panel);
  level.UserCurrentLevel = Label("Level", panel);
  level.CurrentScoreMaxScoreLevel = Label("Score", panel);
  level.SliderProgress = Bar("Progress", panel);
}

// Store positions: bags (name, picture, price and button, owned mark) and skins (picture, then
// the buy buttons with the owned mark last); survival set positions.
void BuildStorePages(UIStore& store, UIBuySetGun& sets, GameObject* root) {
  GameObject* bags = Node("StoreBags", root);
  for (int i = 0; i < 4; ++i) {
    GameObject* bag = Node("Bag" + std::to_string(i), bags);
    Label("Name", bag);
    Picture("Picture", bag);
    Group("Buy", bag);
    Node("Owned", bag)->SetActive(false);
    store.Bag.push_back(bag);
  }
  GameObject* skins = Node("StoreSkins", root);
  for (int i = 0; i < 22; ++i) {
    GameObject* skin = Node("Skin" + std::to_string(i + 1), skins);
    Picture("Picture", skin);
    GameObject* buttons = Node("Buttons", skin);
    Group("BuyRuby", buttons);
    Group("BuyZoded", buttons);
    Node("Owned", buttons)->SetActive(false);
    store.SkinPlayer.push_back(skin);
  }
  GameObject* setPage = Node("SurvivalSets", root);
  for (int i = 0; i < 6; ++i) {
    GameObject* set = Node("Set" + std::to_string(i), setPage);
    sets.SetPick.push_back(Node("Owned", set));
    sets.SetPrice.push_back(Label("Price", set));
    sets.SetBuyButton.push_back(Group("Buy", set));
  }
}
}  // namespace

GameObject* BuildMenuScene() {
  engine::BuildScope build;  // every reference is set before anything wakes
  engine::Audio::PlayMusic("music_menu");
  GameObject* menu = NewObject("Menu");
  // The account first: its creation seeds a new account and runs the patches.
  auto* inventory = menu->AddComponent<InventoryController>();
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
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  BuildLootBoxPage(*box, canvas);
  BuildPrizeCard(*card, canvas);
  BuildBattlePassPage(*pass, canvas);
  BuildUserLevel(*level, canvas);
  BuildStorePages(*store, *sets, canvas);
  BuildInventoryPages(*inventory, canvas);
  economy_ui::InventoryPainter::Install();
  menu->AddComponent<MenuFirstDraw>(inventory);
  return menu;
}

void RegisterMenuScene() {
  engine::SceneManager::Register("Menu", [] { BuildMenuScene(); });
}
