#include "screens/OnlineWavesScreen.h"

#include "online/OnlineSession.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/InputField.h"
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

GameObject* Overlay(GameObject* parent, const std::string& name, const std::string& title) {
  GameObject* shade = Place(Panel(parent, name, kShadow), {0, 0}, {0, 0});
  Stretched(shade);
  GameObject* box = Place(Panel(shade, "Box", Theme::Panel()), kCenter, {1100, 640});
  Place(Label(box, "Title", title, 48), kTop, {1000, 80}, {0, -30});
  return box;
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

  // The state of the connection and, once online, the way in.
  GameObject* state =
      Place(Panel(page, "OnlineState", Theme::Panel()), {1, 1}, {640, 300}, {-40, -120});
  engine::Text* status = Place(Label(state, "Status", "", 32, engine::TextAnchor::UpperCenter),
                               kTop, {600, 120}, {0, -20})
                             ->GetComponent<engine::Text>();
  GameObject* retry = Action(state, "Retry", "Retry", kBottom, {300, 100}, {0, 30}, {});
  retry->SetActive(false);
  auto* watch = page->AddComponent<OnlineWavesStatus>();
  watch->Lobby = lobby;
  watch->Menu = &menu;
  watch->StatusText = status;
  watch->RetryButton = retry;
  OnClick(retry, [w = engine::Ref<OnlineWavesStatus>(watch)] {
    if (w) w->Connect();
  });
  GameObject* open = Place(Element(page, "OnlineWavesOpen"), {1, 0}, {640, 130}, {-40, 40});
  Action(
      open, "PlayOnline", "Play online", kCenter, {640, 130}, {0, 0},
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

  GameObject* select = Overlay(waves, "Select", "Online waves");
  menu.uiWaveSelect = select->parent();
  Action(select, "WithFriend", "Play with a friend", kCenter, {520, 120}, {-280, 40}, go(1));
  Action(select, "Quick", "Quick game", kCenter, {520, 120}, {280, 40}, [ref, lob] {
    if (ref) ref->OpenWaveMode(4);
    if (lob) lob->OnJoinRandomRoomButtonClicked();
  });
  Action(select, "Close", "Close", kBottom, {300, 100}, {0, 40}, go(999));

  GameObject* group = Overlay(waves, "SelectGroup", "Play with a friend");
  menu.uiWaveSelectGroup = group->parent();
  Action(group, "Create", "Make a room", kCenter, {520, 120}, {-280, 40}, [ref, lob] {
    if (lob) lob->OnCreateRoomButtonClicked();
    if (ref) ref->OpenWaveMode(2);
  });
  Action(group, "Join", "Join by code", kCenter, {520, 120}, {280, 40}, go(3));
  Action(group, "Back", "Back", kBottom, {300, 100}, {0, 40}, go(0));

  // The room made: its code to pass on; the cancel button (third child) comes 3 s later.
  GameObject* create = Stretched(Place(Panel(waves, "RoomCreate", kShadow), {0, 0}, {0, 0}));
  GameObject* code = Place(Label(create, "Code", "", 64), kCenter, {1000, 120}, {0, 120});
  Place(Label(create, "Title", "Waiting for your friend. The room's code:", 36), kCenter,
        {1000, 70}, {0, 220});
  Action(create, "Cancel", "Cancel", kCenter, {300, 100}, {-170, -120}, [ref, lob] {
    if (lob) lob->OnLeaveGameButtonClicked();
    if (ref) ref->OpenWaveMode(0);
  });
  Action(create, "Copy", "Copy code", kCenter, {300, 100}, {170, -120}, [lob] {
    if (lob) lob->BtnCopyText();
  });
  lobby->NameLobby = code->GetComponent<engine::Text>();
  menu.uiWaveRoomCreate = create;
  create->SetActive(false);

  GameObject* find = Overlay(waves, "FindFriend", "Join by code");
  menu.uiWaveRoomFindFriend = find->parent();
  engine::InputField* field =
      engine::ui::CreateInputField(find, "EnterRoomName", "Code example - 0####");
  Place(field->gameObject(), kCenter, {520, 100}, {0, 60});
  lobby->EnterRoomName = field;
  Action(find, "Join", "Join", kCenter, {300, 100}, {170, -90}, [lob] {
    if (lob) lob->OnJoinNameRoomButtonClicked();
  });
  Action(find, "Back", "Back", kCenter, {300, 100}, {-170, -90}, go(1));

  GameObject* quick = Overlay(waves, "Quick", "Quick game");
  menu.uiWaveQuick = quick->parent();
  Place(Label(quick, "Looking", "Looking for a partner...", 40), kCenter, {1000, 80}, {0, 40});
  for (GameObject* p : {menu.uiWaveSelect.get(), menu.uiWaveSelectGroup.get(),
                        menu.uiWaveRoomFindFriend.get(), menu.uiWaveQuick.get()})
    p->SetActive(false);
  // The quick game's cancel, over the panel (shown 2 s after the search starts).
  menu.BtnWaveCencel = Action(waves, "Cancel", "Cancel", kBottom, {300, 100}, {0, 260}, [ref, lob] {
    if (lob) lob->OnLeaveGameButtonClicked();
    if (!ref) return;
    if (ref->BtnWaveCencel) ref->BtnWaveCencel->SetActive(false);
    ref->OpenWaveMode(0);
  });
  menu.BtnWaveCencel->SetActive(false);
}
