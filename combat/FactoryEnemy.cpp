/*
 * Turns an enemy number and a set of fight values into a live enemy object. The public calls all
 * end in Build, which picks the template, creates the instance, writes the values into its Enemy
 * component and records it in AllEnemy. The SpawnEnemy overloads then add targeting through the
 * static hooks. A failure comes back as null, with no targeting attached.
 */
#include "combat/FactoryEnemy.h"

#include "combat/Enemy.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"

using engine::GameObject;

// The four lists act as one numbering, and each branch subtracts the first number of its group: 8
// becomes Tank[1] and 11 becomes Boss[2]. A number outside 0..11 leaves list null.
std::string FactoryEnemy::TemplateFor(int idEnemy) const {
  const std::vector<std::string>* list = nullptr;
  int index = 0;
  if (idEnemy >= 0 && idEnemy <= 4) {
    list = &Zombie;
    index = idEnemy;
  } else if (idEnemy == 5 || idEnemy == 6) {
    list = &Fast;
    index = idEnemy - 5;
  } else if (idEnemy == 7 || idEnemy == 8) {
    list = &Tank;
    index = idEnemy - 7;
  } else if (idEnemy >= 9 && idEnemy <= 11) {
    list = &Boss;
    index = idEnemy - 9;
  }
  // The lists are public and may be shorter than the numbering expects. With two names in Boss,
  // number 11 gives index 2, which is not below the size, so it is reported here rather than read
  // past the end.
  if (!list || index >= static_cast<int>(list->size()) || (*list)[index].empty()) {
    engine::Log::Error("FactoryEnemy: no enemy template for id " + std::to_string(idEnemy));
    return "";
  }
  return (*list)[index];
}

GameObject* FactoryEnemy::Build(engine::Vector2 position, float rotation, int idEnemy,
                                float hpEnemy, float speedEnemy, float dmgEnemy,
                                float attackDistEnemy, float attackRate) {
  std::string name = TemplateFor(idEnemy);
  if (name.empty()) return nullptr;
  GameObject* go = engine::Instantiate(name, position, rotation, HereSpawnEnemy.get());
  if (!go) return nullptr;
  if (Enemy* e = go->GetComponent<Enemy>()) {
    // Current and maximum health are set together, so the enemy starts at full health whatever its
    // template held.
    e->curHp = e->maxHp = hpEnemy;
    e->SetSpeed(speedEnemy);
    e->Damage.Value = dmgEnemy;
    e->AttackDist = attackDistEnemy;
    e->AttackRate = attackRate;
  } else {
    // The object is still listed and returned in this case, so a non-null result does not prove
    // that it has an Enemy component.
    engine::Log::Error("FactoryEnemy: template " + name + " has no Enemy");
  }
  AllEnemy.emplace_back(go);
  return go;
}

GameObject* FactoryEnemy::CreateEnemy(GameObject* SpawnPoint, int idEnemy, float hpEnemy,
                                      float speedEnemy, float dmgEnemy, float attackDistEnemy,
                                      float attackRate) {
  if (!SpawnPoint) {
    engine::Log::Error("FactoryEnemy: no spawn point");
    return nullptr;
  }
  return Build(SpawnPoint->transform()->position2D(), SpawnPoint->transform()->rotation(), idEnemy,
               hpEnemy, speedEnemy, dmgEnemy, attackDistEnemy, attackRate);
}

GameObject* FactoryEnemy::SpawnEnemy(GameObject* SpawnPoint, int idEnemy, float hpEnemy,
                                     float speedEnemy, float dmgEnemy, float attackDistEnemy,
                                     float attackRate) {
  GameObject* go =
      CreateEnemy(SpawnPoint, idEnemy, hpEnemy, speedEnemy, dmgEnemy, attackDistEnemy, attackRate);
  // The hook is an empty std::function until a subsystem installs it, and calling an empty one
  // throws. Without a hook the enemy is returned with no targeting added.
  if (go && AttachDefenseTargeting) AttachDefenseTargeting(go);
  return go;
}

// Differs from the overload above only by the last argument: passing a search distance is what
// selects survival targeting over defense targeting.
GameObject* FactoryEnemy::SpawnEnemy(GameObject* SpawnPoint, int idEnemy, float hpEnemy,
                                     float speedEnemy, float dmgEnemy, float attackDistEnemy,
                                     float attackRate, float SearchMaxDist) {
  GameObject* go =
      CreateEnemy(SpawnPoint, idEnemy, hpEnemy, speedEnemy, dmgEnemy, attackDistEnemy, attackRate);
  if (go && AttachSurvivalTargeting) AttachSurvivalTargeting(go, SearchMaxDist);
  return go;
}

GameObject* FactoryEnemy::SpawnEnemy(engine::Vector3 SpawnPoint, int idEnemy, float hpEnemy,
                                     float speedEnemy, float dmgEnemy, float attackDistEnemy,
                                     float attackRate, float SearchMaxDist) {
  GameObject* helper = engine::Find("TempMoveObj");
  GameObject* go = nullptr;
  if (helper) {
    // The helper is moved and stays there, so its position holds only until the next call. Its
    // current rotation also passes to the enemy, while the branch without a helper uses rotation
    // 0.
    helper->transform()->SetPosition(SpawnPoint);
    go = CreateEnemy(helper, idEnemy, hpEnemy, speedEnemy, dmgEnemy, attackDistEnemy, attackRate);
  } else {
    // Without the helper the enemy still appears where it was asked for.
    engine::Log::Warning("FactoryEnemy: no TempMoveObj in the scene");
    go = Build(SpawnPoint.xy(), 0, idEnemy, hpEnemy, speedEnemy, dmgEnemy, attackDistEnemy,
               attackRate);
  }
  if (!go) return go;
  // A crate's enemy hunts as the round's own enemies do: on the defense map it takes the
  // defense targeting, whichever scene ran before.
  if (SetupGame::ModeDefense) {
    if (AttachDefenseTargeting) AttachDefenseTargeting(go);
  } else if (AttachSurvivalTargeting) {
    AttachSurvivalTargeting(go, SearchMaxDist);
  }
  return go;
}
