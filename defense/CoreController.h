#pragma once
// Keeps the cores of every level, tells the display which of its three core panels to show and
// declares the lost round once: when the main core falls, or when no core of the current level
// is left standing. Only the current level's cores are alive for targeting and display.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Core;
class LevelController;

class CoreController : public engine::Component {
 public:
  static constexpr int kMaxLevel = 8;

  engine::Ref<::LevelController> LevelController;  // from this object when left empty
  std::vector<engine::Ref<Core>> AllCores;
  std::vector<std::vector<engine::Ref<Core>>> CoresAtLevels;
  std::vector<engine::Ref<Core>> AliveCores;
  int MaxLevel = kMaxLevel;
  int CurrentLevel = 0;
  bool Defeat = false;
  std::array<bool, 3> ArrCoresForUI{};

  void Awake() override;

  std::vector<engine::Ref<Core>> ReturnAliveCores() const;
  void RefreshAliveCoresList() { AliveCores = ReturnAliveCores(); }
  void CoreForUI();
  void OnChangeLevel();
  void RefreshStats();
  void CallDefeat();
  void OnDestroyMainCore() { CallDefeat(); }
  void OnAnyCoreChangeHP();

 private:
  int AliveCount() const { return static_cast<int>(AliveCores.size()); }
};
