/*
 * Runs an enemy from its first target to its reward. Each fixed step advances the timers and turns
 * the enemy to its target; ten times a second it also measures the distance and lets Attack decide
 * whether to strike. Hits come in through TakeDamage, which calls Die once, and Die writes kills
 * and coins into the shared SetupGame totals and tells the round display.
 */
#include "combat/Enemy.h"

#include "combat/CombatEffects.h"
#include "combat/RoundDisplay.h"
#include "foundation/Extension.h"
#include "foundation/SetupGame.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"

using engine::Random;

void Enemy::Awake() {
  TimerManager.CreateTimer("TryAttack", false);
  TimerManager.StartTimer("TryAttack", kTryAttackPause);
  agent_ = gameObject()->GetComponent<engine::NavAgent>();
  if (agent_) agent_->maxSpeed = Speed;
  // Looked up once, here; FixedUpdate does not search again, so another target has to be assigned
  // from outside.
  target = engine::FindWithTag("Player");
}

void Enemy::SetSpeed(float speed) {
  Speed = speed;
  if (agent_) agent_->maxSpeed = speed;
}

void Enemy::FixedUpdate() {
  // Returning before the timers advance means that frozen time does not count as rest between
  // attacks.
  if (SetupGame::Frozen()) return;
  TimerManager.CalculateAllTime(engine::Time::fixedDeltaTime);
  AttackTimer += engine::Time::fixedDeltaTime;
  engine::GameObject* t = target.get();
  if (t) {
    engine::Vector2 d = t->transform()->position2D() - transform()->position2D();
    transform()->SetRotation(Extension::FacingRotation(d));
  }
  if (TimerManager.TimerCompleteEnd("TryAttack")) {
    if (t) {
      Extension::Distance2D(TargetDist, transform()->position2D(), t->transform()->position2D());
      Attack();
    }
    // Restarted even without a target, so that the checks go on and a target assigned later is
    // noticed.
    TimerManager.StartTimer("TryAttack", kTryAttackPause);
  }
}

void Enemy::Attack() {
  // The reach is strict: with AttackDist 20 a target at exactly 20 is out of reach. AttackTimer
  // starts at 0, so a new enemy also waits AttackRate seconds before its first attack.
  if (!(AttackDist > TargetDist) || AttackTimer < AttackRate) return;
  AttackTimer = 0;
  Damagable = ITakeDamage::Of(target.get());
  if (Damagable) Damagable->TakeDamage(Damage);
}

void Enemy::TakeDamage(const ::Damage& damage) {
  if (curHp > 0) {
    CombatEffects::PlayClip(gameObject(), hitSound);
    curHp -= damage.Value;
    CombatEffects::Spawn(blood, transform()->position2D(), transform()->rotation(), 0.2f);
  }
  // The die flag keeps a second hit on a dead enemy from paying the reward again while the object
  // still exists.
  if (curHp <= 0 && !die) Die();
}

namespace {
// A ruby roll of N: a draw of 0..101 at or below N adds one ruby.
void RubyRoll(float n) {
  if (Random::Range(0, 101) <= n) SetupGame::WinCoinRuby += 1;
}
}  // namespace

void Enemy::Die() {
  die = true;
  CombatEffects::PlayClip(gameObject(), dieSound);
  SetupGame::Killed += 1;
  bool boss = BoolEnemy == TypeEnemy::Boss;
  // One branch pays at most, tested in this order. Defense pays bosses and ordinary enemies alike
  // and leaves KillBoss and KillEnemy untouched.
  if (SetupGame::ModeDefense) {
    SetupGame::WinCoinDefense += Random::RangeInclusive(0, 4);
    SetupGame::WinCoinZoded += Random::RangeInclusive(0, 2);
  } else if (SetupGame::ModeSurvival) {
    if (boss) {
      SetupGame::KillBoss += 1;
      SetupGame::WinCoinZoded += Random::RangeInclusive(4, 11);
      SetupGame::WinCoinRuby += Random::RangeInclusive(1, 3);
      RubyRoll(8);
    } else {
      SetupGame::KillEnemy += 1;
      SetupGame::WinCoinZoded += Random::RangeInclusive(1, 3);
      RubyRoll(3);
    }
  } else if (SetupGame::ModeWave) {
    if (boss) {
      SetupGame::KillBoss += 1;
      SetupGame::WinCoinZoded += Random::RangeInclusive(12, 39);
      SetupGame::WinCoinRuby += Random::RangeInclusive(2, 4);
      RubyRoll(8);
    } else {
      SetupGame::KillEnemy += 1;
      SetupGame::WinCoinZoded += Random::RangeInclusive(3, 7);
      RubyRoll(3);
    }
    RoundDisplay::Call(RoundDisplay::UpdateCoin);
    // The director removes the mob on every client.
    RoundDisplay::Call(RoundDisplay::DestroyOnlineMob, MobUnicalId);
    // Skips the Destroy below: in wave mode the removal goes through the DestroyOnlineMob call
    // with this mob's id.
    return;
  }
  RoundDisplay::Call(RoundDisplay::UpdateCoin);
  // Outside the three modes (the free test ground) the dead are removed as well, so that a
  // dead enemy never goes on attacking.
  engine::Destroy(gameObject());
}
