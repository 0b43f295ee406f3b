#pragma once
// A fresh prefs store in its own temporary directory per test, with log and analytics capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "inventory/InventoryScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"

class InventoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    dir_ = std::filesystem::temp_directory_path() /
           ("gh_inventory_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(engine::Prefs::Open(dir_.string()));
    engine::Runtime::Get().Reset();
    engine::SceneManager::ResetForTests();
    engine::Random::Seed(1234);
    DataUser::ResetStatics();
    engine::Screen::ResetForTests();
    SetInventoryPainter(nullptr);
    log_.Clear();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::SceneManager::ResetForTests();
    DataUser::ResetStatics();
    SetInventoryPainter(nullptr);
    engine::Prefs::Close();
    std::filesystem::remove_all(dir_);
  }

  // Makes "Menu" (or another name) the active scene with nothing in it.
  static void EnterScene(const std::string& name) {
    if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::Register(name, [] {});
    engine::SceneManager::LoadSceneNow(name);
  }

  // The account object of a scene: the inventory first, the account beside it, as the menu
  // and the mode scenes carry them. Its start-up runs at once.
  static InventoryController* AddAccountObject(engine::GameObject** out = nullptr) {
    engine::GameObject* go = engine::NewObject("Account");
    engine::BuildScope build;
    auto* inventory = go->AddComponent<InventoryController>();
    go->AddComponent<DataUser>();
    if (out) *out = go;
    return inventory;
  }

  // Keys whose value differs between two store dumps (added, removed or changed).
  static std::vector<std::string> ChangedKeys(const std::string& before, const std::string& after) {
    const auto a = nlohmann::json::parse(before), b = nlohmann::json::parse(after);
    std::vector<std::string> out;
    for (auto& [k, v] : a.items())
      if (!b.contains(k) || b[k] != v) out.push_back(k);
    for (auto& [k, v] : b.items())
      if (!a.contains(k)) out.push_back(k);
    return out;
  }
  std::vector<std::string> ChangedSince(const std::string& before) const {
    return ChangedKeys(before, engine::Prefs::DumpJson());
  }

  std::filesystem::path dir_;
  engine::LogCapture log_;
  engine::AnalyticsCapture events_;
};
