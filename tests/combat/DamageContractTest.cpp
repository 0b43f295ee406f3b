// Who hurts whom: every receiver of combat against every author.
#include "combat/Barrel.h"
#include "combat/Enemy.h"
#include "combat/ItemCrash.h"
#include "combat/Player.h"
#include "combat/Structure.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {
class DamageContractTest : public CombatTest {};

// The health a receiver has lost after one hit of 5 from an author.
float LossFrom(const std::string& receiver, const std::string& author) {
  // Clears what the previous pair left, so that each loss is counted from 100 by a single hit. An
  // Enemy going from 100 to 95 gives 5.
  Runtime::Get().Reset();
  SetupGame::ResetRoundState();
  GameObject* g = NewObject("r");
  Damage hit(5, "Physics", author);
  if (receiver == "Player") {
    // The player's health is static and does not belong to the new component, so it is set by hand
    // before the hit.
    Player::curHp = Player::maxHp = 100;
    ITakeDamage* p = g->AddComponent<Player>();
    p->TakeDamage(hit);
    return 100 - Player::curHp;
  }
  if (receiver == "Enemy") {
    auto* e = g->AddComponent<Enemy>();
    e->curHp = 100;
    e->TakeDamage(hit);
    return 100 - e->curHp;
  }
  if (receiver == "Barrel") {
    auto* b = g->AddComponent<Barrel>();
    b->hpBarrel = 100;
    b->TakeDamage(hit);
    return 100 - b->hpBarrel;
  }
  if (receiver == "ItemCrash") {
    auto* c = g->AddComponent<ItemCrash>();
    c->curHp = 100;
    c->TakeDamage(hit);
    return 100 - c->curHp;  // one point per hit, whatever the damage
  }
  // Any other name ends here. No health is read for a Structure, so its row of zeros only asks
  // that the call returns.
  g->AddComponent<Structure>()->TakeDamage(hit);
  return 0;
}
}  // namespace

TEST_F(DamageContractTest, ReceiversChooseTheirAuthors) {
  // The order matches the columns of loss below. "12345" is an author that is none of the named
  // kinds: Enemy and ItemCrash still take its hit, Player and Barrel do not.
  const std::vector<std::string> authors = {"Player", "Enemy", "Tower", "Barrel", "12345"};
  struct Row {
    const char* receiver;
    std::vector<float> loss;  // per author above
    bool canTake, canCollide;
  };
  // Keep the rows in the order of the components in all further down, since rows[i] is compared
  // with all[i].
  const Row rows[] = {
      {"Player", {0, 5, 0, 5, 0}, false, false},   {"Enemy", {5, 5, 5, 5, 5}, true, true},
      {"Barrel", {5, 0, 0, 0, 0}, false, false},   {"ItemCrash", {1, 1, 1, 1, 1}, true, true},
      {"Structure", {0, 0, 0, 0, 0}, false, true},
  };
  for (const Row& r : rows) {
    for (size_t a = 0; a < authors.size(); ++a) {
      SCOPED_TRACE(std::string(r.receiver) + " hit by " + authors[a]);
      EXPECT_FLOAT_EQ(LossFrom(r.receiver, authors[a]), r.loss[a]);
    }
  }
  // The two questions tower projectiles ask.
  Runtime::Get().Reset();
  GameObject* g = NewObject("r");
  Damage tower(1000, "Physics", "Tower");
  // A braced list is evaluated from left to right, so Player is added first, and that is the one
  // ITakeDamage::Of must return. The hit of 1000 is only asked about and never dealt.
  std::vector<ITakeDamage*> all = {g->AddComponent<Player>(), g->AddComponent<Enemy>(),
                                   g->AddComponent<Barrel>(), g->AddComponent<ItemCrash>(),
                                   g->AddComponent<Structure>()};
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(rows[i].receiver);
    EXPECT_EQ(all[i]->CanTakeDamage(tower), rows[i].canTake);
    EXPECT_EQ(all[i]->CanCollision(tower), rows[i].canCollide);
  }
  EXPECT_EQ(ITakeDamage::Of(g), all[0]) << "the first damageable on the object";
}
