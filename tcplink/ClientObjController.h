#pragma once
// Keeps one local copy per host object number: updates a known copy, or creates one from the
// template the host names.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "tcplink/ClientObj.h"
#include "tcplink/DataGameObject.h"

class ClientObjController : public engine::Component {
 public:
  std::vector<engine::Ref<::ClientObj>> ClientObj;  // in creation order

  void InputObj(const DataGameObject& d);
  // The copy with that number, or null.
  ::ClientObj* FindCopy(int indificator) const;
};
