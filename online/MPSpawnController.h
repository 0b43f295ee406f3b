#pragma once
// The online wave director, one per client on a scene view shared by the room. The room's master
// client is the admin: it draws each wave against a hit-point budget of 500 per wave number,
// spawns one enemy every 0.5 s at a random spawn place and sends each decision as a remote call
// that every client (itself included) carries out, so both clients hold the same enemies under
// the same numbers. The admin ends a wave when its enemies are gone (the next one is drawn at
// once and spawns 4 s later); every client registers downed players, brings them back after 5-6 s,
// loses the round when every player is down and points the arrow at the nearest enemy.
//
// Wave state starts as (1, 0, []) when the director is made, not at its first frame: calls the
// other client sent while this one was still loading the map are delivered before the first
// frame and must not be wiped.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "combat/EnemyConfig.h"
#include "foundation/TimerManager.h"
#include "online/OnlineGameData.h"
#include "online/RoomListener.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/rooms/RoomClient.h"

class FactoryEnemy;
class MPPlayer;
class MP_UIGameEnd;

class MPSpawnController : public engine::Component, public RoomListener {
 public:
  static constexpr float kHpPerLevel = 500;
  static constexpr float kSpawnPause = 0.5f;
  static constexpr float kAfterWavePause = 4;
  static constexpr int kReciveSeconds = 5;
  static constexpr float kSearchMaxDist = 4000;
  static constexpr float kArrowDistance = 200;

  struct DiedPlayer {
    std::string IdPlayer;
    int TimeToRecive = kReciveSeconds;
    DiedPlayer(std::string IdPlayer_, int TimeToRecive_)
        : IdPlayer(std::move(IdPlayer_)), TimeToRecive(TimeToRecive_) {}
  };

  std::vector<EnemyConfig> EnemyConfigDB;
  ::TimerManager TimerManager;
  ::OnlineGameData OnlineGameData{1, 0, {}};
  bool AdminControl = false;
  engine::Ref<::FactoryEnemy> FactoryEnemy;
  std::vector<engine::Ref<engine::GameObject>> SpawnPoint;
  engine::Ref<engine::GameObject> HereSpawnEnemy;
  std::map<int, engine::Ref<engine::GameObject>> AllMobs;
  int MobUnicalId = 0;
  std::vector<engine::Ref<MPPlayer>> AllMPPlayer;
  engine::Ref<MPPlayer> MyPlayerGO;
  engine::Ref<engine::GameObject> InfoArrowMob;
  std::vector<DiedPlayer> DiePlayers;
  engine::Ref<::MP_UIGameEnd> MP_UIGameEnd;

  // Every spawn this client carried out, as (enemy number, configuration number): the round's
  // digest for the bots and tests.
  std::vector<std::pair<int, int>> SpawnLog;
  uint64_t SpawnDigest() const;

  MPSpawnController() = default;
  ~MPSpawnController() override;

  // SetClient: the client to use instead of the main one (tests run two in one process).

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Received calls.
  void SyncMobsIds(const std::vector<int>& InputWaveMobIds);
  void SyncCurrentLevel(int InputCurrentLevel);
  void SyncMustSpawnAtIndex(int InputMustSpawnAtIndex);
  void SpawnMobById(int IdMob, int SpawnPointId);
  void DestroyMobById(int InputMobId);
  void SetMobTarget(int MobId, const std::string& TargetPlayerId);
  void OnPlayerDie(const std::string& IdDiePlayer);
  void RecivePlayerById(const std::string& IdRecivePlayer);
  void Test(const std::string& TestMessage);

  // Sending side.
  void CallDestroyMobById(int InputMobId);
  void CallSetMobTarget(int MobId, const std::string& TargetPlayerId);
  void CallOnPlayerDie(const std::string& IdDiePlayer);
  void CallRecivePlayerById(const std::string& IdRecivePlayer);
  void TrySpawnOneMob();
  void GenerateWave();

  void InstallEnemy();
  std::vector<EnemyConfig> GenerateWaveByHpLimit(float TargetMaxHp);
  const EnemyConfig* GetOneRandomMobByHpLimit(float HpLimit);
  std::vector<EnemyConfig> GetMobsByHpLimit(float HpLimit) const;
  void OnEndWave();
  void FindAllPlayers();
  void CheckReciveEverySecond();
  void InfoArrows();
  void ChekDieTwoPlayers();
  void Lose();

  // The online enemy table (index = Id).
  static const std::vector<EnemyConfig>& OnlineEnemyTable();

  void OnMasterClientSwitched(const engine::RoomPlayer& newMasterClient) override;

 private:
  // The director's view goes along with a change of client.
  void LeaveClient() override;
  void JoinClient() override;
  void RegisterCalls();
  engine::RoomView view_{0};
};
