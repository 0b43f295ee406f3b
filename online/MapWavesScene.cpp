/*
 * Builds the online waves scene and registers it under the name "MapWaves". Templates and map
 * types come first, then the map, whose objects give the start and spawn places, and then the
 * display, the enemy director and the room objects are made and joined. No player exists at that
 * point, so the wiring of players is left in two callbacks that run as each one is created. Those
 * callbacks and the button listeners hold Refs and check them, because the objects they use may be
 * gone when they run.
 */
#include "online/MapWavesScene.h"

#include <memory>

#include "combat/CombatTemplates.h"
#include "combat/FactoryEnemy.h"
#include "combat/PlayerTemplates.h"
#include "combat/WeaponTable.h"
#include "defense/DefenseMapTypes.h"
#include "foundation/GameClick.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "online/MPGameSlots.h"
#include "online/MPPlayer.h"
#include "online/MPRoomObjects.h"
#include "online/MPSpawnController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/maps/TiledMap.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Joystick.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/Slider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UIFactory.h"
#include "screens/round/MP_UIGame.h"
#include "screens/round/MP_UIGameEnd.h"
#include "screens/round/RoundScreens.h"
#include "screens/round/UIGame.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using engine::ui::RectOf;
using engine::ui::Theme;
using namespace round_ui;

namespace {

void RegisterWavesMapTypes() {
  RegisterDefenseMapTypes();  // walls, ground, cover, the boundary, barrels and crates
  engine::TiledMap::RegisterType("WaveSpawn", [](GameObject& go, const engine::MapObject&) {
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load("sprites/defense/spawn_hole.svg");
    sr->size = {26, 20};
    sr->sortingLayer = 2;
  });
  // The builder is empty because a start is only a position, read later through ObjectsOfType;
  // nothing is added to its object.
  engine::TiledMap::RegisterType("WavesStart", [](GameObject&, const engine::MapObject&) {});
}

// The display: health, magazine and reload, kills and coins, the scheme buttons.
MP_UIGame* BuildOnlineHud(GameObject* canvas, const Sticks& sticks) {
  GameObject* root = engine::ui::CreateElement(canvas, "MP_UIGame");
  RectOf(root)->Stretch();
  auto* hud = root->AddComponent<MP_UIGame>();
  hud->StickMove = sticks.move->gameObject();
  hud->StickRotate = sticks.aim->gameObject();
  hud->FireWindow = sticks.window;
  BuildHudParts(root).FillInto(*hud);
  hud->TKill = Counter(root, "TKill", "Kills", 0);
  hud->TCoin_Zoded = Counter(root, "TCoin_Zoded", "Zoded", 1);
  hud->TCoin_Ruby = Counter(root, "TCoin_Ruby", "Ruby", 2);
  SchemeButtons(root, *hud, 0);
  return hud;
}

MP_UIGameEnd* BuildOnlineEnd(GameObject* canvas) {
  GameObject* root = engine::ui::CreateElement(canvas, "MP_UIGameEnd");
  RectOf(root)->Stretch();
  auto* end = root->AddComponent<MP_UIGameEnd>();
  GameObject* p = nullptr;
  // Modal returns the shade and hands back the panel through p. The screen keeps the shade as
  // BGEnd, while the texts and the button go on the panel.
  GameObject* shade = Modal(root, "BGEnd", {900, 700}, &p);
  end->BGEnd = shade;
  EndPanelTexts(p, end->TWinLose,
                {{"TZoded", "Zoded coins", &end->TZoded},
                 {"TRuby", "Ruby", &end->TRuby},
                 {"TLevel", "Level points", &end->TLevel},
                 {"TBattlePass", "Battle pass", &end->TBattlePass}},
                end->TDobule_Zoded, end->TDobule_Ruby);
  engine::Ref<MP_UIGameEnd> ref(end);
  Button(p, "Menu", "Menu", {0.5f, 0}, {400, engine::ui::kMinTouch}, {0, 40})
      ->onClick.AddListener([ref] {
        if (MP_UIGameEnd* e = ref.get()) e->LoadMap_Menu();
      });
  return end;
}

// The bar and name tag over a player, on the tags canvas.
void AddTag(MPPlayer& p, GameObject* tags) {
  // Without a tags canvas the player simply gets no name, bar or tag.
  if (!tags) return;
  GameObject* tag = engine::ui::CreateElement(tags, "Tag");
  RectOf(tag)->Place({0, 0}, {150, 60}, {0, 0});
  // The pivot is the bottom centre, so a position given to the tag is where its lower edge sits
  // and the tag extends upwards from there.
  RectOf(tag)->pivot = {0.5f, 0};
  engine::Text* name = Label(tag, "PlayerName", "", {0.5f, 1}, {240, 30}, {0, -12}, 24);
  engine::Slider* bar = engine::ui::CreateSlider(tag, "HpBar", 0, 100, 100);
  RectOf(bar->gameObject())->Place({0.5f, 0}, {110, 14}, {0, 8});
  // The slider only displays health; a touch must not drag it, and its handle is hidden below for
  // the same reason.
  bar->interactable = false;
  if (GameObject* handle = bar->gameObject()->FindChild("Handle Slide Area"))
    handle->SetActive(false);
  p.PlayerName = name;
  p.HpBar = bar;
  p.Tag = tag;
}

}  // namespace

void BuildMapWavesScene() {
  // The templates and map types must be known before LoadRoundMap and the room create objects from
  // them.
  RegisterPlayerTemplates();
  RegisterMPPlayerTemplate();
  CombatTemplates::RegisterAll();
  RegisterWavesMapTypes();

  engine::BuildScope build;
  engine::NewObject("SetupGame")->AddComponent<SetupGame>();
  GameObject* account = engine::NewObject("Account");
  {
    engine::BuildScope seed;  // the account seeds a new save before the inventory opens it
    account->AddComponent<InventoryController>();
    account->AddComponent<DataUser>();
  }

  RoundMap level = LoadRoundMap("MapWaves", "WavesStart", {640, -480});
  std::vector<Vector2> starts;
  std::vector<engine::Ref<GameObject>> spawns;
  if (level.map) {
    // The order of the starts matters, as an actor's number picks its entry.
    for (const engine::MapObject* o : level.map->ObjectsOfType("WavesStart"))
      starts.push_back(o->position);
    // A spawn place travels between clients as an index into this list. The list must therefore
    // have the same entries in the same order on each client, which holds while they build it from
    // the same map. Places whose object cannot be found are left out.
    for (const engine::MapObject* o : level.map->ObjectsOfType("WaveSpawn"))
      if (GameObject* go = level.root->FindChild(o->layer + "/" + o->name)) spawns.emplace_back(go);
  }
  // At least one start is needed, since starts.front() is read below.
  if (starts.empty()) starts.push_back(level.start);

  // The display over the name tags. The own player's rig: the player (made once the map is up,
  // child 0), its controls and display.
  RoundView view = BuildRoundView(starts.front(), Color::Hex(0x5a5048), 2);
  engine::Camera* camera = view.camera;
  GameObject* canvas = view.canvas;
  GameObject* rig = engine::NewObject("PlayerRig");
  GameObject* tags = engine::ui::CreateCanvas("PlayerTags", 1);
  canvas->SetParent(rig, false);
  const Sticks& sticks = view.sticks;
  MP_UIGame* hud = BuildOnlineHud(canvas, sticks);
  // A higher canvas order than the tags' 1 keeps the end screen above them.
  GameObject* overlays = engine::ui::CreateCanvas("Overlays", 5);
  MP_UIGameEnd* end = BuildOnlineEnd(overlays);
  EdgeButton(hud->gameObject(), "Leave", "Leave", 1)
      ->onClick.AddListener([ref = engine::Ref<MP_UIGameEnd>(end)] {
        // Once the round is lost the button does nothing, so a further press cannot call ToLose
        // again.
        if (MP_UIGameEnd* e = ref.get(); e && !SetupGame::GameLose) e->ToLose();
      });

  WeaponBarParts bar = BuildWeaponBarParts(engine::ui::SafeArea(canvas), GameSlots::kBarFrames);
  // The reload button is made before the own player exists, so its listener shares this holder
  // with OnOwnPlayer, which fills it later. Until then a press finds null and does nothing.
  auto ownSlots = std::make_shared<engine::Ref<MPGameSlots>>();
  bar.reload->onClick.AddListener([ownSlots] {
    if (MPGameSlots* s = ownSlots->get()) s->GunReload();
  });

  FactoryEnemy* factory = BuildFactory();
  GameObject* directorObject = engine::NewObject("MPSpawnController");
  auto* director = directorObject->AddComponent<MPSpawnController>();
  director->FactoryEnemy = factory;
  // The director counts this object's children to tell when a wave is over, so it must be the
  // parent under which the enemies really stand.
  director->HereSpawnEnemy = factory->HereSpawnEnemy;
  director->SpawnPoint = spawns;
  director->MP_UIGameEnd = end;
  GameObject* arrow = engine::NewObject("InfoArrowMob");
  auto* arrowPicture = engine::NewObject("Picture", arrow)->AddComponent<engine::SpriteRenderer>();
  arrowPicture->sprite = engine::Sprite::Load("sprites/effects/arrow.svg");
  arrowPicture->size = {10, 14};
  arrowPicture->sortingLayer = 11;
  // The picture sits 22 units off the root's centre. The root stands on the player and is the part
  // that turns, so the picture swings around the player at that distance.
  arrowPicture->transform()->SetLocalPosition({0, 22, 0});
  // Hidden at first; InfoArrows shows it once the nearest enemy is far enough away.
  arrow->SetActive(false);
  director->InfoArrowMob = arrow;

  auto* objects = engine::NewObject("MPRoomObjects")->AddComponent<MPRoomObjects>();
  objects->Starts = starts;
  objects->PlayersParent = engine::NewObject("Players");
  engine::Ref<GameObject> tagsRef(tags);
  engine::Ref<MPSpawnController> directorRef(director);
  // Gives the player its tag and the director it reports to.
  objects->OnAnyPlayer = [tagsRef, directorRef](MPPlayer& p) {
    AddTag(p, tagsRef.get());
    p.MPSpawnController = directorRef;
  };
  engine::Ref<GameObject> rigRef(rig), canvasRef(canvas);
  engine::Ref<MP_UIGame> hudRef(hud);
  engine::Ref<engine::Camera> camRef(camera);
  engine::Joystick* move = sticks.move;
  engine::Joystick* aim = sticks.aim;
  engine::Ref<engine::Joystick> moveRef(move), aimRef(aim);
  // The bar and the Refs are captured by value because this runs long after the function's locals
  // are gone.
  objects->OnOwnPlayer = [rigRef, canvasRef, hudRef, camRef, moveRef, aimRef, bar,
                          ownSlots](MPPlayer& p) {
    if (auto* slots = p.gameObject()->GetComponent<MPGameSlots>()) {
      *ownSlots = slots;
      slots->CanvasSlots = bar.frames;
      slots->SlotsAmmoWeapon = bar.pools;
      slots->MP_UIGame = hudRef;
      FillWeaponIconLists(*slots);
    }
    GameObject* r = rigRef.get();
    // The player becomes the rig's first child: the touch zones find it there.
    if (r) {
      p.gameObject()->SetParent(r, true);
      // The rig already holds the canvas, so the player was added behind it at index 1; moving the
      // canvas to the end leaves the player at index 0.
      if (GameObject* c = canvasRef.get()) c->SetAsLastSibling();
      // The touch zones were built before the player, so each one is pointed at it now.
      for (GameClick* zone : engine::FindObjectsOfType<GameClick>(true))
        zone->MPPlayers = p.gameObject();
    }
    p.cam = camRef;
    p.moveStick = moveRef;
    p.aimStick = aimRef;
    if (MP_UIGame* h = hudRef.get()) h->Player = &p;
  };
  // The scene is still built without a room, but the director's FixedUpdate returns before any
  // spawn while the client is not in one.
  if (!engine::RoomClient::Main().InRoom())
    engine::Log::Warning(
        "MapWaves: not in a room; the director waits for a partner that never comes");
}

void RegisterMapWavesScene() {
  engine::SceneManager::Register("MapWaves", [] { BuildMapWavesScene(); });
}
