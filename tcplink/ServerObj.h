#pragma once
// A scene object the host replicates. It keeps the object's record, and every change made
// through it (position, rotation, enable, disable) queues the record for the clients once the
// object belongs to a server.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "tcplink/DataGameObject.h"

class Server;

class ServerObj : public engine::Component {
 public:
  explicit ServerObj(std::string PrefabName_ = "") : PrefabName(std::move(PrefabName_)) {}

  std::string PrefabName;  // the template the clients instantiate
  engine::Ref<::Server> Server;
  bool HaveInfificator = false;
  bool Install_DataGameObject = false;
  bool AddedToSendList = false;
  ::DataGameObject DataGameObject;

  // Builds the record from the template name, the object's own active flag and its pose, once.
  void Install();
  // Queues the record with the server; ignored until the object has one.
  void OnAnyChange();

  int Indificator() const { return DataGameObject.Indificator; }
  void SetIndificator(int number);
  engine::Vector3 position() const;
  void SetPosition(engine::Vector3 p);
  float rotation() const;  // degrees about the screen axis
  void SetRotation(float degrees);

  void Awake() override { Install(); }
  void OnEnable() override;
  void OnDisable() override;
};
