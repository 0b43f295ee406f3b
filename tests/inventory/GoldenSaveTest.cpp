// The save a player's first start leaves: every key and JSON text, against a golden file that
// every future save must still read.
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "InventoryFixture.h"

using engine::Prefs;

namespace {

class GoldenSaveTest : public InventoryFixture {
 protected:
  static nlohmann::json Golden() {
    std::ifstream in(std::string(INVENTORY_GOLDEN_DIR) + "/first_launch.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }
  // The start of the menu scene as far as the account goes.
  static void StartMenu() {
    EnterScene("Menu");
    AddAccountObject();
  }
};

}  // namespace

TEST_F(GoldenSaveTest, FirstLaunchInTheMenuLeavesTheGoldenSave) {
  StartMenu();
  nlohmann::json golden = Golden();
  nlohmann::json saved = nlohmann::json::parse(Prefs::DumpJson());

  // The name is drawn: checked by the pattern the golden file holds.
  const std::string pattern = golden.at("UserName").get<std::string>();
  ASSERT_TRUE(saved.contains("UserName"));
  EXPECT_TRUE(std::regex_search(saved["UserName"].get<std::string>(), std::regex(pattern)))
      << saved["UserName"];
  golden.erase("UserName");
  saved.erase("UserName");

  for (auto& [key, value] : golden.items()) {
    if (!saved.contains(key))
      ADD_FAILURE() << "missing " << key;
    else
      EXPECT_EQ(saved[key], value) << key;
  }
  for (auto& [key, value] : saved.items())
    if (!golden.contains(key)) ADD_FAILURE() << "unexpected " << key << " = " << value;
}

TEST_F(GoldenSaveTest, LaterRunsLeaveTheFirstLaunchSaveUnchanged) {
  StartMenu();
  const std::string first = Prefs::DumpJson();

  // A new program run reopens the store from disk and visits the menu again.
  engine::Runtime::Get().Reset();
  DataUser::ResetStatics();
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_.string()));
  StartMenu();
  EXPECT_EQ(ChangedSince(first), std::vector<std::string>{});
}
