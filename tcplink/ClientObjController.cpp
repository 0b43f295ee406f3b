/*
 * Looks the record's number up with a linear scan of the list: a hit gets the new state, while a
 * miss instantiates the template, adds the component and appends it, so the next record with that
 * number is a hit.
 */
#include "tcplink/ClientObjController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "tcplink/LinkWire.h"

using engine::Log;

::ClientObj* ClientObjController::FindCopy(int indificator) const {
  // An entry whose ref gives null is passed over, so its number counts as unknown and the next
  // record creates a new copy.
  for (const auto& ref : ClientObj)
    if (::ClientObj* c = ref.get(); c && c->Indificator == indificator) return c;
  return nullptr;
}

void ClientObjController::InputObj(const DataGameObject& d) {
  if (::ClientObj* copy = FindCopy(d.Indificator)) {
    Log::Info("Обьект найден");
    Log::Info("DataGameObject.position=" + LinkVectorText(d.position));
    copy->gameObject()->SetActive(d.Active);
    copy->SetPosition(d.position.ToVector3());
    copy->SetRotation(d.rotation.ToDegrees());
    return;
  }
  Log::Info("Обьект не найден и создан");
  engine::GameObject* go = engine::Instantiate(d.PrefabName);
  if (!go) return;  // no such template: the record is dropped (Instantiate logged it)
  auto* copy = go->AddComponent<::ClientObj>();
  copy->Indificator = d.Indificator;
  go->SetActive(d.Active);
  // Sets only the glide target: a new copy starts where Instantiate put it and moves from there.
  copy->SetPosition(d.position.ToVector3());
  copy->SetRotation(d.rotation.ToDegrees());
  ClientObj.push_back(copy);
}
