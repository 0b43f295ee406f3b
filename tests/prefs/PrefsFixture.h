/*
 * Gives the store's tests an empty directory, small helpers for raw files and silence on stderr,
 * and undoes all of it in TearDown.
 */
#pragma once
// A fresh data directory per test; the store is closed and the directory removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

class PrefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/grimhold-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // mkdtemp has put the real name into tmpl by now.
    dir_ = tmpl;
    engine::Log::SetStderr(false);
  }
  void TearDown() override {
    // The store is closed first, so no open database is left when its directory is deleted.
    engine::Prefs::Close();
    engine::Log::SetStderr(true);
    std::filesystem::remove_all(dir_);
  }
  std::string Db() const { return dir_ + "/prefs.db"; }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string dir_;
};
