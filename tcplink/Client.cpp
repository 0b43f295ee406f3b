/*
 * Takes the whole batch from the inbox in each fixed step, parses the object records and passes
 * them to the controller on the main thread.
 */
#include "tcplink/Client.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "tcplink/ClientObjController.h"
#include "tcplink/DataGameObject.h"

void Client::Awake() {
  if (!ClientObjController)
    ClientObjController = engine::FindObjectOfType<::ClientObjController>(true);
}

void Client::FixedUpdate() {
  for (const ::InternetAction& action : InternetAction->TakeAll()) {
    if (action.Type != "DataGameObject") continue;  // "Test" and the rest: no effect
    std::string error;
    auto record = engine::FromJson<DataGameObject>(action.DataJson, &error);
    // A bad record is logged and skipped, so the rest of the batch still arrives.
    if (!record) {
      engine::Log::Warning("Client: unreadable DataGameObject (" + error + "): " + action.DataJson);
      continue;
    }
    if (::ClientObjController* c = ClientObjController.get()) c->InputObj(*record);
  }
}
