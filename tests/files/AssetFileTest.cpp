/*
 * Checks AssetFile's path lookup and whole-file reads against real files. The fixture gives each
 * test a new folder under /tmp and puts the environment variable back afterwards, so tests that
 * redirect the assets folder do not affect later ones. The last test skips the fixture and reads a
 * real asset.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/AssetFile.h"

using engine::AssetFile;

namespace {
class AssetFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/grimhold-assets-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const char* old = std::getenv("GRIMHOLD_ASSETS_DIR");
    had_env_ = old != nullptr;
    // Copied because a later setenv may invalidate the pointer from getenv; had_env_ tells an
    // unset variable from an empty one.
    if (old) old_env_ = old;
  }
  void TearDown() override {
    if (had_env_)
      setenv("GRIMHOLD_ASSETS_DIR", old_env_.c_str(), 1);
    else
      unsetenv("GRIMHOLD_ASSETS_DIR");
    std::filesystem::remove_all(dir_);
  }
  std::string dir_, old_env_;
  bool had_env_ = false;
};
}  // namespace

TEST_F(AssetFiles, PathsFollowTheAssetsFolder) {
  unsetenv("GRIMHOLD_ASSETS_DIR");
  // Unquoted, the name is a compile-time constant, used when the environment variable of the same
  // name is not set.
  EXPECT_EQ(AssetFile::Path("maps/a.tmj"), std::string(GRIMHOLD_ASSETS_DIR) + "/maps/a.tmj");
  setenv("GRIMHOLD_ASSETS_DIR", dir_.c_str(), 1);
  EXPECT_EQ(AssetFile::Path("data/x.json"), dir_ + "/data/x.json");
  EXPECT_EQ(AssetFile::Path("/abs/file"), "/abs/file");
}

TEST_F(AssetFiles, ReadsWholeFilesAndRefusesWhatIsNotOne) {
  // Bigger than one read of the file layer, with bytes a text read would change.
  std::string bytes;
  // The values run 0 to 250 and repeat every 251 bytes, so a dropped or repeated power-of-two
  // block would shift the pattern and show up.
  for (int i = 0; i < 40000; ++i) bytes += static_cast<char>(i % 251);
  bytes += "\r\n\0end";
  { std::ofstream(dir_ + "/blob.bin", std::ios::binary) << bytes; }
  { std::ofstream(dir_ + "/empty.json", std::ios::binary); }

  std::string out = "untouched";
  ASSERT_TRUE(AssetFile::Read(dir_ + "/blob.bin", out));
  EXPECT_EQ(out, bytes);
  ASSERT_TRUE(AssetFile::Read(dir_ + "/empty.json", out));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(AssetFile::Exists(dir_ + "/blob.bin"));

  out = "untouched";
  EXPECT_FALSE(AssetFile::Read(dir_ + "/missing.json", out));
  EXPECT_FALSE(AssetFile::Exists(dir_ + "/missing.json"));
  EXPECT_FALSE(AssetFile::Read(dir_, out));  // a folder is not a file
  EXPECT_EQ(out, "untouched");
}

TEST(AssetFile, ReadsTheShippedAssets) {
  std::string text;
  ASSERT_TRUE(AssetFile::Read(AssetFile::Path("data/enemies.json"), text));
  EXPECT_NE(text.find('{'), std::string::npos);
}
