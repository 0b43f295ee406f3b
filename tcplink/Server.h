#pragma once
// The host's registry of replicated objects. It numbers them, notes which changed, and every
// fixed step turns each changed object's record into one envelope for every connected client.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "tcplink/DataGameObject.h"
#include "tcplink/InternetAction.h"

class InternetIO;
class ServerObj;

class Server : public engine::Component {
 public:
  std::vector<::InternetAction> InternetAction;  // incoming actions; nothing fills it yet
  std::vector<engine::Ref<ServerObj>> ServerObject;
  std::vector<engine::Ref<ServerObj>> ChangedObjToSend;
  engine::Ref<::InternetIO> InternetIO;  // found in the scene when not set
  int FreeIndificator = 0;

  void SetIndificator(ServerObj* obj);
  void SetServerLink(ServerObj* obj);
  // Makes an object replicated from now on (prefabName empty: the object's own name).
  ServerObj* CreateServerObj(engine::GameObject* object, const std::string& prefabName = "");
  void AddToSendList(ServerObj* obj);
  void SendAll();
  void SendToOutput(const DataGameObject& record);

  // After the step's movers, so a change made in a step leaves in that step.
  int ExecutionOrder() const override { return 100; }
  void Awake() override;
  void FixedUpdate() override;
};
