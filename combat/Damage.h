#pragma once
// One hit: how much health it removes and who dealt it. Each attacker owns its record for its
// whole life and passes the same one on every hit; receivers only read it.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Damage {
 public:
  float Value = 0;
  std::string Type;    // every source uses "Physics"; no receiver reads it
  std::string Author;  // "Player", "Enemy", "Tower", "Barrel" or an online player's user id
  engine::Ref<engine::GameObject> AuthorGO;  // left empty by every source

  Damage() = default;
  Damage(float Value_, std::string Type_, std::string Author_,
         engine::GameObject* AuthorGO_ = nullptr)
      : Value(Value_), Type(std::move(Type_)), Author(std::move(Author_)), AuthorGO(AuthorGO_) {}
};
