/*
 * Writes each change to the object's record, queues the object with its server and then passes a
 * new pose on to the transform. Every path that changes the record calls Install first, which does
 * its work once and returns at once afterwards.
 */
#include "tcplink/ServerObj.h"

#include "platform/core/GameObject.h"
#include "tcplink/Server.h"

void ServerObj::Install() {
  if (Install_DataGameObject) return;
  ::DataGameObject built(PrefabName, gameObject()->activeSelf(),
                         LinkVector3(transform()->position()),
                         LinkQuaternion::FromDegrees(transform()->rotation()));
  built.Indificator = DataGameObject.Indificator;  // a number given before the build stays
  DataGameObject = built;
  Install_DataGameObject = true;
}

void ServerObj::OnAnyChange() {
  if (::Server* s = Server.get()) s->AddToSendList(this);
}

void ServerObj::SetIndificator(int number) {
  Install();
  DataGameObject.Indificator = number;
}

engine::Vector3 ServerObj::position() const { return transform()->position(); }

void ServerObj::SetPosition(engine::Vector3 p) {
  // Built before the write: an Install that came later would replace the new position with the
  // transform's old one.
  Install();
  DataGameObject.position = LinkVector3(p);
  OnAnyChange();
  transform()->SetPosition(p);
}

float ServerObj::rotation() const { return transform()->rotation(); }

void ServerObj::SetRotation(float degrees) {
  Install();
  DataGameObject.rotation = LinkQuaternion::FromDegrees(degrees);
  // The queue refers to this object and the record is read in SendAll, so queueing before the
  // transform turns loses nothing.
  OnAnyChange();
  transform()->SetRotation(degrees);
}

void ServerObj::OnEnable() {
  Install();
  DataGameObject.Active = true;
  OnAnyChange();
}

void ServerObj::OnDisable() {
  Install();
  DataGameObject.Active = false;
  OnAnyChange();
}
