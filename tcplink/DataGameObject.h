#pragma once
// The state of one replicated object as the host sends it: template name, active flag, world
// position and rotation, and the number the host gave the object.
#include <string>

#include "platform/core/Records.h"
#include "tcplink/LinkQuaternion.h"
#include "tcplink/LinkVector3.h"

struct DataGameObject {
  int Indificator = 0;
  std::string PrefabName;
  bool Active = false;
  LinkVector3 position;
  LinkQuaternion rotation;

  DataGameObject() = default;
  // Indificator is assigned afterwards by the host.
  DataGameObject(std::string PrefabName_, bool Active_, LinkVector3 position_,
                 LinkQuaternion rotation_)
      : PrefabName(std::move(PrefabName_)),
        Active(Active_),
        position(position_),
        rotation(rotation_) {}
};
GH_RECORD(DataGameObject, Indificator, PrefabName, Active, position, rotation)
