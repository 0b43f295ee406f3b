/*
 * Runs the online waves by turning each decision into a remote call and carrying out the calls
 * that arrive. FixedUpdate advances the timers and, on the admin, draws, spawns and ends waves;
 * the handlers bound in RegisterCalls then change the wave state, the enemies and the players on
 * each client. OnlineGameData holds the list, level and index that let another client take over as
 * admin. Enemy numbers come from a local counter, so clients agree on them only while they carry
 * out the same spawn calls in the same order.
 */
#include "online/MPSpawnController.h"

#include <limits>

#include "combat/Enemy.h"
#include "combat/FactoryEnemy.h"
#include "combat/RoundDisplay.h"
#include "foundation/Extension.h"
#include "foundation/SetupGame.h"
#include "online/AIFindWave.h"
#include "online/MPPlayer.h"
#include "online/WaveProtocol.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "screens/round/MP_UIGameEnd.h"

using engine::GameObject;
using engine::RoomTarget;
using engine::RoomValue;

namespace {
std::string Number(float v) { return engine::json::FloatText(v); }
}  // namespace

const std::vector<EnemyConfig>& MPSpawnController::OnlineEnemyTable() {
  static const std::vector<EnemyConfig> table = {
      {0, 50, 70, 8, 20, 1.15f},   {1, 60, 72, 9, 20, 1.1f},      {2, 100, 75, 9, 20, 1.05f},
      {3, 100, 75, 10, 20, 1.05f}, {4, 140, 80, 11, 20, 1.0f},    {5, 100, 85, 6, 20, 0.55f},
      {6, 130, 95, 8, 20, 0.5f},   {7, 320, 65, 20, 30, 1.5f},    {8, 1200, 70, 25, 35, 1.25f},
      {9, 850, 65, 25, 30, 1.5f},  {10, 2500, 70, 30, 35, 1.25f}, {11, 3000, 70, 30, 35, 1.25f},
  };
  return table;
}

// OnDestroy sets the view id to 0, so a director already taken down that way does not unregister
// its view a second time here, and one that never woke has no view to remove.
MPSpawnController::~MPSpawnController() {
  Listen(false);
  if (view_.viewId) Client().UnregisterView(view_);
}

// The view id is nonzero only from Awake to OnDestroy. A change of client before Awake therefore
// moves nothing, and Awake registers with whichever client is set by then.
void MPSpawnController::LeaveClient() {
  if (view_.viewId) Client().UnregisterView(view_);
}

void MPSpawnController::JoinClient() {
  if (view_.viewId) Client().RegisterView(view_);
}

// Two clients get the same digest only if they spawned the same enemies in the same order. Each
// number goes in as four bytes, lowest first, so the result does not depend on the machine's byte
// order: mix(1) feeds 1, 0, 0, 0.
uint64_t MPSpawnController::SpawnDigest() const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the numbers in spawn order
  auto mix = [&h](int v) {
    for (int i = 0; i < 4; ++i) {
      h ^= static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
      h *= 1099511628211ull;
    }
  };
  for (const auto& [mob, config] : SpawnLog) {
    mix(mob);
    mix(config);
  }
  return h;
}

// Fills the view with one handler per call name. The id and the handlers must be in place before
// Awake registers the view, since the id marks it as in use and the handlers are what incoming
// calls reach.
void MPSpawnController::RegisterCalls() {
  view_.viewId = wire::kDirectorView;
  engine::Ref<MPSpawnController> self(this);
  auto bind = [&](const char* name, auto fn) {
    // The handler keeps a Ref and looks it up on each call, so a call that arrives after the
    // director has gone is dropped.
    view_.SetMethod(name, [self, fn](const std::vector<RoomValue>& a, const engine::RoomCallInfo&) {
      if (MPSpawnController* d = self.get()) fn(*d, a);
    });
  };
  using A = const std::vector<RoomValue>&;
  bind(wire::SyncMobsIds, [](MPSpawnController& d, A a) {
    // A null from RoomArg drops the whole call, here and in the handlers below, so no method runs
    // with a made-up argument.
    if (auto* v = engine::RoomArg<std::vector<int32_t>>(a, 0))
      d.SyncMobsIds(std::vector<int>(v->begin(), v->end()));
  });
  bind(wire::SyncCurrentLevel, [](MPSpawnController& d, A a) {
    if (auto* v = engine::RoomArg<int32_t>(a, 0)) d.SyncCurrentLevel(*v);
  });
  bind(wire::SyncMustSpawnAtIndex, [](MPSpawnController& d, A a) {
    if (auto* v = engine::RoomArg<int32_t>(a, 0)) d.SyncMustSpawnAtIndex(*v);
  });
  bind(wire::SpawnMobById, [](MPSpawnController& d, A a) {
    auto* id = engine::RoomArg<int32_t>(a, 0);
    auto* place = engine::RoomArg<int32_t>(a, 1);
    if (id && place) d.SpawnMobById(*id, *place);
  });
  bind(wire::DestroyMobById, [](MPSpawnController& d, A a) {
    if (auto* v = engine::RoomArg<int32_t>(a, 0)) d.DestroyMobById(*v);
  });
  bind(wire::SetMobTarget, [](MPSpawnController& d, A a) {
    auto* id = engine::RoomArg<int32_t>(a, 0);
    auto* player = engine::RoomArg<std::string>(a, 1);
    if (id && player) d.SetMobTarget(*id, *player);
  });
  bind(wire::OnPlayerDie, [](MPSpawnController& d, A a) {
    if (auto* v = engine::RoomArg<std::string>(a, 0)) d.OnPlayerDie(*v);
  });
  bind(wire::RecivePlayerById, [](MPSpawnController& d, A a) {
    if (auto* v = engine::RoomArg<std::string>(a, 0)) d.RecivePlayerById(*v);
  });
  bind(wire::Test, [](MPSpawnController& d, A a) {
    if (auto* v = engine::RoomArg<std::string>(a, 0)) d.Test(*v);
  });
}

void MPSpawnController::Awake() {
  RegisterCalls();
  Client().RegisterView(view_);
  Listen(true);
  // SpawnMobById refuses ids outside EnemyConfigDB and the wave draw picks from it, so the table
  // must be filled before either runs.
  InstallEnemy();
  // Both complete after their first tick.
  TimerManager.CreateTimer(0, 0, false, "SpawnDelay");
  TimerManager.CreateTimer(0, 0, false, "AfterWaveDelay");
  engine::Ref<MPSpawnController> self(this);
  // This hook is a single static slot, so the director that woke last holds it. Removals asked for
  // through it go out as a room call, and each client drops the same enemy.
  RoundDisplay::DestroyOnlineMob = [self](int id) {
    if (MPSpawnController* d = self.get()) d->CallDestroyMobById(id);
  };
}

void MPSpawnController::OnDestroy() {
  Listen(false);
  if (view_.viewId) Client().UnregisterView(view_);
  // With the id at 0, the destructor and any later change of client leave the view alone.
  view_.viewId = 0;
  RoundDisplay::DestroyOnlineMob = nullptr;
}

void MPSpawnController::Start() {
  AdminControl = Client().IsMasterClient();
  engine::Log::Info(AdminControl ? "Вы админ" : "Вы не админ");
  if (AdminControl) GenerateWave();
  engine::Ref<MPSpawnController> self(this);
  auto& s = engine::Scheduler::Get();
  // This scan fills AllMPPlayer and MyPlayerGO, which the down, revive and arrow steps work from.
  // Players are created through the room after the map has loaded, so they need not exist yet at
  // Start.
  s.After(this, 5, [self] {
    if (MPSpawnController* d = self.get()) d->FindAllPlayers();
  });
  s.Every(this, 1, 1, [self] {
    if (MPSpawnController* d = self.get()) d->CheckReciveEverySecond();
  });
  s.Every(this, 1, 0.1f, [self] {
    if (MPSpawnController* d = self.get()) d->InfoArrows();
  });
}

void MPSpawnController::FixedUpdate() {
  // Timers advance before the checks below, so a spawn or wave delay can run out during a pause
  // and the next spawn follows as soon as play resumes.
  TimerManager.CalculateAllTime(engine::Time::fixedDeltaTime);
  if (SetupGame::GameLose || SetupGame::GameWin || SetupGame::GamePause) return;
  if (!Client().InRoom()) return;  // nobody to play with: the waves wait
  if (AdminControl && TimerManager.TimerCompleteEnd("AfterWaveDelay") &&
      TimerManager.TimerCompleteEnd("SpawnDelay")) {
    TrySpawnOneMob();
    TimerManager.StartTimer("SpawnDelay", kSpawnPause);
  }
  // Only the admin ends a wave: two clients that both saw their enemies gone would each draw a
  // wave and send it, and the crossing calls would leave each with the other's list.
  GameObject* parent = HereSpawnEnemy.get();
  // A wave is over when its list is used up and the parent has no children left. Both parts are
  // needed: between two spawns the field may be empty while the list still has entries. Without a
  // parent, the used-up list alone decides.
  if (AdminControl &&
      OnlineGameData.MustSpawnAtIndex >= static_cast<int>(OnlineGameData.MobsIds.size()) &&
      (!parent || parent->childCount() == 0))
    OnEndWave();
}

// ---- received calls ---------------------------------------------------------------------

void MPSpawnController::SyncMobsIds(const std::vector<int>& InputWaveMobIds) {
  // The three Sync methods only store. A client that is not admin does not act on these values,
  // but it needs them to carry on the wave if it becomes the admin.
  OnlineGameData.MobsIds = InputWaveMobIds;
}
void MPSpawnController::SyncCurrentLevel(int InputCurrentLevel) {
  OnlineGameData.CurrentLevel = InputCurrentLevel;
}
void MPSpawnController::SyncMustSpawnAtIndex(int InputMustSpawnAtIndex) {
  OnlineGameData.MustSpawnAtIndex = InputMustSpawnAtIndex;
}

void MPSpawnController::SpawnMobById(int IdMob, int SpawnPointId) {
  // Both numbers come from another client and index vectors here, so they are range-checked: with
  // 12 table entries, IdMob 12 is refused. A refused call returns before the counter moves and
  // uses up no enemy number.
  if (IdMob < 0 || IdMob >= static_cast<int>(EnemyConfigDB.size()) || SpawnPointId < 0 ||
      SpawnPointId >= static_cast<int>(SpawnPoint.size())) {
    engine::Log::Warning("SpawnMobById: no enemy " + std::to_string(IdMob) + " or spawn place " +
                         std::to_string(SpawnPointId));
    return;
  }
  const EnemyConfig& c = EnemyConfigDB[static_cast<size_t>(IdMob)];
  ::FactoryEnemy* factory = FactoryEnemy.get();
  GameObject* go =
      factory ? factory->CreateEnemy(SpawnPoint[static_cast<size_t>(SpawnPointId)].get(), c)
              : nullptr;
  // The number is taken even when the factory returned nothing. If enemy 5 could not be made here,
  // the next one is still 6 on both clients, and later calls keep naming the right enemy.
  const int number = MobUnicalId++;
  SpawnLog.emplace_back(number, IdMob);
  if (go) {
    auto* ai = go->AddComponent<AIFindWave>();
    ai->MPSpawnController = this;
    ai->SearchMaxDist = kSearchMaxDist;
    ai->MobUnicalId = number;
    // FixedUpdate counts this parent's children to decide when the wave is over, so an enemy left
    // outside it would not hold the wave open.
    if (GameObject* parent = HereSpawnEnemy.get()) go->SetParent(parent, true);
    if (Enemy* e = go->GetComponent<Enemy>()) {
      e->MobUnicalId = number;
      e->MPSpawnController = this;
    }
  }
  // DestroyMobById does not erase entries, so the map also keeps the numbers of enemies that are
  // gone. Code that reads it must test the Ref and IsDestroying first.
  AllMobs[number] = go;
  engine::Log::Info("Моб заспавнен IdMob=" + std::to_string(IdMob) +
                    " SpawnPointId=" + std::to_string(SpawnPointId));
}

// An unknown number is ignored, and a repeated call for the same enemy finds it gone or being
// destroyed and only logs.
void MPSpawnController::DestroyMobById(int InputMobId) {
  auto it = AllMobs.find(InputMobId);
  if (it == AllMobs.end()) return;
  if (GameObject* go = it->second.get(); go && !go->IsDestroying()) {
    // Out of the parent at once: the end-of-wave test counts the parent's children.
    go->SetParent(nullptr, true);
    engine::Destroy(go);
  }
  engine::Log::Info("Моб с ид =" + std::to_string(InputMobId) + " удален через интернет метод");
}

void MPSpawnController::SetMobTarget(int MobId, const std::string& TargetPlayerId) {
  auto it = AllMobs.find(MobId);
  if (it == AllMobs.end()) return;
  GameObject* go = it->second.get();
  if (!go || go->IsDestroying()) return;
  if (AIFindWave* ai = go->GetComponent<AIFindWave>()) ai->SetNewTargetFromInternet(TargetPlayerId);
}

void MPSpawnController::OnPlayerDie(const std::string& IdDiePlayer) {
  engine::Log::Info("IdDiePlayer=" + IdDiePlayer);
  engine::Log::Info("AllMPPlayer.Length=" + std::to_string(AllMPPlayer.size()));
  for (const auto& ref : AllMPPlayer) {
    MPPlayer* p = ref.get();
    if (!p || p->Identifier() != IdDiePlayer) continue;
    engine::Log::Info(IdDiePlayer + " ALIVE=false");
    // Each client starts its own countdown from the same report; CheckReciveEverySecond runs it
    // down without any further call.
    DiePlayers.emplace_back(IdDiePlayer, kReciveSeconds);
    p->ReportedDown();
  }
  engine::Ref<MPSpawnController> self(this);
  // The count is taken 0.3 s later, so a report about the other player that arrives in the
  // meantime is included.
  engine::Scheduler::Get().After(this, 0.3f, [self] {
    if (MPSpawnController* d = self.get()) d->ChekDieTwoPlayers();
  });
}

void MPSpawnController::RecivePlayerById(const std::string& IdRecivePlayer) {
  for (const auto& ref : AllMPPlayer) {
    MPPlayer* p = ref.get();
    if (!p || p->Identifier() != IdRecivePlayer) continue;
    // BroughtBack runs whatever the hit points, but RecivePlayer only when this client sees 0 or
    // less. A player who already has hit points here does not go through it again.
    p->BroughtBack();
    if (p->curHp() <= 0) p->RecivePlayer();
  }
}

void MPSpawnController::Test(const std::string& TestMessage) { engine::Log::Info(TestMessage); }

// ---- sending ----------------------------------------------------------------------------

void MPSpawnController::CallDestroyMobById(int InputMobId) {
  Client().Rpc(wire::kDirectorView, wire::DestroyMobById, RoomTarget::All, {InputMobId});
}
// This goes to the others only, so the caller has to set the target on its own copy of the enemy.
void MPSpawnController::CallSetMobTarget(int MobId, const std::string& TargetPlayerId) {
  Client().Rpc(wire::kDirectorView, wire::SetMobTarget, RoomTarget::Others,
               {MobId, TargetPlayerId});
}
void MPSpawnController::CallOnPlayerDie(const std::string& IdDiePlayer) {
  Client().Rpc(wire::kDirectorView, wire::OnPlayerDie, RoomTarget::All, {IdDiePlayer});
}
void MPSpawnController::CallRecivePlayerById(const std::string& IdRecivePlayer) {
  Client().Rpc(wire::kDirectorView, wire::RecivePlayerById, RoomTarget::All, {IdRecivePlayer});
}

void MPSpawnController::TrySpawnOneMob() {
  engine::Log::Info("TrySpawnOneMob()");
  auto& d = OnlineGameData;
  if (d.MustSpawnAtIndex >= static_cast<int>(d.MobsIds.size())) return;
  // The admin alone draws the place and sends its index; a draw on each client would put the same
  // enemy in different places.
  const int place = engine::Random::RangeInclusive(0, static_cast<int>(SpawnPoint.size()) - 1);
  Client().Rpc(wire::kDirectorView, wire::SpawnMobById, RoomTarget::All,
               {d.MobsIds[static_cast<size_t>(d.MustSpawnAtIndex)], place});
  // The index moves on even if SpawnMobById refused the enemy, so a bad entry cannot stall the
  // wave.
  d.MustSpawnAtIndex += 1;
  engine::Log::Info("After spawn OnlineGameData.MustSpawnAtIndex=" +
                    std::to_string(d.MustSpawnAtIndex));
  // The index itself is sent, not a step of one, so a receiver's copy is correct whatever it held
  // before.
  Client().Rpc(wire::kDirectorView, wire::SyncMustSpawnAtIndex, RoomTarget::All,
               {d.MustSpawnAtIndex});
}

void MPSpawnController::GenerateWave() {
  engine::Log::Info("GenerateWave()");
  // Level 1 gives a budget of 500 and level 3 gives 1500.
  const float budget = static_cast<float>(OnlineGameData.CurrentLevel) * kHpPerLevel;
  engine::Log::Info("NewHpTargetWave=" + Number(budget));
  std::vector<EnemyConfig> list = GenerateWaveByHpLimit(budget);
  // Gathered as int32_t because that is the vector type the SyncMobsIds handler asks RoomArg for.
  std::vector<int32_t> ids;
  for (size_t i = 0; i < list.size(); ++i) {
    ids.push_back(list[i].Id);
    engine::Log::Info("NewWave[" + std::to_string(i) + "].Id=" + std::to_string(list[i].Id));
  }
  OnlineGameData.MobsIds.assign(ids.begin(), ids.end());
  // The index must restart along with the list. Left at 7 after a wave of seven, it would skip the
  // first seven enemies of the new one, or end it at once if it were no longer.
  OnlineGameData.MustSpawnAtIndex = 0;
  engine::RoomClient& net = Client();
  net.Rpc(wire::kDirectorView, wire::SyncMobsIds, RoomTarget::All, {ids});
  net.Rpc(wire::kDirectorView, wire::SyncCurrentLevel, RoomTarget::All,
          {OnlineGameData.CurrentLevel});
  net.Rpc(wire::kDirectorView, wire::SyncMustSpawnAtIndex, RoomTarget::All,
          {OnlineGameData.MustSpawnAtIndex});
}

// ---- waves ------------------------------------------------------------------------------

void MPSpawnController::InstallEnemy() {
  EnemyConfigDB = OnlineEnemyTable();
  engine::Log::Info("InstallEnemy OK");
}

std::vector<EnemyConfig> MPSpawnController::GetMobsByHpLimit(float HpLimit) const {
  std::vector<EnemyConfig> out;
  for (const EnemyConfig& c : EnemyConfigDB)
    if (c.Hp <= HpLimit) out.push_back(c);
  return out;
}

// In 80 of 100 draws the pick comes from ids 0 to 6, if one of them fits the limit. Otherwise it
// comes from all that fit, those ids included. When all 12 entries fit, an id above 6 therefore
// has a chance of 20% times 5/12, about 8%. Returns null when nothing fits.
const EnemyConfig* MPSpawnController::GetOneRandomMobByHpLimit(float HpLimit) {
  std::vector<EnemyConfig> candidates = GetMobsByHpLimit(HpLimit);
  if (candidates.empty()) return nullptr;
  std::vector<EnemyConfig> common;
  for (const EnemyConfig& c : candidates)
    if (c.Id <= 6) common.push_back(c);
  int pick = -1;
  if (!common.empty() && engine::Random::RangeInclusive(0, 99) < 80)
    pick = common[static_cast<size_t>(
                      engine::Random::RangeInclusive(0, static_cast<int>(common.size()) - 1))]
               .Id;
  else
    pick = candidates[static_cast<size_t>(engine::Random::RangeInclusive(
                          0, static_cast<int>(candidates.size()) - 1))]
               .Id;
  // Points into EnemyConfigDB, not into the local copies, so it outlives this call but not a
  // refill of the table. It relies on each entry's Id being its index.
  return &EnemyConfigDB[static_cast<size_t>(pick)];
}

// Each pick is limited to what is left of the budget, so the sum never passes it but may fall
// short. With a budget of 500 and picks costing 320 and 140, 40 is left; if no enemy fits 40, the
// wave ends there. A budget of 0 gives an empty list.
std::vector<EnemyConfig> MPSpawnController::GenerateWaveByHpLimit(float TargetMaxHp) {
  engine::Log::Info("GenerateWaveByHpLimit() TargetMaxHp=" + Number(TargetMaxHp));
  std::vector<EnemyConfig> list;
  float sum = 0;
  while (sum < TargetMaxHp) {
    const EnemyConfig* c = GetOneRandomMobByHpLimit(TargetMaxHp - sum);
    if (!c) break;
    list.push_back(*c);
    sum += c->Hp;
  }
  return list;
}

void MPSpawnController::OnEndWave() {
  engine::Log::Info("OnEndWave");
  TimerManager.StartTimer("AfterWaveDelay", kAfterWavePause);
  // The level has to rise before GenerateWave, which reads it for the budget: after wave 1 the
  // next budget is 1000. The new list also resets the index, which stops the end-of-wave test from
  // firing again during the pause.
  OnlineGameData.CurrentLevel += 1;
  GenerateWave();
}

// ---- players ----------------------------------------------------------------------------

void MPSpawnController::FindAllPlayers() {
  // The list is rebuilt from nothing, so a repeated scan adds no player twice.
  AllMPPlayer.clear();
  for (MPPlayer* p : engine::FindObjectsOfType<MPPlayer>()) {
    if (&p->Client() != &Client()) continue;  // another client's scene objects (tests)
    AllMPPlayer.emplace_back(p);
    if (p->MyPlayer) {
      MyPlayerGO = p;
      if (GameObject* arrow = InfoArrowMob.get()) {
        // The arrow is put on the player before it is attached, so it sits at the player's
        // position and travels along.
        arrow->transform()->SetPosition(p->transform()->position2D());
        arrow->SetParent(p->gameObject(), true);
      }
    }
  }
}

// Runs once a second. An entry starting at 5 reaches 0 on the fifth pass and is acted on by the
// sixth; as the first pass comes up to a second after the report, the wait is 5 to 6 s.
void MPSpawnController::CheckReciveEverySecond() {
  for (size_t i = 0; i < DiePlayers.size();) {
    if (DiePlayers[i].TimeToRecive <= 0) {
      // The id is copied because the erase destroys the entry. The index then stays put, since the
      // next entry has moved into this slot.
      std::string id = DiePlayers[i].IdPlayer;
      DiePlayers.erase(DiePlayers.begin() + static_cast<std::ptrdiff_t>(i));
      RecivePlayerById(id);
      continue;
    }
    DiePlayers[i].TimeToRecive -= 1;
    ++i;
  }
}

void MPSpawnController::InfoArrows() {
  GameObject* arrow = InfoArrowMob.get();
  if (AllMobs.empty()) {
    if (arrow) arrow->SetActive(false);
    return;
  }
  MPPlayer* me = MyPlayerGO.get();
  float best = std::numeric_limits<float>::max();
  GameObject* nearest = nullptr;
  if (me) {
    for (const auto& [id, ref] : AllMobs) {
      GameObject* mob = ref.get();
      if (!mob || mob->IsDestroying()) continue;
      // Distance2D writes its result into the first argument.
      float d = 0;
      Extension::Distance2D(d, me->transform()->position2D(), mob->transform()->position2D());
      if (d < best) {
        best = d;
        nearest = mob;
      }
    }
  }
  if (!nearest || !arrow) return;
  // At exactly 200 the arrow is hidden; it shows only beyond that.
  if (best > kArrowDistance) {
    arrow->SetActive(true);
    Extension::LookAt2D(arrow->transform(), arrow->transform()->position2D(),
                        nearest->transform()->position2D());
  } else {
    arrow->SetActive(false);
  }
}

void MPSpawnController::ChekDieTwoPlayers() {
  int down = 0;
  // Down by the owners' reports as well as by the hit points seen here.
  for (const auto& ref : AllMPPlayer)
    if (MPPlayer* p = ref.get(); p && p->IsDown()) ++down;
  engine::Log::Info("DiedPlayers=" + std::to_string(down));
  // Two players must be down at the same time. A player left alone brings the count to 1 at most,
  // so the round goes on and the countdown brings them back.
  if (down > 1) Lose();
}

// Each client gets here by its own count, without a call to the room. The flag also stops
// FixedUpdate from spawning or ending waves.
void MPSpawnController::Lose() {
  engine::Log::Info("SetupGame.GameLose=true;");
  SetupGame::GameLose = true;
  if (::MP_UIGameEnd* end = MP_UIGameEnd.get()) end->DrawEndGame();
}

void MPSpawnController::OnMasterClientSwitched(const engine::RoomPlayer& newMasterClient) {
  if (newMasterClient.actorNumber == Client().LocalPlayer().actorNumber)
    engine::Log::Info("hELLO AnImE");
  // A new admin goes on from the list, level and index it received through the Sync calls, so no
  // new wave is drawn here.
  AdminControl = Client().IsMasterClient();
  engine::Log::Info(AdminControl ? "Админ изменен, вы админ" : "Админ изменен, вы не админ");
}
