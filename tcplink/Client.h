#pragma once
// Hands the actions the receiving thread collected to the main thread: every fixed step each
// "DataGameObject" goes to the copies' controller, in arrival order; other types are ignored.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "tcplink/InternetActionInbox.h"

class ClientObjController;

class Client : public engine::Component {
 public:
  // The list shared with the receiving thread, under its own lock.
  std::shared_ptr<InternetActionInbox> InternetAction = std::make_shared<InternetActionInbox>();
  engine::Ref<::ClientObjController> ClientObjController;  // found in the scene when not set

  void Awake() override;
  void FixedUpdate() override;
};
