#include "screens/OnlineWavesScreen.h"

#include "online/OnlineSession.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/InputField.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
#include "screens/ScreenParts.h"
#include "screens/UIMenu.h"

using namespace screen_ui;
using engine::GameObject;

OnlineWavesStatus::~OnlineWavesStatus() { Listen(false); }

void OnlineWavesStatus::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  engine::RoomClient& net = Lobby ? Lobby->Client() : engine::RoomClient::Main();
  if (on)
    net.AddCallbackTarget(this);
  else
    net.RemoveCallbackTarget(this);
}

void OnlineWavesStatus::SetStatus(const std::string& line, bool retry) {
  if (StatusText) StatusText->text = line;
  if (RetryButton) RetryButton->SetActive(retry);
}

void OnlineWavesStatus::OnEnable() {
  Listen(true);
  Connect();
}

void OnlineWavesStatus::OnDisable() { Listen(false); }

void OnlineWavesStatus::Connect() {
  LobbyManager* lobby = Lobby.get();
  if (!lobby) return;
  engine::RoomClient& net = lobby->Client();
  if (net.GetState() == engine::RoomClient::State::Disconnected) {
    if (!lobby->ConnectSettings) lobby->ConnectSettings = online::ConnectTarget();
    SetStatus("Connecting to the room server...", false);
  }
  lobby->OnLoginButtonClicked();
  if (net.GetState() == engine::RoomClient::State::Disconnected) {
    SetStatus("Online play needs a player name.", false);
    return;
  }
  if (net.IsConnected()) return;
  // On the wall clock: a headless run steps far faster than the network answers.
  deadline_ = std::chrono::steady_clock::now() +
              std::chrono::milliseconds(static_cast<int>(ConnectTimeout * 1000));
  waiting_ = true;
}

void OnlineWavesStatus::Update() {
  if (!waiting_ || !Lobby) return;
  engine::RoomClient& c = Lobby->Client();
  if (c.GetState() != engine::RoomClient::State::Connecting) {
    waiting_ = false;
    return;
  }
  if (std::chrono::steady_clock::now() < deadline_) return;
  waiting_ = false;
  timedOut_ = true;  // the disconnect this causes keeps the line
  c.Disconnect();
  SetStatus("The room server does not answer.", true);
}

void OnlineWavesStatus::OnConnectedToMaster() {
  SetStatus("Online: make a room or join one.", false);
}

void OnlineWavesStatus::OnDisconnected(engine::RoomError, const std::string& message) {
  waiting_ = false;
  if (timedOut_)
    timedOut_ = false;
  else
    SetStatus(message.empty() ? "Disconnected from the room server." : message, true);
  if (UIMenu* m = Menu.get()) {
    m->OpenWaveMode(999);
    if (m->uiWaveOpen) m->uiWaveOpen->SetActive(false);
  }
}

void OnlineWavesStatus::OnCreateRoomFailed(engine::RoomError, const std::string& message) {
  SetStatus("No room could be made: " + message, false);
}

void OnlineWavesStatus::OnJoinRandomFailed(engine::RoomError, const std::string&) {
  SetStatus("No open room yet: waiting in a new one for a partner.", false);
}

void OnlineWavesStatus::OnJoinedRoom() { SetStatus("In a room: waiting for a partner.", false); }

namespace {

using MenuRef = engine::Ref<UIMenu>;
using LobbyRef = engine::Ref<LobbyManager>;
using engine::ui::kMinTouch;

constexpr float kFont = 34;     // the text floor, in canvas units
constexpr float kEdge = 24;     // margin to the screen's edges
constexpr float kBarTop = 180;  // the menu's top bar: page content stays below it
constexpr float kCardSize = 200, kCardStep = 216;
constexpr float kBlockWidth = 4 * kCardStep + kCardSize;  // the loadout and ammunition rows
const Color kBoxColor = Color::Hex(0x1b2220, 0.97f);      // the panels' boxes hide the page

GameObject* Overlay(GameObject* parent, const std::string& name, const std::string& title) {
  GameObject* shade = Place(Panel(parent, name, kShadow), {0, 0}, {0, 0});
  Stretched(shade);
  GameObject* box = Place(Panel(shade, "Box", kBoxColor), kCenter, {1100, 640});
  Place(Label(box, "Title", title, 48), kTop, {1000, 80}, {0, -30});
  return box;
}

// The x of the i-th of the five columns of the centred loadout block.
float Column(int i) { return -kBlockWidth / 2 + kCardSize / 2 + static_cast<float>(i) * kCardStep; }

// The loadout's cards (built with the inventory, drawn by it), at the floors and in a row under
// the top bar, each card's name on up to three lines.
void LayOutLoadout(GameObject* page) {
  for (int i = 0; i < 5; ++i) {
    GameObject* card = page->FindChild("Weapon" + std::to_string(i));
    if (!card) continue;
    Place(card, kTop, {kCardSize, kCardSize}, {Column(i), -(kBarTop + 110)});
    if (GameObject* picture = card->FindChild("Picture")) Place(picture, kTop, {120, 76}, {0, -10});
    if (GameObject* name = card->FindChild("Name")) {
      Place(name, kBottom, {kCardSize - 10, 112}, {0, 4});
      if (auto* t = name->GetComponent<engine::Text>()) t->fontSize = kFont;
    }
  }
}

// The ammunition the round brings, one column per weapon class under the loadout: the counts
// the menu keeps up to date (Pistol, Rifle, Shotgun, Sniper, Special).
std::vector<UIMenu::Panel> AmmunitionRow(GameObject* page) {
  const float top = -(kBarTop + 110 + kCardSize + 30);
  GameObject* row = Place(Element(page, "Ammunition"), kTop, {kBlockWidth, 50 + 130}, {0, top});
  Place(Label(row, "Title", "Ammunition", kFont, engine::TextAnchor::MiddleLeft, Theme::Muted()),
        kTopLeft, {kBlockWidth, 50});
  std::vector<UIMenu::Panel> counts;
  for (int i = 0; i < 5; ++i) {
    const std::string& name = kGunCaptions[static_cast<size_t>(i)];
    GameObject* cell =
        Place(Panel(row, name + "Cell", Theme::Panel()), kTop, {kCardSize, 124}, {Column(i), -56});
    Place(Label(cell, name + "Caption", name, kFont, engine::TextAnchor::MiddleCenter,
                Theme::Muted()),
          kTop, {kCardSize - 10, 50}, {0, -6});
    counts.emplace_back(Place(Label(cell, name, "0", 44), kBottom, {kCardSize - 10, 60}, {0, 8}));
  }
  return counts;
}

}  // namespace

void BuildOnlineWaves(UIMenu& menu, GameObject* battle, GameObject* page) {
  const MenuRef ref(&menu);
  auto* lobby = page->AddComponent<LobbyManager>();
  lobby->LoginOnStart = false;
  lobby->OpenWaveMode = [ref](int id) {
    if (ref) ref->OpenWaveMode(id);
  };
  const LobbyRef lob(lobby);

  // The page: the loadout and its ammunition at the top, centred; along the bottom the way back,
  // the state of the connection and, once online, the way in (where the retry button shows
  // while there is no connection: never both).
  Place(Label(page, "Title", "Online waves", 48), kTop, {kBlockWidth, 80}, {0, -(kBarTop + 20)});
  LayOutLoadout(page);
  menu.uiAmmoInWaveGun = AmmunitionRow(page);
  Action(page, "Back", "Back", {0, 0}, {260, kMinTouch}, {kEdge, kEdge}, [ref] {
    if (ref) ref->OpenGameMode(99);
  });
  constexpr float kWayIn = 560;
  GameObject* state = Place(Element(page, "OnlineState"), {0, 0}, {0, kMinTouch}, {0, kEdge});
  engine::ui::RectOf(state)->SetAnchors({0, 0}, {1, 0});
  engine::ui::RectOf(state)->SetOffsetMin({kEdge + 260 + 24, kEdge});
  engine::ui::RectOf(state)->SetOffsetMax({-kEdge, kEdge + kMinTouch});
  engine::Text* status = Label(state, "Status", "", kFont, engine::TextAnchor::MiddleLeft)
                             ->GetComponent<engine::Text>();
  engine::ui::RectOf(status->gameObject())->Stretch(0, 0, kWayIn + 24, 0);
  GameObject* retry = Action(state, "Retry", "Retry", {1, 0.5f}, {kWayIn, kMinTouch}, {0, 0}, {});
  retry->SetActive(false);
  auto* watch = page->AddComponent<OnlineWavesStatus>();
  watch->Lobby = lobby;
  watch->Menu = &menu;
  watch->StatusText = status;
  watch->RetryButton = retry;
  OnClick(retry, [w = engine::Ref<OnlineWavesStatus>(watch)] {
    if (w) w->Connect();
  });
  GameObject* open =
      Place(Element(page, "OnlineWavesOpen"), {1, 0}, {kWayIn, kMinTouch}, {-kEdge, kEdge});
  Action(
      open, "PlayOnline", "Play online", kCenter, {kWayIn, kMinTouch}, {0, 0},
      [ref] {
        if (ref) ref->OpenWaveMode(0);
      },
      48);
  open->SetActive(false);
  menu.uiWaveOpen = open;

  // The panels, over the battle page.
  GameObject* waves = Stretched(Element(battle, "OnlineWaves"));
  waves->SetActive(false);
  menu.uiWave = waves;
  auto go = [ref](int id) {
    return [ref, id] {
      if (ref) ref->OpenWaveMode(id);
    };
  };
  const Vector2 kChoice{480, 160}, kSmall{320, kMinTouch};

  GameObject* select = Overlay(waves, "Select", "Online waves");
  menu.uiWaveSelect = select->parent();
  Action(select, "WithFriend", "Play with a friend", kCenter, kChoice, {-260, 40}, go(1), 40);
  Action(
      select, "Quick", "Quick game", kCenter, kChoice, {260, 40},
      [ref, lob] {
        if (ref) ref->OpenWaveMode(4);
        if (lob) lob->OnJoinRandomRoomButtonClicked();
      },
      40);
  Action(select, "Close", "Close", kBottom, kSmall, {0, 40}, go(999));

  GameObject* group = Overlay(waves, "SelectGroup", "Play with a friend");
  menu.uiWaveSelectGroup = group->parent();
  Action(
      group, "Create", "Make a room", kCenter, kChoice, {-260, 40},
      [ref, lob] {
        if (lob) lob->OnCreateRoomButtonClicked();
        if (ref) ref->OpenWaveMode(2);
      },
      40);
  Action(group, "Join", "Join by code", kCenter, kChoice, {260, 40}, go(3), 40);
  Action(group, "Back", "Back", kBottom, kSmall, {0, 40}, go(0));

  // The room made: its code to pass on, on a box as the other panels (the box holds the title);
  // the cancel button (third child) comes 3 s later.
  GameObject* create = Stretched(Place(Panel(waves, "RoomCreate", kShadow), {0, 0}, {0, 0}));
  GameObject* box = Place(Panel(create, "Box", kBoxColor), kCenter, {1100, 640});
  Place(Label(box, "Title", "Waiting for your friend. The room's code:", 40), kTop, {1000, 80},
        {0, -30});
  GameObject* code = Place(Label(create, "Code", "", 64), kCenter, {1000, 120}, {0, 80});
  Action(create, "Cancel", "Cancel", kCenter, kSmall, {-180, -110}, [ref, lob] {
    if (lob) lob->OnLeaveGameButtonClicked();
    if (ref) ref->OpenWaveMode(0);
  });
  Action(create, "Copy", "Copy code", kCenter, kSmall, {180, -110}, [lob] {
    if (lob) lob->BtnCopyText();
  });
  lobby->NameLobby = code->GetComponent<engine::Text>();
  menu.uiWaveRoomCreate = create;
  create->SetActive(false);

  GameObject* find = Overlay(waves, "FindFriend", "Join by code");
  menu.uiWaveRoomFindFriend = find->parent();
  engine::InputField* field =
      engine::ui::CreateInputField(find, "EnterRoomName", "Code example - 0####");
  Place(field->gameObject(), kCenter, {600, kMinTouch}, {0, 60});
  lobby->EnterRoomName = field;
  Action(find, "Join", "Join", kCenter, kSmall, {180, -120}, [lob] {
    if (lob) lob->OnJoinNameRoomButtonClicked();
  });
  Action(find, "Back", "Back", kCenter, kSmall, {-180, -120}, go(1));

  GameObject* quick = Overlay(waves, "Quick", "Quick game");
  menu.uiWaveQuick = quick->parent();
  Place(Label(quick, "Looking", "Looking for a partner...", 40), kCenter, {1000, 80}, {0, 60});
  for (GameObject* p : {menu.uiWaveSelect.get(), menu.uiWaveSelectGroup.get(),
                        menu.uiWaveRoomFindFriend.get(), menu.uiWaveQuick.get()})
    p->SetActive(false);
  // The quick game's cancel, over the panel (shown 2 s after the search starts).
  menu.BtnWaveCencel = Action(waves, "Cancel", "Cancel", kBottom, kSmall, {0, 260}, [ref, lob] {
    if (lob) lob->OnLeaveGameButtonClicked();
    if (!ref) return;
    if (ref->BtnWaveCencel) ref->BtnWaveCencel->SetActive(false);
    ref->OpenWaveMode(0);
  });
  menu.BtnWaveCencel->SetActive(false);
}
