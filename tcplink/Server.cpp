/*
 * Collects the changed replicated objects and sends their records once per fixed step. Objects
 * come from the scene in Awake or later through CreateServerObj, and are numbered before they get
 * their server link, since a change queues nothing without it. The list holds the objects, not
 * their records, so several changes in one step leave as one envelope with the last values.
 */
#include "tcplink/Server.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "tcplink/InternetIO.h"
#include "tcplink/ServerObj.h"

void Server::Awake() {
  if (!InternetIO) InternetIO = engine::FindObjectOfType<::InternetIO>(true);
  for (ServerObj* obj : engine::FindObjectsOfType<ServerObj>(true)) {
    ServerObject.push_back(obj);
    SetIndificator(obj);
    SetServerLink(obj);
  }
}

void Server::SetIndificator(ServerObj* obj) {
  if (!obj->Install_DataGameObject) obj->Install();
  obj->SetIndificator(FreeIndificator);
  obj->HaveInfificator = true;
  ++FreeIndificator;
}

void Server::SetServerLink(ServerObj* obj) { obj->Server = this; }

ServerObj* Server::CreateServerObj(engine::GameObject* object, const std::string& prefabName) {
  if (!object) return nullptr;
  ServerObj* obj = object->AddComponent<ServerObj>(prefabName.empty() ? object->name : prefabName);
  ServerObject.push_back(obj);
  SetIndificator(obj);
  SetServerLink(obj);
  // Changes made before the link was set queued nothing, so the new object is queued here
  // explicitly.
  AddToSendList(obj);
  return obj;
}

void Server::AddToSendList(ServerObj* obj) {
  if (!obj->AddedToSendList) ChangedObjToSend.push_back(obj);
  obj->AddedToSendList = true;
}

void Server::SendAll() {
  for (auto& ref : ChangedObjToSend) {
    ServerObj* obj = ref.get();
    if (!obj) continue;  // destroyed since it changed
    SendToOutput(obj->DataGameObject);
    // Without this reset AddToSendList would take the object for queued and never send it again.
    obj->AddedToSendList = false;
  }
  ChangedObjToSend.clear();
}

void Server::SendToOutput(const DataGameObject& record) {
  ::InternetIO* io = InternetIO.get();
  engine::Log::Info("InternetIO.ClientObjects.Count=" +
                    std::to_string(io ? io->ClientObjectsCount() : 0));
  // With no InternetIO the record is dropped, not kept for later: SendAll empties its list either
  // way.
  if (io) io->QueueForAll(engine::ToJson(::InternetAction(record)));
}

void Server::FixedUpdate() {
  SendAll();
  // "MovePlayer" and "Test" are the host's known types; neither does anything yet.
  InternetAction.clear();
}
