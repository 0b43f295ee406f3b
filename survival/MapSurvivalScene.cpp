/*
 * Builds the survival round in code: templates and map types are registered first, then objects
 * are created and joined by writing references into each other's fields. The order matters, since
 * later steps take pointers from earlier ones: the spawner needs the loaded map, the bag needs the
 * account's components, and the exit needs the end screen. Button and hook callbacks hold an
 * engine::Ref and test it on use, so they do nothing once their target is gone. At the end, hooks
 * on UIGameEnd::Survival let the end screen place the player again and relock the escape.
 */
#include "survival/MapSurvivalScene.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "combat/CombatTemplates.h"
#include "combat/FactoryEnemy.h"
#include "combat/Player.h"
#include "combat/PlayerTemplates.h"
#include "economy/GiveLootSystem.h"
#include "economy/LootBoxSystem.h"
#include "economy/LootPictures.h"
#include "foundation/InputController.h"
#include "foundation/LM.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/maps/TiledMap.h"
#include "platform/render/Camera.h"
#include "platform/render/Selectable.h"
#include "platform/render/UIFactory.h"
#include "screens/round/RoundHints.h"
#include "screens/round/RoundScreens.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIGameEnd.h"
#include "survival/AreaSurvival.h"
#include "survival/ChestController.h"
#include "survival/ExitSurvival.h"
#include "survival/SpawnPlayer_Survival.h"
#include "survival/SpawnSurvival.h"
#include "survival/SurvivalGameBag.h"
#include "survival/SurvivalMapTypes.h"
#include "survival/SurvivalSetFallback.h"
#include "survival/VisualLootSlot.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using engine::ui::RectOf;
using engine::ui::Theme;
using namespace round_ui;

namespace {

constexpr float kEscapeLock = 45;  // seconds the escape stays locked after a relive

// The scene objects made for the map objects of a type, by a property's value.
std::vector<std::pair<GameObject*, std::string>> MapObjects(const engine::TiledMap& map,
                                                            GameObject* root,
                                                            const std::string& type,
                                                            const std::string& key) {
  std::vector<std::pair<GameObject*, std::string>> out;
  for (const engine::MapObject* o : map.ObjectsOfType(type)) {
    // The lookup path is layer plus name, so an object "A" in layer "Spawns" is sought as
    // "Spawns/A". Renaming either in the map must keep that path matching the scene object.
    // Objects with no match are left out, and a null root gives an empty result.
    GameObject* go = root ? root->FindChild(o->layer + "/" + o->name) : nullptr;
    if (go) out.emplace_back(go, o->GetString(key));
  }
  return out;
}

void FillSpawner(SpawnSurvival& spawner, const engine::TiledMap& map, GameObject* root) {
  for (auto& [go, group] : MapObjects(map, root, "SurvivalSpawn", "Group")) {
    // Group names are compared exactly, including case. Any other value gives a null list, and the
    // point is logged and left out instead of landing in a wrong difficulty.
    std::vector<engine::Ref<GameObject>>* points = group == "SoEasy"   ? &spawner.SpawnPoints_SoEasy
                                                   : group == "Easy"   ? &spawner.SpawnPoints_Easy
                                                   : group == "Normal" ? &spawner.SpawnPoints_Normal
                                                   : group == "Medium" ? &spawner.SpawnPoints_Medium
                                                   : group == "Hard"   ? &spawner.SpawnPoints_Hard
                                                   : group == "VeryHard"
                                                       ? &spawner.SpawnPoints_VeryHard
                                                       : nullptr;
    if (points)
      points->emplace_back(go);
    else
      engine::Log::Error("MapSurvival: spawn point " + go->name + " has no group \"" + group +
                         "\"");
  }
}

// A row of loot places in a panel; chest places take presses.
std::vector<engine::Ref<VisualLootSlot>> LootPlaces(GameObject* parent, const std::string& name,
                                                    int count, int columns, Vector2 origin,
                                                    ChestController* chests, float size = 96) {
  std::vector<engine::Ref<VisualLootSlot>> out;
  // The gap is a twelfth of the size: places of 96 sit 104 apart, and places of 48 sit 52 apart.
  const float step = size + size / 12;
  for (int i = 0; i < count; ++i) {
    engine::Button* b = engine::ui::CreateButton(parent, name + std::to_string(i), "");
    // Places fill row by row from the top left, with y falling as rows go down. With 10 columns
    // and size 96, place 13 is in column 3 of row 1, so it sits 312 right of and 104 below the
    // origin.
    RectOf(b->gameObject())
        ->Place({0, 1}, {size, size},
                {origin.x + (i % columns) * step, origin.y - (i / columns) * step});
    b->gameObject()->GetComponent<engine::Image>()->color = Color::Hex(0x2a3430);
    engine::Image* pic = engine::ui::CreateImage(b->gameObject(), "Picture", Color::White());
    pic->preserveAspect = true;
    RectOf(pic->gameObject())->Stretch(size / 8, size / 8, size / 8, size / 8);
    auto* slot = b->gameObject()->AddComponent<VisualLootSlot>();
    slot->ImageComponent = pic;
    slot->EmptySlotBG = engine::PictureRef{"sprites/menu/unknown.svg"};
    // The index equals the slot's position in the returned list, so a pressed slot can be matched
    // to its entry. Keep the two in step if places are ever added or reordered.
    slot->IndexSlotInUi = i;
    // A null controller marks a display-only row: the bag rows pass null and never get Clickable
    // set here.
    if (chests) {
      slot->ChestController = chests;
      slot->Clickable = true;
    }
    out.emplace_back(slot);
  }
  return out;
}

// The chest panel: the open chest's entries above the bag's places, and a close button.
void BuildChestPanel(GameObject* overlays, ChestController& chests, SurvivalGameBag& bag) {
  // Modal hands back two objects: the content goes under p, while the returned shade is what gets
  // shown and hidden, so the backdrop and the panel go together.
  GameObject* p = nullptr;
  GameObject* shade = Modal(overlays, "UIBag", {1240, 700}, &p);
  Label(p, "Title", "Chest", {0.5f, 1}, {1100, 60}, {0, -16}, 42);
  Label(p, "Hint", "Tap what goes into your bag", {0.5f, 1}, {1100, 44}, {0, -70}, 28)->color =
      Theme::Muted();
  // Eight places in eight columns make one row, 7 * 104 + 96 = 824 wide. Passing the controller is
  // what makes these places take presses.
  chests.VisualLootSlot = LootPlaces(p, "ChestPlace", 8, 8, {210, -130}, &chests);
  Label(p, "BagCaption", "Bag", {0, 1}, {200, 50}, {140, -270}, 34, TextAnchor::MiddleLeft);
  chests.BagVisualLootSlot = LootPlaces(p, "BagPlace", 30, 10, {100, -330}, nullptr);
  engine::Ref<ChestController> ref(&chests);
  Button(p, "Close", "Close", {0.5f, 0}, {260, 80}, {0, 24})->onClick.AddListener([ref] {
    if (ChestController* c = ref.get()) c->CloseUIBag();
  });
  // The controller shows and hides the panel through this reference, so it has to be the shade and
  // not the inner panel.
  chests.UIBag = shade;
  shade->SetActive(false);
  (void)bag;
}

// The bag as the display shows it during the round (paused while open).
void BuildBagPanel(GameObject* overlays, UIGame& hud, SurvivalGameBag& bag) {
  GameObject* p = nullptr;
  GameObject* shade = Modal(overlays, "BGBag_Game", {1160, 520}, &p);
  bag.BagTitle = Label(p, "Title", "Your bag", {0.5f, 1}, {1000, 60}, {0, -16}, 42)->gameObject();
  // Thirty places in ten columns make three rows. They end 404 below the panel's top (100 + 2 *
  // 104 + 96), which leaves room for the close button in a panel 520 high.
  bag.BugVisualLootSlot = LootPlaces(p, "Place", 30, 10, {60, -100}, nullptr);
  engine::Ref<UIGame> ref(&hud);
  Button(p, "Close", "Close", {0.5f, 0}, {260, 80}, {0, 24})->onClick.AddListener([ref] {
    if (UIGame* h = ref.get()) h->CloseBag_Game();
  });
  // OpenBag_Game and CloseBag_Game belong to the display, so the panel is handed to it, while the
  // bag keeps the places it draws into.
  hud.BGBag_Game = shade;
  shade->SetActive(false);
}

UIGame* BuildSurvivalHud(GameObject* canvas, const Sticks& sticks) {
  UIGame* hud = BuildRoundHud(canvas, sticks);
  GameObject* root = hud->gameObject();
  hud->TKill = Counter(root, "TKill", "Kills", 0);
  hud->TCoin_Zoded = Counter(root, "TCoin_Zoded", "Zoded", 1);
  hud->TCoin_Ruby = Counter(root, "TCoin_Ruby", "Ruby", 2);
  hud->TCoin_Candy = Counter(root, "TCoin_Candy", "Candy", 3);
  hud->CurrentArea = Label(root, "CurrentArea", "", {0.5f, 1}, {500, 70}, {0, -kEdge}, 40);
  hud->CurrentArea->color = Theme::Accent();

  // The escape: locked (its cover with a countdown) for the first minute.
  // In the right column under the pause button and the bag, clear of the aim stick.
  engine::Button* escape = EdgeButton(root, "Escape", "Escape", 2);
  // The button starts disabled to match the cover drawn over it. The two are separate states and
  // have to be changed together, as the LockEscape hook does.
  escape->interactable = false;
  // The cover has to stay a direct child of the button, because the LockEscape hook finds the
  // button to disable through the cover's parent.
  engine::Image* cover =
      engine::ui::CreateImage(escape->gameObject(), "BGUnlock", Color::Hex(0x1b2220, 0.96f));
  cover->cornerRadius = 16;
  RectOf(cover->gameObject())->Stretch();
  hud->BGUnlock = cover->gameObject();
  hud->BGUnlockTime = Label(cover->gameObject(), "BGUnlockTime", "", {0.5f, 0.5f},
                            {kEdgeButtonWidth, 100}, {0, 0}, 40);
  return hud;
}

}  // namespace

void BuildMapSurvivalScene() {
  // Registration comes before any object is made, so that the map load and later creation by
  // template name find their builders.
  RegisterPlayerTemplates();
  CombatTemplates::RegisterAll();
  RegisterSurvivalMapTypes();
  RegisterSurvivalExitTemplate();

  // The scope stays open until the function returns. SpawnPlayer_Survival::Awake reads the player
  // and the place lists, which are filled only after its AddComponent, so the build relies on
  // Awake not running before those fields are set.
  engine::BuildScope build;
  GameObject* setup = engine::NewObject("SetupGame");
  setup->AddComponent<SetupGame>();
  setup->AddComponent<SurvivalSetFallback>();

  // The loot table the chests draw from, and the grant catalog the bag pays out through.
  GameObject* loot = engine::NewObject("Loot");
  auto* lootBoxes = loot->AddComponent<LootBoxSystem>();
  const auto& table = LootBoxSystem::Table();
  // Pictures run parallel to the loot table: ImgLoot[k] belongs to table entry k, so both need the
  // same length and order.
  lootBoxes->ImgLoot.resize(table.size());
  for (size_t k = 0; k < table.size(); ++k) lootBoxes->ImgLoot[k] = LootPicture(table[k].name);

  RoundMap level = LoadRoundMap("MapSurvival", "PlayerSpawn", {1600, 1600});
  // The map is optional. Without one the scene is still built, but the spawner and the player's
  // start zones get no places.
  const std::optional<engine::TiledMap>& map = level.map;
  GameObject* root = level.root;

  RoundBase base = BuildRoundBase(level.start, Color::Hex(0x4d6b3c));
  GameObject* canvas = base.canvas;
  const Sticks& sticks = base.sticks;
  PlayerRound& round = base.round;
  if (round.hero) round.hero->AddComponent<AreaSurvival>();
  // The account may already carry a GiveLootSystem, and a second one is not added. This has to
  // happen before the bag picks the component up from the account below.
  if (round.account && !round.account->GetComponent<GiveLootSystem>())
    round.account->AddComponent<GiveLootSystem>();
  engine::NewObject("InputController")->AddComponent<InputController>();

  FactoryEnemy* factory = BuildFactory();
  auto* spawner = factory->gameObject()->AddComponent<SpawnSurvival>();
  if (map) FillSpawner(*spawner, *map, root);

  // The player's start: a zone drawn at creation, the notice under the display's top.
  GameObject* placer = engine::NewObject("SpawnPlayer");
  auto* spawnPlayer = placer->AddComponent<SpawnPlayer_Survival>();
  spawnPlayer->Player = round.hero;
  if (map)
    for (auto& [go, zone] : MapObjects(*map, root, "PlayerSpawn", "Zone")) {
      // Any zone value other than "Hard" or "Normal", a missing one included, counts as Easy.
      // Unlike the enemy groups, an unknown value is not logged.
      auto& places = zone == "Hard"     ? spawnPlayer->Spawn_Hard
                     : zone == "Normal" ? spawnPlayer->Spawn_Normal
                                        : spawnPlayer->Spawn_Easy;
      places.emplace_back(go);
    }

  UIGame* hud = BuildSurvivalHud(canvas, sticks);
  engine::Text* notice =
      Label(hud->gameObject(), "UITextSpawnInArea", "", {0.5f, 0.5f}, {1200, 90}, {0, 200}, 46);
  notice->color = Theme::Accent();
  spawnPlayer->UITextSpawnInArea = notice;

  GameObject* overlays = engine::ui::CreateCanvas("Overlays", 5);
  GameObject* chestsObject = engine::NewObject("ChestController");
  auto* bag = chestsObject->AddComponent<SurvivalGameBag>();
  // Without an account these two references are not set here, and the bag is still created so that
  // the panels have something to draw from.
  if (round.account) {
    bag->InventoryController = round.account->GetComponent<InventoryController>();
    bag->GiveLootSystem = round.account->GetComponent<GiveLootSystem>();
  }
  auto* chests = chestsObject->AddComponent<ChestController>();
  // Set by hand, so the controller does not have to search the scene for them.
  chests->SurvivalGameBag = bag;
  chests->LootBoxSystem = lootBoxes;
  BuildBagPanel(overlays, *hud, *bag);
  // The bag button opens the bag as it stands (the display only shows and hides the panel).
  EdgeButton(hud->gameObject(), "OpenBag", "Bag", 1)
      ->onClick.AddListener(
          [ref = engine::Ref<UIGame>(hud), bagRef = engine::Ref<SurvivalGameBag>(bag)] {
            if (SurvivalGameBag* b = bagRef.get()) b->DrawBagUI();
            if (UIGame* h = ref.get()) h->OpenBag_Game();
          });
  BuildChestPanel(overlays, *chests, *bag);

  UIGameEnd* end = BuildRoundEnd(overlays, [](UIGameEnd& e) { e.LoadMap_Survival(); });
  BuildPause(overlays, hud, end);
  // The exit shares the end screen's object because its Awake looks for UIGameEnd there.
  auto* exit = end->gameObject()->AddComponent<ExitSurvival>();
  // The first round's exit hint: the line over the bar's row, the arrow to the exit zone.
  RoundHints::AddTo(hud->gameObject(), canvas)->ExitZone = [ref = engine::Ref<ExitSurvival>(exit)] {
    ExitSurvival* x = ref.get();
    // The arrow has a target only while an exit is running. After a reset the flag is false, so
    // the hidden old zone is not pointed at although Space still refers to it.
    return x && x->StartExitSurival ? x->Space.get() : nullptr;
  };
  // The escape button starts the exit; the relive offer and the bag show on the end screen.
  if (GameObject* escape = hud->gameObject()->FindChild("Escape"))
    escape->GetComponent<engine::Button>()->onClick.AddListener(
        [ref = engine::Ref<ExitSurvival>(exit)] {
          if (ExitSurvival* x = ref.get()) x->StartExit();
        });
  if (end->BGEnd) {
    // The relive and double-coins offers above the panel (its rows fill it); watching an
    // advertisement is what pays them.
    if (end->BtnRelive) engine::Destroy(end->BtnRelive.get());  // the shared screen's place
    end->BtnRelive =
        Offer(end->BGEnd.get(), "BtnRelive", "Relive", {0.5f, 1}, {-200, -10}, &end->OfferRelive);
    // The existing button is moved under the panel, not rebuilt, so whatever is already attached
    // to it stays.
    if (GameObject* twice = end->BtnDoubleCoin.get()) {
      twice->SetParent(end->BGEnd.get(), false);
      RectOf(twice)->Place({0.5f, 1}, {360, 140}, {200, -10});
    }
    // Under the panel: the bag's places (as many as the largest bag has) in one row.
    GameObject* bagView = engine::ui::CreateElement(end->BGEnd.get(), "BGLootBag");
    // The width is 30 steps of 52, or 1560. The last place ends at 29 * 52 + 48 = 1556, so the
    // whole row fits.
    RectOf(bagView)->Place({0.5f, 0}, {30 * 52.0f, 56}, {0, 40});
    // The column count equals the place count, which keeps everything in a single row.
    bag->BugVisualLootSlotGameEnd = LootPlaces(bagView, "Place", 30, 30, {0, 0}, nullptr, 48);
    for (const auto& place : bag->BugVisualLootSlotGameEnd)  // only what the bag holds shows
      place->gameObject()->GetComponent<engine::Image>()->color = Color(0, 0, 0, 0);
    // The shared screen's own bag view is hidden before the reference moves to the new one;
    // afterwards nothing here could reach it through the end screen.
    if (end->BGLootBag) end->BGLootBag->SetActive(false);
    end->BGLootBag = bagView;
    bagView->SetActive(false);
  }
  // These hooks belong to the UIGameEnd class and not to this scene's objects, so they can outlive
  // the scene. Building the scene again replaces them with ones for the new objects.
  UIGameEnd::Survival.SpawnPlayer = [ref = engine::Ref<SpawnPlayer_Survival>(spawnPlayer)] {
    if (SpawnPlayer_Survival* s = ref.get()) s->SpawnPlayer();
  };
  UIGameEnd::Survival.LockEscape = [ref = engine::Ref<UIGame>(hud)] {
    UIGame* h = ref.get();
    if (!h) return;
    // The time is set before UpdateEscapeTime runs at the end, so the label is refreshed from the
    // new 45 seconds and not from what was left of the old lock.
    h->UnlockEscape = kEscapeLock;
    if (GameObject* cover = h->BGUnlock.get()) {
      cover->SetActive(true);
      if (auto* button = cover->parent()->GetComponent<engine::Selectable>())
        button->interactable = false;
    }
    h->UpdateEscapeTime();
  };
}

void RegisterMapSurvivalScene() {
  engine::SceneManager::Register("MapSurvival", [] { BuildMapSurvivalScene(); });
}
