// The drawing operations on small fixture trees, and on no screen objects at all.
#include "InventoryFixture.h"
#include "RecordingPainter.h"

using engine::GameObject;
using engine::LogLevel;
using engine::NewObject;

namespace {

// The three card types keep the name they were handed, so a test can check that a card received
// the item that belongs to its position.
struct WeaponCard : engine::Component, IWeaponCardView {
  std::string NameItem;
  void ShowWeapon(InventoryController*, const std::string& name, const SimpleItem&) override {
    NameItem = name;
  }
};
struct TowerCard : engine::Component, ITowerCardView {
  std::string NameTower;
  void ShowTower(InventoryController*, const TowerSaved& t) override { NameTower = t.NameTower; }
};
struct SkinCard : engine::Component, ISkinCardView {
  std::string NameSkin;
  void ShowSkin(InventoryController*, const SkinPlayer& s) override { NameSkin = s.NameSkin; }
};

// An object with n plain children named prefix0, prefix1 ...
GameObject* Tree(const std::string& name, int n, GameObject* parent = nullptr) {
  // Children are named with a dot, so Tree("Low", 8) makes Low.0 to Low.7. The tests address them
  // by index, so the order of creation decides which child is the text, the picture or the cover.
  // With n = 0 the result is a single leaf.
  GameObject* g = NewObject(name, parent);
  for (int i = 0; i < n; ++i) NewObject(name + "." + std::to_string(i), g);
  return g;
}

class ScreenDrawingTest : public InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    EnterScene("Menu");
    inv_ = AddAccountObject();
    // The painter is installed after the account's start-up, so that drawing is not recorded. The
    // inventory code holds a plain pointer to this member; the base TearDown sets it back to null
    // before the member is destroyed.
    SetInventoryPainter(&paint_);
    log_.Clear();
  }
  InventoryController* inv_ = nullptr;
  RecordingPainter paint_;
};

}  // namespace

TEST_F(ScreenDrawingTest, NothingToDrawOnIsNoFault) {
  // None of the widget fields are set, so each drawing call below has to cope with missing
  // objects. The calls also run in a workable order: the shop must be filled before a weapon is
  // looked up, because that result is dereferenced without a check.
  InventoryController bare;  // not even on an object
  bare.FirstInstall();
  bare.UpdateHalloween();
  bare.DrawInventoryItems();
  bare.UpdateUIWeaponDefenseBase();
  bare.UpdateUIWeaponWave();
  bare.SetPreviewItem(*bare.WeaponByTypeAndIndexInShop("Pistol", 2));
  bare.PickItemDefenseBase();
  bare.PutPickedItemInSlotDefenseBase(3);
  bare.DrawAllTower();
  bare.DrawAllTowerInStartMenuGameModeDefenseBase();
  bare.SetPreviewTower(bare.TowersShop.Slot[3].GetItem<TowerSaved>());
  bare.SetPreviewTowerInShop(3);
  // Past the last shop slot, 17: the call must log the range error expected below and go on
  // without a tower to show.
  bare.SetPreviewTowerInShop(40);
  bare.SetPreviewAmmoTower(6);
  bare.UpdateUISkinPlayer();
  bare.PickSkinFromFrame();
  bare.SelectBagInFrameByName("Bag_5");
  bare.PickBagInFrame();
  // Missing widgets are a normal state, for example in a scene without the inventory screen, so
  // they must not fill the log with warnings.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
  EXPECT_TRUE(
      log_.Contains(LogLevel::Error, "Inventory TowersShop: slot index 40 is outside 0..17"));
}

TEST_F(ScreenDrawingTest, WeaponCardsShowTheCatalog) {
  inv_->EmptySpriteSlot.name = "empty";
  inv_->ImageNotFound.name = "missing";
  // Pictures are found by item name. Just the first pistol has an entry, so the card at index 4
  // must fall back to the "missing" picture.
  inv_->InvImage = {InvImage("AllPistol_1", {"p2000.svg"})};
  for (int i = 0; i < 6; ++i) {
    // The three children are, in order, the name text, the picture and the cover over a locked
    // weapon.
    GameObject* card = Tree("Card" + std::to_string(i), 3);
    card->AddComponent<WeaponCard>();
    inv_->SlotsUI_AllPistol.push_back(card);
  }
  inv_->ChangeTab("AllPistol");
  inv_->ChangeTab("AllGrenade");
  // The message comes from "AllGrenade", which is not a known tab. Since the whole list is
  // compared, this also shows that opening a valid tab logs nothing.
  EXPECT_EQ(log_.Messages(LogLevel::Info), (std::vector<std::string>{"NameTab ERROR NAME"}));

  GameObject* owned = inv_->SlotsUI_AllPistol[0];
  GameObject* locked = inv_->SlotsUI_AllPistol[4];
  EXPECT_EQ(paint_.of(owned->GetChild(0)).text, "P2000");
  EXPECT_EQ(paint_.of(owned->GetChild(1)).picture, "p2000.svg");
  EXPECT_FALSE(owned->GetChild(2)->activeSelf()) << "an owned weapon loses its cover";
  EXPECT_EQ(owned->GetComponent<WeaponCard>()->NameItem, "AllPistol_1");
  EXPECT_EQ(paint_.of(locked->GetChild(0)).text, "Rhino 60DS");
  EXPECT_EQ(paint_.of(locked->GetChild(1)).picture, "missing");
  EXPECT_TRUE(locked->GetChild(2)->activeSelf());

  // Loadout cards: the empty slots show the empty card.
  for (int i = 0; i < 5; ++i)
    inv_->SlotsUI_GameMode_DefenseBase.push_back(Tree("L" + std::to_string(i), 2));
  // Loadout cards have two children, name and picture, and no cover. Slot 4 holds no weapon on a
  // new account, so it gets the empty picture and not the "missing" one, which stands for a weapon
  // without an image.
  inv_->UpdateUIWeaponDefenseBase();
  EXPECT_EQ(paint_.of(inv_->SlotsUI_GameMode_DefenseBase[4]->GetChild(1)).picture, "empty");
  EXPECT_EQ(paint_.of(inv_->SlotsUI_GameMode_DefenseBase[2]->GetChild(0)).text, "UMP45");
}

TEST_F(ScreenDrawingTest, WeaponPreviewAndItsButton) {
  GameObject* frame = Tree("PreviewFrame", 4);
  Tree("Stats", 6)->SetParent(frame->GetChild(3));
  GameObject* stats = frame->GetChild(3)->GetChild(0);
  // The stats texts are the fourth child's own children.
  frame->GetChild(3)->GetChild(0)->SetParent(nullptr);
  // Index 0 is taken six times because each move shifts the remaining children down by one. In the
  // end the frame's fourth child holds the six texts directly and in their original order.
  for (size_t k = 0; k < 6; ++k) stats->GetChild(0)->SetParent(frame->GetChild(3));
  inv_->PreviewFrame_obj = frame;
  GameObject* button = Tree("BtnPickWeapon", 1);
  inv_->BtnPickWeapon = button;

  // This shotgun is not owned, so the button says where to find it, in orange. The owned melee
  // weapon further down turns the same button into a blue "Equip".
  inv_->SetPreviewItem(*inv_->WeaponByTypeAndIndexInShop("Shotgun", 2));
  EXPECT_EQ(paint_.of(frame->GetChild(2)).text, "Fabarm S.A.T. 8 Pro");
  std::vector<std::string> shown;
  for (size_t k = 0; k < 6; ++k) shown.push_back(paint_.of(frame->GetChild(3)->GetChild(k)).text);
  // The texts follow the order of the record's display fields: damage, fire rate, scatter,
  // distance, reload time and magazine size.
  EXPECT_EQ(shown, (std::vector<std::string>{"75", "0.5/s", "21", "140", "2.25s", "9"}));
  EXPECT_EQ(paint_.of(button->GetChild(0)).text, "Found in\n Survival & Chests");
  EXPECT_EQ(paint_.of(button).color, (UiColor{225, 115, 15, 255}));
  EXPECT_EQ(paint_.of(button).shadow, (UiColor{115, 60, 10, 255}));

  inv_->SetPreviewItem(*inv_->WeaponByTypeAndIndexInShop("Melee", 0));
  EXPECT_EQ(paint_.of(button->GetChild(0)).text, "Equip");
  EXPECT_EQ(paint_.of(button).color, (UiColor{45, 90, 165, 255}));
  EXPECT_EQ(paint_.of(button).shadow, (UiColor{30, 55, 100, 255}));
  EXPECT_EQ(inv_->PickedSimpleItem->NameItem, "AllMelee_1");
}

TEST_F(ScreenDrawingTest, TowerBlocksShowOneTowerPerCard) {
  // Shop slot 1 is a low tower and slot 6 belongs to another class. The low block must therefore
  // show three cards, the two starting towers and T1_2, and hide the other five.
  inv_->TestBuyTowers(1);
  inv_->TestBuyTowers(6);
  GameObject* low = Tree("Low", 8);
  for (GameObject* card : low->children()) {
    card->AddComponent<TowerCard>();
    // Creation order matters: the picture has to be child 1, where the drawing code puts it.
    Tree("parts", 0, card);
    Tree("picture", 0, card);
  }
  inv_->SlotsUI_TowerLow = low;
  inv_->InvImageTower = {InvImage("T1_2", {"t12.svg"})};
  inv_->DrawAllTower();
  int shown = 0;
  for (GameObject* card : low->children()) shown += card->activeSelf();
  EXPECT_EQ(shown, 3);
  EXPECT_FALSE(low->GetChild(3)->activeSelf());
  EXPECT_EQ(low->GetChild(2)->GetComponent<TowerCard>()->NameTower, "T1_2");
  EXPECT_EQ(paint_.of(low->GetChild(2)->GetChild(1)).picture, "t12.svg");

  GameObject* shop = Tree("ShopPreview", 5);
  // Together with the loop below this gives six stat texts under the fifth child, which the tower
  // preview fills one by one. The ammunition preview further down differs: it writes its
  // description on the fifth child itself.
  Tree("stat", 0, shop->GetChild(4));
  for (int i = 0; i < 5; ++i) Tree("stat", 0, shop->GetChild(4));
  inv_->PreviewFrameTowerShop_obj = shop;
  inv_->SetPreviewTowerInShop(12);
  EXPECT_EQ(paint_.of(shop->GetChild(3)).text, "Lancer");
  EXPECT_EQ(paint_.of(shop->GetChild(4)->GetChild(0)).text, "Long range");
  EXPECT_EQ(paint_.of(shop->GetChild(4)->GetChild(1)).text, "Infinity ∞");
  EXPECT_EQ(paint_.of(shop->GetChild(4)->GetChild(2)).text, "From Ammo");

  GameObject* ammo = Tree("AmmoPreview", 5);
  inv_->PreviewFrameAmmoTower_obj = ammo;
  inv_->SetPreviewAmmoTower(3);
  EXPECT_EQ(paint_.of(ammo->GetChild(3)).text, "Poison rounds");
  EXPECT_EQ(paint_.of(ammo->GetChild(4)).text,
            "Poisons an enemy dealing 10 damage over time and 40 damage per hit");
}

TEST_F(ScreenDrawingTest, SkinCardsAndPreview) {
  for (int k = 0; k < 23; ++k) {
    GameObject* card = Tree("Skin" + std::to_string(k), 3);
    card->AddComponent<SkinCard>();
    inv_->SlotsUI_SkinsPlayer.push_back(card);
  }
  GameObject* frame = Tree("SkinPreview", 6);
  Tree("label", 0, frame->GetChild(5));
  inv_->PreviewFrameSkinPlayer_obj = frame;
  GameObject* label = frame->GetChild(5)->GetChild(0);

  inv_->UpdateUISkinPlayer();
  const auto lines = log_.Messages(LogLevel::Info);
  // One heading, two lines for each of the 23 cards and one closing line from the preview make 48.
  // The size is asserted first because the checks below index into the list.
  ASSERT_EQ(lines.size(), 1u + 23 * 2 + 1);
  EXPECT_EQ(lines[0], "UpdateUISkinPlayer()");
  EXPECT_EQ(lines[1], "UI_0=Skin0");
  EXPECT_EQ(lines[2], "LoadedSkinPlayer.NameSkin=Skin_0");
  EXPECT_EQ(lines.back(), "SkinPlayer.VisualNameSkin=Default");
  GameObject* owned = inv_->SlotsUI_SkinsPlayer[7];
  GameObject* locked = inv_->SlotsUI_SkinsPlayer[8];
  EXPECT_FALSE(owned->GetChild(2)->activeSelf());
  // The card's colour is set on the card object itself, while the name goes to its first child and
  // the cover is its third.
  EXPECT_EQ(paint_.of(owned).color, (UiColor{0, 120, 255, 250}));
  EXPECT_TRUE(locked->GetChild(2)->activeSelf());
  EXPECT_EQ(paint_.of(locked->GetChild(0)).text, "Pumpkin ||");
  EXPECT_EQ(locked->GetComponent<SkinCard>()->NameSkin, "Skin_8");

  struct Case {
    int slot;
    const char* text;
    UiColor color, shadow;
  };
  // One case per state of the button: slot 0 is worn, slot 17 is owned but not worn, and slot 12
  // is not owned. The text goes to the label, the two colours to the button that holds it.
  const Case cases[] = {{0, "Equiped", {110, 145, 30, 255}, {40, 50, 10, 255}},
                        {17, "Equip", {45, 90, 165, 255}, {30, 55, 100, 255}},
                        {12, "Buy in shop", {225, 115, 15, 255}, {115, 60, 10, 255}}};
  for (const Case& c : cases) {
    inv_->SetPreviewSkin(inv_->SkinsPlayer.Slot[c.slot].GetItem<SkinPlayer>());
    EXPECT_EQ(paint_.of(label).text, c.text);
    EXPECT_EQ(paint_.of(frame->GetChild(5)).color, c.color);
    EXPECT_EQ(paint_.of(frame->GetChild(5)).shadow, c.shadow);
  }
  // The frame still shows the skin of the last case, slot 12.
  EXPECT_EQ(paint_.of(frame->GetChild(4)).text, "Grim Reaper");
}

TEST_F(ScreenDrawingTest, BagPreview) {
  GameObject* frame = Tree("BagPreview", 1);
  inv_->PreviewFrameBag_obj = frame;
  inv_->PreviewFrameBag_obj_Text_Name = NewObject("Name");
  inv_->PreviewFrameBag_obj_Text_Count = NewObject("Count");
  // A bag that is not owned is still previewed with its name and size, although it does not become
  // the picked bag. The button then points to the shop; for the owned Bag_5 it offers to equip.
  inv_->SelectBagInFrameByName("Bag_15");
  EXPECT_EQ(paint_.of(inv_->PreviewFrameBag_obj_Text_Name).text, "Bag of 15");
  EXPECT_EQ(paint_.of(inv_->PreviewFrameBag_obj_Text_Count).text, "15");
  EXPECT_EQ(paint_.of(frame->GetChild(0)).text, "Buy in Shop");
  EXPECT_EQ(paint_.of(frame).color, (UiColor{220, 140, 25, 255}));
  EXPECT_EQ(paint_.of(frame).shadow, (UiColor{110, 70, 25, 255}));
  inv_->SelectBagInFrameByName("Bag_5");
  EXPECT_EQ(paint_.of(frame->GetChild(0)).text, "Equip");
  EXPECT_EQ(paint_.of(frame).shadow, (UiColor{30, 55, 100, 255}));
  EXPECT_EQ(log_.Messages(LogLevel::Info),
            (std::vector<std::string>{"Сумка не куплена", "Сумка куплена"}));
}
