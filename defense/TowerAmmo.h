#pragma once
// One type of the round's shared tower ammunition: its name, the rounds left and the bullet
// template its rounds fire (named after the type).
#include <string>

class TowerAmmo {
 public:
  std::string NameType;
  int Count = 0;
  std::string BulletTemplate;

  TowerAmmo() = default;
  TowerAmmo(std::string NameType_, int Count_, std::string BulletTemplate_)
      : NameType(std::move(NameType_)), Count(Count_), BulletTemplate(std::move(BulletTemplate_)) {}

  // Takes one round when there is one.
  bool GetOneBullet() {
    if (Count <= 0) return false;
    Count -= 1;
    return true;
  }
};
