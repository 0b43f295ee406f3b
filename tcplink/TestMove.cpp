/*
 * Moves the object through its ServerObj, since changing the transform alone would leave the
 * record untouched.
 */
#include "tcplink/TestMove.h"

#include "platform/core/GameObject.h"
#include "tcplink/ServerObj.h"

void TestMove::FixedUpdate() {
  ServerObj* obj = gameObject()->GetComponent<ServerObj>();
  if (!obj) return;
  obj->SetPosition(obj->position() + engine::Vector3(0.1f, 0.2f, 0));
}
