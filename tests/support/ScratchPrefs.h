#pragma once
// A prefs store in a temporary directory of its own, named after the running test and the
// process, for fixtures that want a fresh account. Open it in SetUp, Close it in TearDown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/Prefs.h"

namespace testsupport {

class ScratchPrefs {
 public:
  // Opens the store in <temp>/<prefix><pid>_<test name>, emptied first; false when it cannot.
  bool Open(const std::string& prefix) {
    dir_ = std::filesystem::temp_directory_path() /
           (prefix + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    return engine::Prefs::Open(dir_.string());
  }
  // Closes the store and removes its directory.
  void Close() {
    engine::Prefs::Close();
    std::filesystem::remove_all(dir_);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace testsupport
