// The inventory's drawing through the real widgets: card lists, previews, tower blocks, skins,
// bags, button states and the balance labels, on small screen trees and on the menu's own pages.
#include <functional>

#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "screens/InventoryPainter.h"
#include "screens/UIShadow.h"
#include "screens/UIText.h"
#include "screens/VisualSlot.h"
#include "screens/VisualSlotSkinPlayer.h"
#include "screens/VisualSlotTower.h"
#include "tests/economy/EconomyFixture.h"

using namespace economy_test;
using engine::GameObject;

namespace {

// Serves as input and as expected value, since PictureOf returns the path of the sprite shown.
const char* kPistolIcon = "sprites/weapons/icon_pistol.svg";

// Screen trees of real widgets: an element, a text, a picture.
GameObject* Node(const std::string& name, GameObject* parent = nullptr) {
  // The drawing code and the checks reach children by position through GetChild, so the order in
  // which Node, Words and Pic are called under one parent is the layout under test. Reordering
  // such calls moves a widget to another index.
  GameObject* go = engine::NewObject(name, parent);
  go->AddComponent<engine::RectTransform>();
  return go;
}
GameObject* Words(const std::string& name, GameObject* parent) {
  GameObject* go = Node(name, parent);
  go->AddComponent<engine::Text>();
  return go;
}
GameObject* Pic(const std::string& name, GameObject* parent) {
  GameObject* go = Node(name, parent);
  go->AddComponent<engine::Image>();
  return go;
}
// A button with its label as first child, and its shadow (made before it, so drawn behind).
GameObject* ShadowedButton(const std::string& name, GameObject* parent,
                           GameObject* shadow = nullptr) {
  // Without a given shadow, one is made just before the button, so under an empty parent the
  // shadow is child 0 and the button child 1. A caller passes its own shadow when other children
  // must lie between the two.
  if (!shadow) shadow = Pic(name + "Shadow", parent);
  GameObject* button = Pic(name, parent);
  Words("Label", button);
  button->AddComponent<UIShadow>()->Shadow = shadow->GetComponent<engine::Image>();
  return button;
}
// n texts under one element, for the six stats of a preview.
GameObject* Column(const std::string& name, GameObject* parent, int n) {
  GameObject* go = Node(name, parent);
  for (int i = 0; i < n; ++i) Words(name + std::to_string(i), go);
  return go;
}

// A child without a Text yields "<no text>" instead of being skipped, so positions and the number
// of entries stay comparable with the expected list.
std::vector<std::string> TextsUnder(GameObject* go) {
  std::vector<std::string> out;
  for (GameObject* child : go->children()) out.push_back(TextOf(child));
  return out;
}
// The sprite file an Image shows; "" when it shows none (no sprite, or switched off).
std::string PictureOf(GameObject* go) {
  auto* image = go->GetComponent<engine::Image>();
  if (!image || !image->enabled() || !image->sprite) return "";
  return image->sprite->path();
}
// ColorOf and ShadowOf read the component without a null check, so the object must carry an Image,
// or a UIShadow whose Shadow is set.
engine::Color ColorOf(GameObject* go) { return go->GetComponent<engine::Image>()->color; }
engine::Color ShadowOf(GameObject* go) { return go->GetComponent<UIShadow>()->Shadow->color; }
// Lets the rows state colours as integer channels while the comparison is made on engine colours.
engine::Color C(int r, int g, int b, int a) { return economy_ui::ToColor({r, g, b, a}); }

// Adds a log capture to the menu fixture, so that a test can also require that drawing reported no
// errors, or exactly the one it provoked.
class InventoryDrawTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Must follow the base SetUp, which loads the menu and runs its first frame. Messages from
    // that stage would otherwise count towards the totals the tests check.
    log.Clear();
  }
  engine::LogCapture log;
};

}  // namespace

TEST_F(InventoryDrawTest, WeaponCardsShowTheCatalogAndWhatIsOwned) {
  // The table holds a picture for AllPistol_1 alone, and the fallback picture is emptied below, so
  // the other cards have nothing to show.
  inv->InvImage = {InvImage("AllPistol_1", {kPistolIcon})};
  inv->ImageNotFound = {};
  inv->SlotsUI_AllPistol.clear();
  for (int i = 0; i < 6; ++i) {
    GameObject* card = Pic("Card" + std::to_string(i), nullptr);
    card->AddComponent<VisualSlot>();
    // The card's children are name, picture and cover, at 0, 1 and 2. The name's Text sits on a
    // grandchild here, so the drawing has to search below child 0 to find it.
    Words("Text", Node("Name", card));  // the name widget one level below its child
    Pic("Picture", card);
    Node("Cover", card);
    inv->SlotsUI_AllPistol.push_back(card);
  }
  // The index counts from 0, so 3 opens AllPistol_4, the "Glock 17" of card 3. It has to happen
  // before ChangeTab, which draws the ownership as it then stands.
  ASSERT_TRUE(inv->OpenWeaponByTypeAndIndexInShop("Pistol", 3));
  inv->ChangeTab("AllPistol");

  struct Row {
    int card;
    const char* name;
    const char* picture;
    bool covered;
  };
  // The rows cover an owned weapon with a picture, an owned one without, and two locked ones,
  // which keep their cover.
  for (const Row& r : {Row{0, "P2000", kPistolIcon, false}, Row{3, "Glock 17", "", false},
                       Row{4, "Rhino 60DS", "", true}, Row{5, "USP-S", "", true}}) {
    SCOPED_TRACE(r.name);
    GameObject* card = inv->SlotsUI_AllPistol[r.card];
    EXPECT_EQ(TextOf(card->GetChild(0)->GetChild(0)), r.name);
    EXPECT_EQ(PictureOf(card->GetChild(1)), r.picture) << "a picture not in the table shows none";
    EXPECT_EQ(card->GetChild(2)->activeSelf(), r.covered);
    EXPECT_EQ(card->GetComponent<VisualSlot>()->NameItem,
              "AllPistol_" + std::to_string(r.card + 1));
  }
  // A weapon absent from the picture table is a normal case and must not be logged as an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // A loadout list: the empty slots show the empty card's picture and no name.
  inv->EmptySpriteSlot = {kPistolIcon};
  inv->SlotsUI_GameMode_Wave.clear();
  for (int i = 0; i < 5; ++i) {
    // These cards have the Text directly on child 0 and no VisualSlot, unlike the pistol cards
    // above, so the same drawing is tried on a second layout.
    GameObject* card = Node("Loadout" + std::to_string(i));
    Words("Name", card);
    Pic("Picture", card);
    inv->SlotsUI_GameMode_Wave.push_back(card);
  }
  inv->UpdateUIWeaponWave();
  EXPECT_EQ(TextOf(inv->SlotsUI_GameMode_Wave[2]->GetChild(0)), "UMP45");
  // Slot 3 holds no weapon on a new account. Its name must be written as empty text, and its
  // picture comes from EmptySpriteSlot.
  EXPECT_EQ(TextOf(inv->SlotsUI_GameMode_Wave[3]->GetChild(0)), "");
  EXPECT_EQ(PictureOf(inv->SlotsUI_GameMode_Wave[3]->GetChild(1)), kPistolIcon);
}

TEST_F(InventoryDrawTest, WeaponPreviewTextsAndButtonColours) {
  // The preview is read by position: picture 0, captions 1, name 2, stats 3. The captions node is
  // a bare placeholder that keeps the later indices right.
  GameObject* frame = Node("Preview");
  Pic("Picture", frame);
  Node("Captions", frame);
  Words("Name", frame);
  Column("Stats", frame, 6);
  GameObject* button = ShadowedButton("Pick", Node("Buttons"));
  inv->PreviewFrame_obj = frame;
  inv->BtnPickWeapon = button;
  inv->InvImage = {InvImage("AllPistol_1", {kPistolIcon})};

  struct Row {
    const char* type;
    int index;
    const char* name;
    std::vector<std::string> stats;
    const char* action;
    engine::Color color, shadow;
  };
  // The first weapon is locked and the second owned, which gives both button states. The pistol
  // comes last because the picture check after the loop sees what the final tap left, and only
  // AllPistol_1 has a picture.
  const Row rows[] = {
      {"Shotgun",
       2,
       "Fabarm S.A.T. 8 Pro",
       {"75", "0.5/s", "21", "140", "2.25s", "9"},
       "Found in\n Survival & Chests",
       C(225, 115, 15, 255),
       C(115, 60, 10, 255)},
      {"Pistol",
       0,
       "P2000",
       {"12", "0.5/s", "5", "35", "1s", "6"},
       "Equip",
       C(45, 90, 165, 255),
       C(30, 55, 100, 255)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The way a player gets there: a tap on the weapon's card.
    GameObject* card = Node("Card");
    auto* slot = card->AddComponent<VisualSlot>();
    // The "x" passed here differs from the expected name, so the name found in the preview cannot
    // have come from that argument.
    slot->ShowWeapon(inv, "x", *inv->WeaponByTypeAndIndexInShop(r.type, r.index));
    slot->ClickButton();
    EXPECT_EQ(TextOf(frame->GetChild(2)), r.name);
    EXPECT_EQ(TextsUnder(frame->GetChild(3)), r.stats);
    EXPECT_EQ(TextOf(button->GetChild(0)), r.action);
    EXPECT_EQ(ColorOf(button), r.color);
    EXPECT_EQ(ShadowOf(button), r.shadow);
  }
  EXPECT_EQ(PictureOf(frame->GetChild(0)), kPistolIcon);

  // Placing the picked weapon makes the accept button whole again, group or not.
  GameObject* accept = Node("Accept");
  inv->BtnAcceptWeapon = accept;
  inv->PutPickedItemInSlotDefenseBase(4);
  // AlphaOf returns -1 for an object without a CanvasGroup, and the accept node was made without
  // one, so 1 proves that the call added the group.
  EXPECT_EQ(AlphaOf(accept), 1.0f);
  EXPECT_TRUE(UsableOf(accept));
  auto* group = accept->GetComponent<engine::CanvasGroup>();
  // Now the group exists and is dimmed and unusable. The second placement must restore that same
  // group to full alpha and make it interactable again.
  group->alpha = 0.5f;
  group->interactable = false;
  inv->PutPickedItemInSlotDefenseBase(4);
  EXPECT_EQ(AlphaOf(accept), 1.0f);
  EXPECT_TRUE(UsableOf(accept));
}

TEST_F(InventoryDrawTest, TowerBlocksAndTheThreeTowerPreviews) {
  // Tower numbers count from 0 with six names to a class, so 13 is 2 * 6 + 1, the second name of
  // the third class.
  inv->TestBuyTowers(13);  // "T3_2", beside the two "T1_1" of a new account
  GameObject* low = Node("Low");
  GameObject* range = Node("Range");
  for (GameObject* block : {low, range})
    for (int i = 0; i < 4; ++i) {
      GameObject* card = Pic("Card" + std::to_string(i), block);
      card->AddComponent<VisualSlotTower>();
      Node("Badge", card);
      Pic("Picture", card);
    }
  inv->SlotsUI_TowerLow = low;
  inv->SlotsUI_TowerRange = range;
  inv->DrawAllTower();
  // Collects the names of active cards in order; a hidden card is left out whatever tower it still
  // holds.
  auto shown = [](GameObject* block) {
    std::vector<std::string> names;
    for (GameObject* card : block->children())
      if (card->activeSelf())
        names.push_back(card->GetComponent<VisualSlotTower>()->TowerSaved.NameTower);
    return names;
  };
  EXPECT_EQ(shown(low), (std::vector<std::string>{"T1_1", "T1_1"}));
  EXPECT_EQ(shown(range), (std::vector<std::string>{"T3_2"}));

  GameObject* owned = Node("Owned");  // picture, captions, name, stats
  Pic("Picture", owned);
  Node("Captions", owned);
  Words("Name", owned);
  Column("Stats", owned, 6);
  GameObject* shop = Node("Shop");  // title, captions, picture, name, stats
  // The three frames order their children differently: the name is child 2 in the owned frame but
  // child 3 in the shop and ammunition frames. The rows carry that index.
  Words("Title", shop);
  Node("Captions", shop);
  Pic("Picture", shop);
  Words("Name", shop);
  Column("Stats", shop, 6);
  GameObject* ammo = Node("Ammo");  // title, stand, picture, name, description
  Words("Title", ammo);
  Pic("Stand", ammo);
  Pic("Picture", ammo);
  Words("Name", ammo);
  Words("Description", ammo);
  inv->PreviewFrameTower_obj = owned;
  inv->PreviewFrameTowerShop_obj = shop;
  inv->PreviewFrameAmmoTower_obj = ammo;

  struct Row {
    const char* what;
    // Each row opens its preview in its own way, by a card tap or by a direct call. The lambdas
    // capture by reference, which holds because they run inside this test.
    std::function<void()> open;
    GameObject* frame;
    size_t name;  // child of the name text; the stats or the description come next
    const char* shown;
    std::vector<std::string> texts;
  };
  const Row rows[] = {
      {"tap on an owned tower's card",
       [&] { range->GetChild(0)->GetComponent<VisualSlotTower>()->ClickButton(); },
       owned,
       2,
       "Longbow",
       {"Long range", "Infinity \u221e", "From Ammo", "1/s", "300", "2"}},
      {"store tower 5",
       [&] { inv->SetPreviewTowerInShop(5); },
       shop,
       3,
       "Bulwark",
       {"Light", "200", "From Ammo", "0.45/s", "150", "1"}},
      {"ammunition 5",
       [&] { inv->SetPreviewAmmoTower(5); },
       ammo,
       3,
       "Blast rounds",
       {"When hitting an enemy, deals 70 damage and 70 nearby enemies"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.open();
    // The child after the name is a column of six texts in the tower frames but a single Text in
    // the ammunition frame, so the check below wraps the latter in a list of one.
    GameObject* texts = r.frame->GetChild(r.name + 1);
    EXPECT_EQ(TextOf(r.frame->GetChild(r.name)), r.shown);
    EXPECT_EQ(r.frame == ammo ? std::vector<std::string>{TextOf(texts)} : TextsUnder(texts),
              r.texts);
  }
}

TEST_F(InventoryDrawTest, SkinCardsAndTheSkinPreview) {
  inv->SlotsUI_SkinsPlayer.clear();
  // One card for each of Skin_0 to Skin_22, so that the card index equals the number in the skin's
  // name.
  for (int i = 0; i < 23; ++i) {
    GameObject* card = Pic("Skin" + std::to_string(i), nullptr);
    card->AddComponent<VisualSlotSkinPlayer>();
    Words("Name", card);
    Pic("Picture", card);
    Pic("Lock", card);
    inv->SlotsUI_SkinsPlayer.push_back(card);
  }
  GameObject* frame = Node("SkinPreview");
  Words("Title", frame);
  Pic("Stand", frame);
  Pic("Picture", frame);
  // Created ahead of the name to take child 3. The name is then child 4 and the button child 5,
  // the positions read below.
  GameObject* shadow = Pic("ActionShadow", frame);
  Words("Name", frame);
  GameObject* button = ShadowedButton("Action", frame, shadow);  // the sixth child
  inv->PreviewFrameSkinPlayer_obj = frame;

  // Fills the cards and also draws the preview of the worn skin, which is why the frame shows
  // "Default" before any card is tapped.
  inv->UpdateUISkinPlayer();
  struct Card {
    int k;
    const char* name;
    bool locked;
    engine::Color color;
  };
  // Skins 7 and 8 lie on either side of ownership for a new account: an owned card is tinted blue
  // with its lock hidden, a locked card stays white.
  for (const Card& c : {Card{0, "Default", false, C(0, 120, 255, 250)},
                        Card{7, "Pumpkin", false, C(0, 120, 255, 250)},
                        Card{8, "Pumpkin ||", true, engine::Color::White()}}) {
    SCOPED_TRACE(c.name);
    GameObject* card = inv->SlotsUI_SkinsPlayer[c.k];
    EXPECT_EQ(TextOf(card->GetChild(0)), c.name);
    EXPECT_EQ(card->GetChild(2)->activeSelf(), c.locked);
    EXPECT_EQ(ColorOf(card), c.color);
    EXPECT_EQ(ColorOf(card->GetChild(1)), engine::Color::White()) << "the picture keeps its colour";
  }
  EXPECT_EQ(TextOf(frame->GetChild(4)), "Default") << "the worn skin is previewed";

  struct Preview {
    int k;
    const char* action;
    engine::Color color, shadow;
  };
  // Covers the three button states: not owned, owned but not worn, and worn. Skin 0 still reads
  // "Equiped" after the two other taps, so a preview alone does not change the worn skin.
  for (const Preview& p : {Preview{3, "Buy in shop", C(225, 115, 15, 255), C(115, 60, 10, 255)},
                           Preview{7, "Equip", C(45, 90, 165, 255), C(30, 55, 100, 255)},
                           Preview{0, "Equiped", C(110, 145, 30, 255), C(40, 50, 10, 255)}}) {
    SCOPED_TRACE(p.k);
    inv->SlotsUI_SkinsPlayer[p.k]->GetComponent<VisualSlotSkinPlayer>()->OnClick();
    EXPECT_EQ(TextOf(frame->GetChild(4)), TextOf(inv->SlotsUI_SkinsPlayer[p.k]->GetChild(0)));
    EXPECT_EQ(TextOf(button->GetChild(0)), p.action);
    EXPECT_EQ(ColorOf(button), p.color);
    EXPECT_EQ(ShadowOf(button), p.shadow);
  }

  // The loop ended on skin 0, so skin 7 has to be previewed again; PickSkinFromFrame equips
  // whatever the frame shows.
  inv->SlotsUI_SkinsPlayer[7]->GetComponent<VisualSlotSkinPlayer>()->OnClick();
  inv->PickSkinFromFrame();
  EXPECT_EQ(TextOf(button->GetChild(0)), "Equiped");
  // Checks the stored choice as well as the label, since the text could change without the skin
  // being put on.
  EXPECT_EQ(inv->SkinsPlayerOnPlayer.Slot[0].GetItem<SkinPlayer>().NameSkin, "Skin_7");
}

TEST_F(InventoryDrawTest, BagPreviewTextsAndColours) {
  // The bag frame is itself the button: its label is child 0 and its own Image takes the colour.
  // Name and count are separate objects handed over through their own fields.
  GameObject* frame = ShadowedButton("Bag", Node("BagPage"));
  GameObject* name = Words("Name", nullptr);
  GameObject* count = Words("Count", nullptr);
  inv->PreviewFrameBag_obj = frame;
  inv->PreviewFrameBag_obj_Text_Name = name;
  inv->PreviewFrameBag_obj_Text_Count = count;
  struct Row {
    const char* bag;
    const char* shown;
    const char* count;
    const char* action;
    engine::Color color, shadow;
  };
  // A new account owns Bag_5 but not Bag_30, so the two rows give the equip and the shop state.
  for (const Row& r :
       {Row{"Bag_30", "Bag of 30", "30", "Buy in Shop", C(220, 140, 25, 255), C(110, 70, 25, 255)},
        Row{"Bag_5", "Bag of 5", "5", "Equip", C(45, 90, 165, 255), C(30, 55, 100, 255)}}) {
    SCOPED_TRACE(r.bag);
    inv->SelectBagInFrameByName(r.bag);
    EXPECT_EQ(TextOf(name), r.shown);
    EXPECT_EQ(TextOf(count), r.count);
    EXPECT_EQ(TextOf(frame->GetChild(0)), r.action);
    EXPECT_EQ(ColorOf(frame), r.color);
    EXPECT_EQ(ShadowOf(frame), r.shadow);
  }
}

TEST_F(InventoryDrawTest, BalanceLabelsFollowTheCurrencyOperations) {
  auto* labels = engine::FindObjectOfType<UIText>();
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(DataUser::BalanceLabels(), labels) << "the account found the menu's labels";
  EXPECT_EQ(TextOf(labels->TCoinZoded), "275") << "shown at the first frame";
  EXPECT_EQ(TextOf(labels->TCoinRuby), "0");
  EXPECT_EQ(TextOf(labels->TCoinCandy), "0");

  // Pairs a balance operation with a pointer to the UIText member it must refresh, so one loop can
  // check the three currencies.
  struct Row {
    void (*operation)(int);
    int value;
    engine::Ref<GameObject> UIText::*label;
    const char* shown;
  };
  // Order matters, as balances carry over from row to row: Zoded goes 275 + 25 = 300, then 300 -
  // 300 = 0. Ruby goes 15 - 20 = -5, which shows that a subtraction is not stopped at zero.
  const Row rows[] = {
      {DataUser::AddCoinZoded, 25, &UIText::TCoinZoded, "300"},
      {DataUser::MinusCoinZoded, 300, &UIText::TCoinZoded, "0"},
      {DataUser::AddCoinRuby, 15, &UIText::TCoinRuby, "15"},
      {DataUser::MinusCoinRuby, 20, &UIText::TCoinRuby, "-5"},
      {DataUser::AddCoinCandy, 3, &UIText::TCoinCandy, "3"},
      {DataUser::MinusCoinCandy, 1, &UIText::TCoinCandy, "2"},
  };
  for (const Row& r : rows) {
    r.operation(r.value);
    EXPECT_EQ(TextOf(labels->*r.label), r.shown);
  }
  EXPECT_EQ(TextOf(labels->TCoinZoded), "0") << "each operation refreshes only its own label";
}

// The menu's own pages take every drawing, and their buttons reach the inventory.
TEST_F(InventoryDrawTest, MenuPagesDrawThroughTheirButtons) {
  // Runs the button's click handlers as a tap would. A failed ASSERT inside the lambda leaves the
  // lambda only, and the test goes on.
  auto press = [](GameObject* go) {
    ASSERT_NE(go, nullptr);
    go->GetComponent<engine::Button>()->onClick.Invoke();
  };
  GameObject* pages = engine::Find("Inventory");
  ASSERT_NE(pages, nullptr);
  press(pages->FindChild("Weapons/AllRifle/Tab"));
  EXPECT_EQ(TextOf(inv->SlotsUI_AllRifle[0]->GetChild(0)), "UMP45");
  // A new account owns the first rifle but not the second, so the cover is off on card 0 and on
  // for card 1.
  EXPECT_FALSE(inv->SlotsUI_AllRifle[0]->GetChild(2)->activeSelf());
  EXPECT_TRUE(inv->SlotsUI_AllRifle[1]->GetChild(2)->activeSelf());
  EXPECT_EQ(PictureOf(inv->SlotsUI_AllRifle[0]->GetChild(1)), "sprites/weapons/icon_rifle.svg");
  press(inv->SlotsUI_AllRifle[4]);
  EXPECT_EQ(TextOf(inv->PreviewFrame_obj->GetChild(2)), "AK-103");
  EXPECT_EQ(TextOf(inv->BtnPickWeapon->GetChild(0)), "Found in\n Survival & Chests");

  inv->DrawAllTower();
  inv->DrawAllTowerInStartMenuGameModeDefenseBase();
  // The inventory page and the pre-game page draw the same two T1_1 towers into separate blocks,
  // so both must show two active cards.
  for (GameObject* block : {inv->SlotsUI_TowerLow.get(), inv->SlotsUI_PreGame_TowerLow.get()}) {
    int cards = 0;
    for (GameObject* card : block->children()) cards += card->activeSelf();
    EXPECT_EQ(cards, 2);
  }
  press(inv->SlotsUI_TowerLow->GetChild(1));
  EXPECT_EQ(TextOf(inv->PreviewFrameTower_obj->GetChild(2)), "Sentry");
  press(pages->FindChild("TowerShop/T2_4"));
  // Reads the last of the six stats, which also requires the menu's own stats column to hold at
  // least six texts.
  EXPECT_EQ(TextsUnder(inv->PreviewFrameTowerShop_obj->GetChild(4))[5], "1");
  press(pages->FindChild("AmmoShop/DMG_Poison"));
  EXPECT_EQ(TextOf(inv->PreviewFrameAmmoTower_obj->GetChild(3)), "Poison rounds");

  inv->UpdateUISkinPlayer();
  press(inv->SlotsUI_SkinsPlayer[17]);
  EXPECT_EQ(TextOf(inv->PreviewFrameSkinPlayer_obj->GetChild(4)), "Demon");
  // Child 5 is the action button, as in the hand-built skin preview. Pressing it equips the skin
  // just previewed, and its label must follow at once.
  press(inv->PreviewFrameSkinPlayer_obj->GetChild(5));
  EXPECT_EQ(TextOf(inv->PreviewFrameSkinPlayer_obj->GetChild(5)->GetChild(0)), "Equiped");

  press(pages->FindChild("Bags/Bag_5"));
  EXPECT_EQ(TextOf(inv->PreviewFrameBag_obj->GetChild(0)), "Equip");

  inv->UpdateUIWeaponDefenseBase();
  EXPECT_EQ(TextOf(inv->SlotsUI_GameMode_DefenseBase[1]->GetChild(0)), "P2000");
  // Checked at the end so that it covers the drawing and button presses above; a widget missing
  // from the menu's own pages could show up here as a logged message.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(InventoryDrawTest, PainterOnObjectsWithoutTheWidget) {
  economy_ui::InventoryPainter paint;
  GameObject* bare = Node("Bare");
  Pic("Inner", bare);
  // The object has no Text, Image or UIShadow, so these three calls must do nothing: no component
  // is added and the child's colour is untouched.
  paint.SetText(*bare, "x");
  paint.SetColor(*bare, {1, 2, 3, 4});
  paint.SetShadowColor(*bare, {1, 2, 3, 4});
  EXPECT_EQ(bare->GetComponent<engine::Text>(), nullptr);
  EXPECT_EQ(ColorOf(bare->GetChild(0)), engine::Color::White()) << "colour stays on the object";

  // Unlike a colour, a picture does reach the child's Image. A file that cannot be loaded switches
  // that Image off and logs one error naming the file.
  paint.SetPicture(*bare, {"sprites/no-such-picture.svg"});
  EXPECT_FALSE(bare->GetChild(0)->GetComponent<engine::Image>()->enabled());
  const auto errors = log.Messages(engine::LogLevel::Error);
  // Asserted, not merely expected, because the next line reads the first element.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no-such-picture.svg"), std::string::npos) << errors[0];
  // A valid picture must switch the Image on again, since PictureOf returns an empty string for a
  // disabled one.
  paint.SetPicture(*bare, {kPistolIcon});
  EXPECT_EQ(PictureOf(bare->GetChild(0)), kPistolIcon);

  // A shadow follows its button: hidden with it, and laid out under it.
  GameObject* button = ShadowedButton("Button", Node("Row"));
  GameObject* shadow = button->parent()->GetChild(0);
  button->GetComponent<engine::RectTransform>()->anchoredPosition = {40, 10};
  // The shadow's position is brought up to date during a frame, so one step is needed before
  // reading it. From (40, 10) it lands at (40, 2), the same x and 8 units lower.
  engine::Runtime::Get().Step();
  EXPECT_EQ(shadow->GetComponent<engine::RectTransform>()->anchoredPosition,
            engine::Vector2(40, 2));
  // No step follows here: hiding and showing must reach the shadow immediately, not with the next
  // frame.
  button->SetActive(false);
  EXPECT_FALSE(shadow->activeSelf());
  button->SetActive(true);
  EXPECT_TRUE(shadow->activeSelf());
}
