/*
 * Keeps the scene's player objects in step with the room. Start replays the creations the client
 * already knows and then asks for the own player; later events add or remove entries in Objects,
 * keyed by view id. The player template has to be registered before any creation is handled, since
 * each object is instantiated from it.
 */
#include "online/MPRoomObjects.h"

#include <algorithm>

#include "combat/PlayerTemplates.h"
#include "online/MPGameSlots.h"
#include "online/MPPlayer.h"
#include "online/WaveProtocol.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/render/SpriteRenderer.h"

using engine::GameObject;

void RegisterMPPlayerTemplate() {
  RegisterMPWeaponTemplates();
  engine::Templates::Register(wire::kPlayerTemplate, [](GameObject& go) {
    engine::SpriteRenderer* figure = BuildHeroBody(go);
    auto* p = go.AddComponent<MPPlayer>();
    p->CurrentPlayerSkin = figure;
    go.AddComponent<MPGameSlots>();
  });
}

void MPRoomObjects::Awake() { Listen(true); }

void MPRoomObjects::OnDestroy() { Listen(false); }

void MPRoomObjects::Start() {
  engine::RoomClient& net = Client();
  // The flag is set only once in a room, so a repeated Start cannot create a second own player.
  if (!net.InRoom() || created_) return;
  created_ = true;
  // Creations that reached the client before this component listened.
  for (const auto& [id, info] : net.NetworkObjects()) OnNetworkInstantiate(info);
  const int actor = net.LocalPlayer().actorNumber;
  engine::Vector2 at;
  // Actor 1 takes the first start and numbers past the end share the last: with two starts, actor
  // 5 gets index 1. An empty list is skipped because the upper bound would be -1.
  if (!Starts.empty())
    at = Starts[static_cast<size_t>(std::clamp(actor - 1, 0, static_cast<int>(Starts.size()) - 1))];
  // The weapons' views, one per catalog weapon, in the player's range like the player itself.
  std::vector<int32_t> weaponViews;
  for (size_t i = 0; i < MPGameSlots::WeaponTemplates().size(); ++i)
    weaponViews.push_back(net.AllocateViewId());
  // The ids travel as the first creation value, which OnNetworkInstantiate copies into
  // WeaponViews; their order is that of WeaponTemplates. A result of 0 means failure.
  if (net.Instantiate(wire::kPlayerTemplate, at.x, at.y, 0, {weaponViews}) == 0)
    engine::Log::Error("MapWaves: the own player could not be created in the room");
}

MPPlayer* MPRoomObjects::Own() const {
  for (const auto& [id, ref] : Objects)
    if (GameObject* go = ref.get())
      if (MPPlayer* p = go->GetComponent<MPPlayer>(); p && p->MyPlayer) return p;
  return nullptr;
}

void MPRoomObjects::OnNetworkInstantiate(const engine::RoomObjectInfo& object) {
  if (object.templateName != wire::kPlayerTemplate) {
    engine::Log::Warning("MapWaves: networked object \"" + object.templateName + "\" ignored");
    return;
  }
  // A creation may arrive both by the replay in Start and as an event; the second is dropped.
  if (Objects.count(object.viewId)) return;
  GameObject* go = nullptr;
  {
    // Fields first, then Awake: the player registers its view with its id.
    engine::BuildScope build;
    go = engine::Instantiate(wire::kPlayerTemplate, {object.x, object.y}, object.rotation,
                             PlayersParent.get());
    if (!go) return;
    auto* p = go->GetComponent<MPPlayer>();
    p->ViewId = object.viewId;
    p->MyPlayer = object.isMine;
    p->Net = &Client();
    if (auto* slots = go->GetComponent<MPGameSlots>()) {
      slots->MPPlayer = p;
      if (!object.data.empty()) slots->WeaponViews = engine::RoomValueIntArray(object.data[0]);
    }
    // If the owner is not in the player list, the name and user id stay empty.
    if (const engine::RoomPlayer* owner = Client().GetPlayer(object.ownerActor)) {
      p->OwnerNickname = owner->nickname;
      p->OwnerUserId = owner->userId;
    }
    // The hooks run inside the build scope, so what they set on the player is in place before
    // Awake.
    if (OnAnyPlayer) OnAnyPlayer(*p);
    if (p->MyPlayer && OnOwnPlayer) OnOwnPlayer(*p);
  }
  Objects[object.viewId] = go;
}

void MPRoomObjects::OnNetworkDestroy(int32_t viewId) {
  auto it = Objects.find(viewId);
  if (it == Objects.end()) return;
  if (GameObject* go = it->second.get()) engine::Destroy(go);
  Objects.erase(it);
}

void MPRoomObjects::OnPlayerLeftRoom(const engine::RoomPlayer& player) {
  for (auto it = Objects.begin(); it != Objects.end();) {
    // Actor 2 leaving removes ids 2000 to 2999. The iterator comes from erase on removal, as the
    // old one is no longer valid.
    if (it->first / 1000 == player.actorNumber) {
      if (GameObject* go = it->second.get()) engine::Destroy(go);
      it = Objects.erase(it);
    } else {
      ++it;
    }
  }
}
